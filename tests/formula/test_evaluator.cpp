// The evaluator: statuses, values, grammar consequences, function domains, ranges, overflow.
#include <cmath>
#include <string>

#include "formula/formula_fixture.h"

namespace formula_test {
namespace {

using namespace formula;

// Evaluates short formula texts and compares status and value, mostly through tables of cases
// handed to Check. The link variables get small distinct values, so a wrong operand shows in the
// result. In these cases status 0 means the text was refused or the stack overflowed, 1 a result
// from constants alone, 2 a result that used variables, and 5 and 6 an arithmetic error without
// and with variables. Some tests also change the variable records directly to reach the error
// paths.
class EvaluatorTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    SetLinkVariables(3, 2, 5, 7);   // Y, YA, DL, DR
  }
};

// One row of a table. Rows that expect status 0, 5 or 6 also expect the value 0, so a failed
// evaluation must not leak a partial result.
struct Case {
  const char* text;
  int status;
  Extended value;
  Extended tolerance;   // 0: exact
};

void Check(const Case& c) {
  // No row expects -1, so an evaluation that left the status unset would fail.
  std::int16_t status = -1;
  Extended v = EvaluateFormula(c.text, status);
  EXPECT_EQ(status, c.status) << '"' << c.text << '"';
  // Exact rows compare in full extended precision. The others go through double, which is what
  // EXPECT_NEAR takes, so their tolerance must not be finer than double can show.
  if (c.tolerance == 0)
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  else
    EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), static_cast<double>(c.tolerance))
        << '"' << c.text << '"';
}

// ROUND takes ties to the even neighbour: 2.5 gives 2 and 3.5 gives 4. DL:DR adds 5 and 7 to 12,
// while the reversed range is refused. Y0 has no record here, yet it counts as a variable and
// reads as 0.
TEST_F(EvaluatorTest, StatusAndResultTable) {
  const Case cases[] = {
      {"1/0", 5, 0, 0},
      {"y/0", 6, 0, 0},
      {"-2^2", 5, 0, 0},             // the minus binds to the base: a negative base
      {"2^3^2", 1, 512, 1e-12L},     // right-grouping: e to the 9 ln 2
      {"2^-1", 1, 0.5L, 1e-15L},
      {"LN(0)", 5, 0, 0},
      {"SQRT(-1)", 5, 0, 0},
      {"EXP(11357)", 5, 0, 0},
      {"ROUND(2E9)", 5, 0, 0},
      {"ROUND(2.5)", 1, 2, 0},
      {"ROUND(3.5)", 1, 4, 0},
      {"Y0", 2, 0, 0},
      {"DL:DR", 2, 12, 0},
      {"DR:DL", 0, 0, 0},
      {"A", 2, 100000000000.0L, 0},
      {"", 0, 0, 0},
      {"      ", 0, 0, 0},
  };
  for (const Case& c : cases) Check(c);
}

// A minus may follow an operator, as in 2--3, but a doubled leading minus and a unary plus are
// refused. In -Y:DL the minus applies to the whole range: -(3 + 5) = -8. An incomplete exponent is
// an arithmetic error, but a syntax error after it wins, so "1E Y" gives 0.
TEST_F(EvaluatorTest, GrammarConsequences) {
  const Case cases[] = {
      {"--2", 0, 0, 0},     {"2--3", 1, 5, 0},    {"2*-3", 1, -6, 0},   {"+2", 0, 0, 0},
      {"2*+3", 0, 0, 0},    {"2y", 0, 0, 0},      {"-(-2)", 1, 2, 0},   {"-2", 1, -2, 0},
      {"2+3*4", 1, 14, 0},  {"2*3+4", 1, 10, 0},  {"8/2/2", 1, 2, 0},   {"8-2-2", 1, 4, 0},
      {"(2+3)*4", 1, 20, 0}, {"(1", 0, 0, 0},     {"1)", 0, 0, 0},      {"()", 0, 0, 0},
      {"SIN 1", 0, 0, 0},   {"SIN(0)", 1, 0, 0},  {"2^3", 1, 8, 1e-15L}, {"-Y:DL", 2, -8, 0},
      {"(Y):DL", 0, 0, 0},  {"Y:(DL)", 0, 0, 0},  {"Y:", 0, 0, 0},      {"1.2.3", 0, 0, 0},
      {"xyz", 0, 0, 0},     {"k2*y", 0, 0, 0},
      {"2*y - ya + k* (dr-dl)", 2, 6 - 2 + static_cast<Extended>(0.03f) * 2, 0},
      {"1E", 5, 0, 0},      {"Y+1E", 6, 0, 0},    {"1E Y", 0, 0, 0},    {".5+1", 1, 1.5L, 0},
      {"sqr(dl)", 2, 25, 0}, {"sqrt(4)", 1, 2, 0}, {"SINE", 0, 0, 0},
  };
  for (const Case& c : cases) Check(c);
}

