// The check of a typed formula: which fault it finds and where, and that it agrees with the
// evaluator on every text (a formula the evaluator takes is never reported, and the other way
// round).
#include <string>

#include "formula/formula_check.h"
#include "formula/formula_fixture.h"

namespace formula_test {
namespace {

using formula::CheckFormula;
using formula::FormulaFault;

struct CheckCase {
  const char* text;
  FormulaFault fault;
  int position;
};

const CheckCase CheckCases[] = {
    {"2*y - ya + k*(dr-dl", FormulaFault::MissingClose, 20},
    {"2*y - ya + k*(dr-dl          ", FormulaFault::MissingClose, 20},   // blanks of the cells
    {"((y)", FormulaFault::MissingClose, 5},
    {"", FormulaFault::Empty, 1},
    {"     ", FormulaFault::Empty, 1},
    {"2y", FormulaFault::MissingOperator, 2},
    {"(y)(y)", FormulaFault::MissingOperator, 4},
    {"(2 3)", FormulaFault::MissingOperator, 4},
    {"2*", FormulaFault::MissingOperand, 3},
    {"+2", FormulaFault::MissingOperand, 1},
    {"--2", FormulaFault::MissingOperand, 2},
    {"2*+3", FormulaFault::MissingOperand, 3},
    {"()", FormulaFault::MissingOperand, 2},
    {"y + )", FormulaFault::MissingOperand, 5},
    {"2)", FormulaFault::UnexpectedClose, 2},
    {"y - ya)", FormulaFault::UnexpectedClose, 7},
    {"sin y", FormulaFault::FunctionNeedsOpen, 5},
    {"sqrt", FormulaFault::FunctionNeedsOpen, 5},
    {"2 # 3", FormulaFault::BadCharacter, 3},
    {"k2*y", FormulaFault::BadCharacter, 1},
    {"y*. + 1", FormulaFault::BadCharacter, 3},
    {"sin#", FormulaFault::BadCharacter, 4},
    {"1e*y", FormulaFault::BadNumber, 1},
    {"y + 2E", FormulaFault::BadNumber, 5},
    {"((((((((((((((((((((((y))))))))))))))))))))))", FormulaFault::TooDeep, 1},
    {"2*y - ya + k* (dr-dl)", FormulaFault::None, 0},
    {"2*-3 + 2^-1 - -(-2)", FormulaFault::None, 0},
    {"2--3", FormulaFault::None, 0},
    {"sqrt(abs(y))*2 - ya", FormulaFault::None, 0},
    {"y:ya", FormulaFault::None, 0},
    {"-y:ya*2", FormulaFault::None, 0},
    {"1.2.3", FormulaFault::MissingOperator, 4},
};

TEST_F(FormulaTest, CheckNamesTheFaultAndWhereItShows) {
  for (const CheckCase& c : CheckCases) {
    const formula::FormulaCheck got = CheckFormula(c.text);
    EXPECT_EQ(static_cast<int>(got.Fault), static_cast<int>(c.fault)) << "'" << c.text << "'";
    EXPECT_EQ(got.Position, c.position) << "'" << c.text << "'";
  }
}

TEST_F(FormulaTest, CheckAgreesWithTheEvaluator) {
  for (const CheckCase& c : CheckCases) {
    std::int16_t status = 0;
    formula::EvaluateFormula(c.text, status);
    const bool faulty = status == 0 || status >= 5;   // a syntax error, or a number that is none
    if (c.fault == FormulaFault::BadNumber) {
      EXPECT_GE(status, 5) << c.text;
    }
    EXPECT_EQ(faulty, CheckFormula(c.text).Fault != FormulaFault::None) << "'" << c.text << "'";
  }
}

TEST_F(FormulaTest, CheckLeavesNoEvaluatorStateBehind) {
  // The check runs between the steps of a formula run; the step's evaluation must not see
  // its flags.
  CheckFormula("1e*y");
  EXPECT_FALSE(formula::MathError);
  EXPECT_FALSE(formula::TokenError);
  std::int16_t status = 0;
  SetLinkVariables(3, 1, 0, 0);
  EXPECT_EQ(formula::EvaluateFormula("2*y - ya", status), 5);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(OverflowMessages, 0) << "the check shows no overflow message";
}

}  // namespace
}  // namespace formula_test
