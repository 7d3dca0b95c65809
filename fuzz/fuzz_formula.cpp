// Fuzzes the formula evaluator: any text of up to 30 bytes, rescanned and replayed, must agree.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/formula.h"
#include "sim/chain.h"
#include "sim/start_values.h"

namespace {

// Evaluates each text under three sets of link values, first with EvaluateFormula and then with
// EvaluateCached, and traps unless value, status and number of overflow messages agree. SetUp runs
// once per process, so its variables persist between inputs, while the four values of link 1 are
// set anew for each set. Messages is shared with the overflow hook and cleared only before the
// first evaluation.
int Messages = 0;
void CountMessage() { ++Messages; }

bool SetUp() {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
  formula::DefineVariable(formula::CodeY, 0, -7.5L);   // Y0, so that ranges over rows add up
  formula::DefineVariable(26, 1, 1E4000L);             // Z, so that sums can leave the range
  formula::StackOverflowMessage = CountMessage;
  return true;
}

struct Values { formula::Extended y, ya, dl, dr; };
constexpr Values Sets[] = {
    {4812345, 4800000, -12000, 31000},
    {0, 0, 0, 0},
    {2147483647.0L, -2147483648.0L, 1E4932L, -1E-4940L},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = SetUp();
  (void)ready;
  if (size > 30) return 0;   // the formula line holds 30 characters
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const Values& v : Sets) {
    formula::SetVariable(formula::CodeY, 1, v.y);
    formula::SetVariable(formula::CodeYA, 1, v.ya);
    formula::SetVariable(formula::CodeDL, 1, v.dl);
    formula::SetVariable(formula::CodeDR, 1, v.dr);
    std::int16_t literalStatus = -1, scannedStatus = -1;
    Messages = 0;
    const formula::Extended literal = formula::EvaluateFormula(text, literalStatus);
    const int literalMessages = Messages;
    const formula::Extended scanned = formula::EvaluateCached(text, scannedStatus);
    if (scannedStatus != literalStatus) __builtin_trap();
    // Writing it as !(a == b) also traps on NaN, and signbit tells -0 from 0, which == takes as
    // equal.
    if (!(scanned == literal) || std::signbit(scanned) != std::signbit(literal)) __builtin_trap();
    // The count runs on through both evaluations: one message from the first must have become two
    // after the second.
    if (Messages != 2 * literalMessages) __builtin_trap();
    if (literalStatus != 0 && literalStatus != 1 && literalStatus != 2 && literalStatus != 5 &&
        literalStatus != 6)
      __builtin_trap();
    // A nonzero value may come only with status 1 or 2.
    if (!std::isfinite(literal) || ((literalStatus == 0 || literalStatus >= 5) && literal != 0))
      __builtin_trap();
  }
  return 0;
}
