// The fast paths against the extended reference, ten million link evaluations per rule
// (tests/support/fast_path_checks.h; tests/web runs the same checks in wasm).
#include <gtest/gtest.h>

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

}  // namespace
