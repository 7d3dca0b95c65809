// The scanned token stream replayed through the parser agrees with the rescanning evaluator.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "formula/formula_fixture.h"

namespace formula_test {
namespace {

using namespace formula;

// Pieces are joined with nothing between them, so neighbours can fuse into new tokens: "1E" then
// "2" reads as the number 1E2, and "Y" then "0" as Y0. Broken numbers, bad characters and
// unbalanced parentheses are in the list on purpose.
const char* const Pieces[] = {
    "Y", "YA", "K", "DL", "DR", "A", "YN", "Y0", "Q", "ZZ", "y", "dl", "2", "0", ".5", "1E",
    "1E3", "2.5E-4", "1E4000", "1E9999", "1E+", "7E+12", "3.", "+", "-", "*", "/", "^", ":",
    "(", ")", "SIN(", "COS(", "ATAN(", "ABS(", "EXP(", "LN(", "ROUND(", "SQRT(", "SQR(",
    "TRUNC(", " ", "k2", ".", "#", "1.2.3", "((((((((((", "))))", "Y:DR", "DR:DL", "Y0:Y1"};

std::string RandomSoup(std::mt19937& rng) {
  // The bounds of the distribution are inclusive, hence the - 1. A count of 0 gives the empty
  // text.
  std::uniform_int_distribution<int> count(0, 14), piece(0, std::size(Pieces) - 1);
  std::string s;
  for (int n = count(rng); n > 0; --n) s += Pieces[piece(rng)];
  return s;
}

// A formula of the grammar, sometimes nested deep enough to overflow the stack.
std::string RandomExpression(std::mt19937& rng, int depth) {
  // Of the 16 outcomes 0..4 give a leaf, 5..10 a binary operator, 11..12 parentheses, 13..14 a
  // function and 15 a negated group.
  std::uniform_int_distribution<int> pick(0, 15);
  const char* const leaves[] = {"Y", "YA", "K", "DL", "DR", "A", "2", "0.5", "1E3", "Y0", "3",
                                "DL:DR", "-Y", "1E2000", "0"};
  const char* const ops[] = {"+", "-", "*", "/", "^", "--", "*-"};
  const char* const funcs[] = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};
  // Depth 0 forces a leaf, which ends the recursion; every nested call passes depth - 1.
  int choice = depth <= 0 ? 0 : pick(rng);
  if (choice < 5) return leaves[std::uniform_int_distribution<int>(0, std::size(leaves) - 1)(rng)];
  if (choice < 11) {
    const char* op = ops[std::uniform_int_distribution<int>(0, std::size(ops) - 1)(rng)];
    return RandomExpression(rng, depth - 1) + op + RandomExpression(rng, depth - 1);
  }
  if (choice < 13) return "(" + RandomExpression(rng, depth - 1) + ")";
  if (choice < 15) {
    const char* f = funcs[std::uniform_int_distribution<int>(0, std::size(funcs) - 1)(rng)];
    return std::string(f) + "(" + RandomExpression(rng, depth - 1) + ")";
  }
  return "-(" + RandomExpression(rng, depth - 1) + ")";
}

Extended RandomValue(std::mt19937& rng) {
  const Extended special[] = {0, 1, -1, 0.5L, 2147483647, -2147483648.0L, 1E4932L, -1E4932L,
                              1E-4000L, 3.25L, 11356, 1E9L};
  // Twice as many outcomes as special values: half the draws take one of them, the other half a
  // whole number within 20 million of zero.
  std::uniform_int_distribution<int> pick(0, 2 * std::size(special) - 1);
  int p = pick(rng);
  if (p < static_cast<int>(std::size(special))) return special[p];
  return std::uniform_int_distribution<int>(-20000000, 20000000)(rng);
}

class ScannedFormulaTest : public FormulaTest {};

TEST_F(ScannedFormulaTest, SameResultsAndStatusesAsRescanning) {
  std::mt19937 rng(20240611);
  int statusSeen[7] = {};
  int overflows = 0;
  for (int n = 0; n < 40000; ++n) {
    // Even rounds take soup, odd ones an expression of depth 0..12. Every 97th text also gets up
    // to 39 opening parentheses: n = 194 puts 34 in front, enough to overflow the stack.
    std::string text = (n % 2 == 0) ? RandomSoup(rng) : RandomExpression(rng, n % 13);
    if (n % 97 == 0) text = std::string(n % 40, '(') + text;
    // The same text is evaluated with three sets of values, so a token stream kept from the first
    // round must still read the new variables.
    for (int v = 0; v < 3; ++v) {
      SetLinkVariables(RandomValue(rng), RandomValue(rng), RandomValue(rng), RandomValue(rng));
      OverflowMessages = 0;
      std::int16_t literalStatus = -1, scannedStatus = -1;
      const Extended literal = EvaluateFormula(text, literalStatus);
      const int literalMessages = OverflowMessages;
      const Extended scanned = EvaluateCached(text, scannedStatus);
      ASSERT_EQ(scannedStatus, literalStatus) << '"' << text << '"';
      // 0 and -0 compare equal, so the sign is checked on its own.
      ASSERT_TRUE(scanned == literal && std::signbit(scanned) == std::signbit(literal))
          << '"' << text << "\" " << static_cast<double>(literal) << " vs " << static_cast<double>(scanned);
      // The counter runs on through both evaluations: one message from the first must have become
      // two after the second.
      ASSERT_EQ(OverflowMessages, 2 * literalMessages) << '"' << text << '"';
      ++statusSeen[literalStatus];
      overflows += literalMessages;
    }
  }
  // The material covers every status and the stack overflow.
  for (int s : {0, 1, 2, 5, 6}) EXPECT_GT(statusSeen[s], 100) << "status " << s;
  EXPECT_GT(overflows, 10);
}

TEST_F(ScannedFormulaTest, TheCacheFollowsTheText) {
  std::int16_t status = 0;
  EXPECT_EQ(EvaluateCached("1+2", status), 3);
  EXPECT_EQ(EvaluateCached("1+3", status), 4);
  EXPECT_EQ(EvaluateCached("y", status), 3 * 0 + VariableValue(CodeY, 1));
  SetVariable(CodeY, 1, 42);
  EXPECT_EQ(EvaluateCached("y", status), 42);   // values are read at evaluation, not cached
  EXPECT_EQ(status, 2);
  // The status is still 2 from the last evaluation, so the 0 below must be written by this call.
  ScannedFormula empty;
  EXPECT_EQ(EvaluateScanned(empty, status), 0);
  EXPECT_EQ(status, 0);
}

TEST_F(ScannedFormulaTest, StepsAgreeWithRescanningSteps) {
  const char* const formulas[] = {
      "2*y - ya + k* (dr-dl)", "y + k*dl", "ROUND(SQRT(ABS(y)))*2", "1/dl", "-y:dr",
      "y*1.00001 - ya*0.00001", "EXP(dl/1000000)", "((((((((((((((((((((1", "2y", "A", "y^1.0001"};
  for (const char* f : formulas) {
    FormulaText() = f;
    sim::NewAll();
    sim::SetChainLength(128);
    sim::AddBell(50);
    std::vector<sim::ChainBuffer> literal;
    UseScannedFormula = false;
    OverflowMessages = 0;
    for (int s = 0; s < 50; ++s) {
      UserStep();
      // Stored by value, because the levels rotate and later steps overwrite the buffer.
      literal.push_back(*sim::yCur);
    }
    const int literalMessages = OverflowMessages;
    // The second run must start from the same chain as the first, or the comparison step by step
    // means nothing.
    sim::NewAll();
    sim::SetChainLength(128);
    sim::AddBell(50);
    UseScannedFormula = true;
    OverflowMessages = 0;
    for (int s = 0; s < 50; ++s) {
      UserStep();
      // The whole buffer is compared, including the cells outside the chain.
      for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i)
        ASSERT_EQ((*sim::yCur)[i], literal[s][i]) << f << " step " << s << " link " << i;
    }
    // The counter was reset before this run, so the totals are equal here, not doubled. A step
    // shows the message once however many links overflow.
    EXPECT_EQ(OverflowMessages, literalMessages) << f;
  }
}

}  // namespace
}  // namespace formula_test
