// The fast paths against the extended reference, ten million link evaluations per rule
// (tests/support/fast_path_checks.h; tests/web runs the same checks in wasm).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula.h"
#include "sim/numbers.h"
#include "support/fast_path_checks.h"

namespace {

constexpr long Evaluations = 10000000;

class DifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartFastPathChecks(); }
  void TearDown() override { formula::ResetFormulaModule(); }
};

TEST_F(DifferentialTest, FormulaDoublePathGivesTheExtendedStepValue) {
  const testsupport::FastPathReport r = testsupport::CheckFormulaDoublePath(Evaluations, 20261223);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.evaluations, Evaluations);
  // The material reaches both outcomes and real ties, which the double path leaves alone.
  EXPECT_GT(r.decided, Evaluations / 4);
  EXPECT_GT(r.errors, Evaluations / 100);
  EXPECT_GT(r.undecidedTies, 1000);
}

TEST_F(DifferentialTest, FixedFormulasGiveTheExtendedStepValue) {
  const testsupport::FastPathReport r =
      testsupport::CheckFormulaDoublePath(Evaluations, 20261224, testsupport::FixedFormulas);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.evaluations, Evaluations);
  EXPECT_GT(r.decided, Evaluations / 2);
  EXPECT_GT(r.errors, 0);
}

TEST_F(DifferentialTest, WaveLinksGiveTheCheckedExtendedValues) {
  const testsupport::FastPathReport r = testsupport::CheckStepRule(false, Evaluations, 6);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.evaluations, Evaluations);
}

TEST_F(DifferentialTest, HeatLinksGiveTheCheckedExtendedValues) {
  const testsupport::FastPathReport r = testsupport::CheckStepRule(true, Evaluations, 5);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.evaluations, Evaluations);
}

// Constants at the limits: a rounded bound that lands on a limit proves nothing.
TEST_F(DifferentialTest, ConstantsAtTheLimitsGiveTheExtendedStepValue) {
  EXPECT_EQ(testsupport::CheckLimitCases(), "");
  EXPECT_EQ(testsupport::CheckLimitStep("EXP(-11356.0000000000001)+Y", true), "");
  EXPECT_EQ(testsupport::CheckLimitStep("EXP(-11356)+Y", false), "");
}

// Constants a double cannot hold (they underflow to zero or to a subnormal): the double path
// must leave such formulas to the extended one or give its result.
TEST_F(DifferentialTest, ConstantsBelowTheDoubleRangeGiveTheExtendedStepValue) {
  static formula::LinkValues link;
  link.Y = 1000;
  link.YA = -7;
  link.DL = 123456;
  link.DR = -99;
  link.K = 0.03f;
  for (const std::string text : {"y-1./.613e-960", "y+1/1E-400", "y*1E-320+dl", "y+SIN(1E-330)*1E9",
                                 "y+1E-310*1E300"}) {
    formula::ScannedFormula scanned;
    formula::CompiledFormula form;
    formula::ScanFormula(text, scanned);
    if (!formula::CompileFormula(scanned, &link, form) || !form.DoubleEligible) continue;
    std::int32_t fast = 0;
    const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
    if (outcome == formula::DoubleOutcome::Undecided) continue;
    std::int16_t status = -1;
    const std::int32_t exact =
        sim::Round32(std::clamp<formula::Extended>(formula::RunCompiled(form, status), -2147000000, 2147000000));
    EXPECT_EQ(status >= 5, outcome == formula::DoubleOutcome::ArithmeticError) << text;
    if (outcome != formula::DoubleOutcome::ArithmeticError) {
      EXPECT_EQ(fast, exact) << text;
    }
  }
}

}  // namespace
