// Fuzzes the formula's double path: a formula of up to 30 bytes and one link's values; when the
// double path decides, the extended evaluation must give the same step value and status.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"

namespace {

bool SetUp() {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
  return true;
}

}  // namespace

// Input: 20 bytes of link values (Y, YA, DL, DR as 32-bit integers, K as a float), the rest the
// formula text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = SetUp();
  (void)ready;
  if (size < 20 || size > 50) return 0;
  static formula::LinkValues link;
  std::memcpy(&link.Y, data, 4);
  std::memcpy(&link.YA, data + 4, 4);
  std::memcpy(&link.DL, data + 8, 4);
  std::memcpy(&link.DR, data + 12, 4);
  std::memcpy(&link.K, data + 16, 4);
  const std::string text(reinterpret_cast<const char*>(data + 20), size - 20);
  static formula::ScannedFormula scanned;
  static formula::CompiledFormula form;
  formula::ScanFormula(text, scanned);
  if (!formula::CompileFormula(scanned, &link, form) || !form.DoubleEligible) return 0;
  std::int32_t fast = 0;
  const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
  if (outcome == formula::DoubleOutcome::Undecided) return 0;
  std::int16_t status = -1;
  const std::int32_t exact =
      sim::Round32(std::clamp<formula::Extended>(formula::RunCompiled(form, status), -2147000000, 2147000000));
  if ((status >= 5) != (outcome == formula::DoubleOutcome::ArithmeticError)) __builtin_trap();
  if (fast != exact) __builtin_trap();
  return 0;
}
