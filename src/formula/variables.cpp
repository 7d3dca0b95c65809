// The formula variables: definition, per-link update and lookup.
#include "formula/variables.h"

#include <new>

#include "formula/evaluation_flags.h"

namespace formula {

// Keeps each variable in a heap record found by code and row; defining allocates it once and later
// writes reuse it, so its address holds until the table is cleared.
TVariable* VariableTable[VariableCodes][VariableRows] = {};
std::uint32_t VariableTableGeneration = 0;

namespace {
bool InTable(int code, int row) {
  return code >= 0 && code < VariableCodes && row >= 0 && row < VariableRows;
}
}  // namespace

void DefineVariable(int code, int row, Extended value) {
  if (!InTable(code, row)) return;
  TVariable*& entry = VariableTable[code][row];
  // A second definition reuses the record rather than losing the first one.
  if (entry == nullptr) {
    entry = new (std::nothrow) TVariable;
    // A redefinition skips this count because the pointer stays the same.
    ++VariableTableGeneration;
  }
  if (entry == nullptr) return;
  entry->Invalid = 0;
  entry->Kind = 1;
  entry->Value = value;
}

void SetVariable(int code, int row, Extended value) {
  if (!InTable(code, row)) return;
  TVariable* entry = VariableTable[code][row];
  // Invalid and Kind stay untouched, so only DefineVariable makes an invalid record valid again.
  if (entry != nullptr) entry->Value = value;
}

Extended VariableValue(int code, int row) {
  if (!InTable(code, row)) return 0;
  const TVariable* entry = VariableTable[code][row];
  if (entry == nullptr) return 0;
  // The stored value is still returned, and MathError is never cleared here.
  if (entry->Invalid != 0 || entry->Kind == 0) MathError = true;
  return entry->Value;
}

void ClearVariableTable() {
  // Pointers taken earlier dangle after this call.
  ++VariableTableGeneration;
  for (auto& codeRows : VariableTable)
    for (TVariable*& entry : codeRows) {
      delete entry;
      entry = nullptr;
    }
}

}  // namespace formula
