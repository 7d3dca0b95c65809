// The compiled form gives the rescanning evaluator's results and statuses, also where values
// leave the extended range, and the user step leaves the variable records as it did.
#include <cmath>
#include <limits>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula_fixture.h"

namespace formula_test {
namespace {

using namespace formula;

class CompiledFormulaTest : public FormulaTest {};

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended Big = 1E4000L;

// Formulas where a value beyond the range may or may not turn finite again on its way to the
// result: below ATAN, as a divisor, through negation and functions, in ranges.
const char* const EdgeFormulas[] = {
    "ATAN(Y)", "ATAN(-Y)", "ATAN(Y*2)", "ATAN(Y+1)-1", "ATAN(ABS(Y)*Y)", "ATAN(DL:DR)",
    "1/Y", "1/(Y*Y)", "1/-Y", "1/(Y-YA)", "Y/YA", "(Y*Y)/2", "2/(1/(Y*Y))",
    "ATAN(ATAN(Y*Y))", "SIN(Y)", "COS(Y*Y)", "ABS(Y*Y)", "EXP(Y)", "LN(Y*Y)", "SQRT(Y*Y)",
    "SQR(Y)", "ROUND(Y*Y)", "TRUNC(Y)", "Y^0", "(Y*Y)^0", "Y^YA", "2^(Y*Y)", "1^(Y*Y)",
    "-(Y*Y)", "Y*0", "Y-Y", "DL:DR", "Y0:Y1", "ATAN(1/(Y*YA))", "DL-DR", "-DL+DR*0"};
const Extended EdgeValues[] = {0, -0.0L, 1, -1, Big, -Big, Inf, -Inf, 1E-4940L, 2147483647};

TEST_F(CompiledFormulaTest, NonFiniteValuesGiveTheEvaluatorsStatus) {
  DefineVariable(CodeY, 0, 0);
  for (const char* text : EdgeFormulas)
    for (Extended y : EdgeValues)
      for (Extended other : {Extended{0}, Extended{-1}, Big, -Inf}) {
        SetLinkVariables(y, other, other, y);
        std::int16_t literalStatus = -1, compiledStatus = -1;
        const Extended literal = EvaluateFormula(text, literalStatus);
        const Extended compiled = EvaluateCached(text, compiledStatus);
        ASSERT_EQ(compiledStatus, literalStatus) << text << " Y=" << static_cast<double>(y);
        ASSERT_TRUE(compiled == literal && std::signbit(compiled) == std::signbit(literal))
            << text << " Y=" << static_cast<double>(y);
      }
}

TEST_F(CompiledFormulaTest, RecordFlagsAndRedefinitionsAreSeen) {
  std::int16_t status = 0;
  SetLinkVariables(5, 0, 0, 0);
  EXPECT_EQ(EvaluateCached("Y+Q", status), 5);
  DefineVariable(17, 1, 2);   // Q: compiled above as undefined
  EXPECT_EQ(EvaluateCached("Y+Q", status), 7);
  VariableTable[17][1]->Invalid = 1;
  EXPECT_EQ(EvaluateCached("Y+Q", status), 0);
  EXPECT_EQ(status, 6);
  EXPECT_TRUE(MathError);
  VariableTable[17][1]->Invalid = 0;
  EXPECT_EQ(EvaluateCached("Y+Q", status), 7);
  EXPECT_EQ(status, 2);
  ClearVariableTable();
  EXPECT_EQ(EvaluateCached("Y+Q", status), 0);
  EXPECT_EQ(status, 2);
}

// A step through the compiled form leaves results, status and records as the rescanning step.
TEST_F(CompiledFormulaTest, StepLeavesTheRecordsOfTheLastLink) {
  const int codes[] = {CodeY, CodeYA, CodeK, CodeDL, CodeDR};
  for (const char* text : {"2*y - ya + k* (dr-dl)", "DL:DR+Y", "ATAN(Y)*1E6", "y/0", "A"}) {
    Extended records[2][5];
    std::int16_t statuses[2];
    for (int pass = 0; pass < 2; ++pass) {
      sim::NewAll();
      sim::AddBell(64);
      FormulaText() = text;
      UseScannedFormula = pass == 1;
      UserStep();
      statuses[pass] = FormulaStatus;
      for (int k = 0; k < 5; ++k) records[pass][k] = VariableValue(codes[k], 1);
    }
    EXPECT_EQ(statuses[1], statuses[0]) << text;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(records[1][k], records[0][k]) << text << " code " << codes[k];
  }
}

}  // namespace
}  // namespace formula_test