// Limits are tested on both sides. EXP accepts arguments up to 11356 in size; 2^16383 needs about
// 11355.8 and passes, 2^16384 about 11356.5 and fails. ROUND checks its argument before rounding,
// so 1000000000.5 is refused although it would round to 1E9. A power goes through the logarithm of
// its base, hence the error for 0^2.
TEST_F(EvaluatorTest, FunctionDomains) {
  const Case cases[] = {
      {"ABS(-3)", 1, 3, 0},          {"ATAN(1)", 1, std::atan(1.0L), 0},
      {"COS(0)", 1, 1, 0},           {"SIN(1)", 1, std::sin(1.0L), 0},
      {"EXP(11356)", 1, std::exp(11356.0L), 0},   {"EXP(-11356)", 1, std::exp(-11356.0L), 0},
      {"EXP(-11357)", 5, 0, 0},      {"LN(1)", 1, 0, 0},   {"LN(-1)", 5, 0, 0},
      {"SQRT(0)", 1, 0, 0},          {"SQR(-3)", 1, 9, 0},
      {"SQR(1E2466)", 1, 1E2466L * 1E2466L, 0},   {"SQR(1E2467)", 5, 0, 0},
      {"SQR(-1E2467)", 5, 0, 0},
      {"ROUND(1E9)", 1, 1E9L, 0},    {"ROUND(-1E9)", 1, -1E9L, 0},
      {"ROUND(1000000000.5)", 5, 0, 0},  {"ROUND(-2.5)", 1, -2, 0},
      {"TRUNC(-2.7)", 1, -2, 0},     {"TRUNC(2.7)", 1, 2, 0},   {"TRUNC(1000000001)", 5, 0, 0},
      {"2^16384", 5, 0, 0},          // ln 2 * 16384 lies beyond 11356
      {"2^16383", 1, std::exp(std::log(2.0L) * 16383), 0},
      {"0^2", 5, 0, 0},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(EvaluatorTest, ExtendedOverflowIsAnArithmeticError) {
  // The largest extended value is about 1.19E4932, so doubling this one overflows. An overflow on
  // the way counts even if a later step, such as ATAN, would make the result finite again.
  SetVariable(CodeY, 1, 1E4932L);
  DefineVariable(26, 1, 1E4932L);   // Z
  const Case cases[] = {
      {"1E4000*1E4000", 5, 0, 0},   {"1E4932*10", 5, 0, 0},  {"1E4000/1E-1000", 5, 0, 0},
      {"Y+Y", 6, 0, 0},             {"-Y-Y", 6, 0, 0},       {"Y:Z", 6, 0, 0},
      {"1E4932+1E4932-1E4932", 5, 0, 0},   {"1E9999", 5, 0, 0},  {"ATAN(1E9999)", 5, 0, 0},
      {"1E4000*1E-4000", 1, 1E4000L * 1E-4000L, 0},
  };
  for (const Case& c : cases) Check(c);
}

// A range adds up either one code over the rows or one row over the codes, and binds tighter than
// the product: 2*Y0:Y1 is 2 * (100 + 3) = 206.
TEST_F(EvaluatorTest, RangesAndRows) {
  DefineVariable(CodeY, 0, 100);   // Y0
  DefineVariable(26, 1, 1000);     // Z
  const Case cases[] = {
      {"Y0:Y1", 2, 103, 0},     // down the column
      {"Y1:Y0", 0, 0, 0},
      {"Y:Z", 2, 1003, 0},      // codes 25..26
      {"A:Z", 2, 1E11L + static_cast<Extended>(0.03f) + 3 + 1000, 0},   // A, K, Y, Z in order
      {"Y0:Z", 0, 0, 0},        // neither the same row nor the same code
      {"Y:Y", 2, 3, 0},
      {"2*Y0:Y1", 2, 206, 0},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(EvaluatorTest, InvalidOrUnusableRecordSetsMathError) {
  std::int16_t status = 0;
  VariableTable[CodeDL][1]->Invalid = 1;
  EXPECT_EQ(EvaluateFormula("DL", status), 0);
  EXPECT_EQ(status, 6);
  // The error of the evaluation before must not carry over to a formula that does not read DL.
  EXPECT_EQ(EvaluateFormula("Y", status), 3);
  EXPECT_EQ(status, 2);
  // Cleared so that the Kind set next is the sole cause of the error.
  VariableTable[CodeDL][1]->Invalid = 0;
  VariableTable[CodeDL][1]->Kind = 0;
  EXPECT_EQ(EvaluateFormula("Y+DL", status), 0);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(EvaluateFormula("Y:DL", status), 0);   // the range reads it too
  EXPECT_EQ(status, 6);
}

TEST_F(EvaluatorTest, UndefinedVariablesReadAsZero) {
  std::int16_t status = 0;
  EXPECT_EQ(EvaluateFormula("Q+ZZ+Y", status), 3);
  EXPECT_EQ(status, 2);
  ClearVariableTable();
  EXPECT_EQ(EvaluateFormula("Y", status), 0);
  EXPECT_EQ(status, 2);
  SetVariable(CodeY, 1, 5);   // an undefined entry stays undefined
  EXPECT_EQ(VariableTable[CodeY][1], nullptr);
  EXPECT_EQ(EvaluateFormula("Y", status), 0);
}

// Codes and rows outside the table are ignored on writing and read as 0: code 2700 is given 1 but
// still returns 0.
TEST_F(EvaluatorTest, VariableTableBounds) {
  DefineVariable(2700, 1, 1);
  DefineVariable(-1, 1, 1);
  DefineVariable(5, 2, 1);
  SetVariable(3000, 0, 1);
  EXPECT_EQ(VariableValue(2700, 1), 0);
  EXPECT_EQ(VariableValue(5, -1), 0);
  DefineVariable(CodeY, 1, 8);   // a second definition reuses the record
  // The address is kept to show that redefining changes the value in place and allocates no new
  // record.
  TVariable* record = VariableTable[CodeY][1];
  DefineVariable(CodeY, 1, 9);
  EXPECT_EQ(VariableTable[CodeY][1], record);
  EXPECT_EQ(VariableValue(CodeY, 1), 9);
}

// The start entry and nineteen parentheses fill the stack; the number would be the 21st.
TEST_F(EvaluatorTest, NineteenParenthesesOverflowTheStack) {
  std::int16_t status = -1;
  const std::string deep = std::string(19, '(') + "1";
  ASSERT_EQ(deep.size(), 20u);
  EXPECT_EQ(EvaluateFormula(deep, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OverflowMessages, 1);
  EXPECT_TRUE(TokenError);
  // Outside a time step every overflowing evaluation shows the message.
  EvaluateFormula(deep + std::string(19, ')'), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OverflowMessages, 2);
}

// A closing parenthesis sits on top of its expression, so matched pairs nest only 17 deep.
TEST_F(EvaluatorTest, StackDepthOfNestedFormulas) {
  std::int16_t status = -1;
  // Start entry, 17 opening parentheses, the number and the first closing one make 20 entries,
  // which just fit. With 18 pairs that closing parenthesis would be the 21st.
  EXPECT_EQ(EvaluateFormula(std::string(17, '(') + "1" + std::string(17, ')'), status), 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(EvaluateFormula("-(-(-(-(-(-(-(-(-1))))))))", status), -1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(EvaluateFormula(std::string(18, '(') + "1", status), 0);   // fits, but unclosed
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OverflowMessages, 0);
  EvaluateFormula(std::string(18, '(') + "1" + std::string(18, ')'), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OverflowMessages, 1);
  // Operators waiting on the stack count as well: each "1^" holds two entries.
  std::string chain;
  // Powers group to the right, so none is worked out before the last operand: 1 + 9 * 2 + 1 = 20
  // entries fit, and the tenth "1^" goes over.
  for (int i = 0; i < 9; ++i) chain += "1^";
  EXPECT_EQ(EvaluateFormula(chain + "1", status), 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(EvaluateFormula("1^" + chain + "1", status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OverflowMessages, 2);
}

// The first formula leaves an error behind; if it were not cleared, 1+1 would also report 5.
TEST_F(EvaluatorTest, StatusResetsBetweenEvaluations) {
  std::int16_t status = 0;
  EvaluateFormula("1/0", status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(EvaluateFormula("1+1", status), 2);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(MathError);
  EXPECT_FALSE(HasVariables);
}

}  // namespace
}  // namespace formula_test
