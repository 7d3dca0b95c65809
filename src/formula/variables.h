// The formula variables: a table of heap records indexed by name code and row.
#pragma once

#include <cstdint>

#include "formula/tokens.h"

namespace formula {

constexpr int VariableCodes = 2700;   // name codes 0..2699
constexpr int VariableRows = 2;       // rows 0 and 1

struct TVariable {
  std::uint8_t Invalid = 0;   // 0 = valid
  std::uint8_t Kind = 1;      // 1 = plain value; 0 marks an unusable entry
  Extended Value = 0;
};
// nil means undefined: such a variable reads as 0 without error.
extern TVariable* VariableTable[VariableCodes][VariableRows];
// Counts the changes of the table's pointers (definitions and clearing), so that a form that
// holds record pointers knows when to bind them again.
extern std::uint32_t VariableTableGeneration;

// Names the program defines, all in row 1.
constexpr std::uint16_t CodeY = 25, CodeYA = 651, CodeK = 11, CodeDL = 116, CodeDR = 122,
                        CodeYN = 664, CodeA = 1;

// Allocates a record for (code, row) unless one exists, and sets it valid with the value. When
// memory cannot be had the entry stays nil. Codes or rows outside the table are ignored.
void DefineVariable(int code, int row, Extended value);
// Sets the value of an existing record; an undefined entry is left undefined.
void SetVariable(int code, int row, Extended value);
// Value of a variable: 0 when undefined; an invalid or unusable record sets MathError.
Extended VariableValue(int code, int row);
// Frees every record and leaves the whole table undefined.
void ClearVariableTable();

}  // namespace formula
