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

// The benchmark's formulas, and powers with exact and inexact exponents of every size.
constexpr const char* FixedFormulas[] = {
    "2*Y - YA + K* (DR-DL)",        "2*Y-YA+K*(DR-DL)-SQR(DL)/1E9", "ROUND(SQRT(ABS(Y)))*2+K*DL",
    "Y+TRUNC(DL/7)-ABS(DR)*K",      "Y+ABS(DR)^0.5-TRUNC(DL/7)",    "SQR(DL)/1E7+SIN(Y/1E6)*Y^0.5",
    "Y+(ABS(DR)+1)^0.5*K",          "Y+SIN(DL/1E6)*1E5-COS(DR)",    "1E9/(ABS(DL)+1)^1.5",
    "ABS(DL)^K*1E3",                "(DR/1E9+1)^YA",                "2^(DL/1E8)",
    "ABS(Y/7)^3",                   "(ABS(DR)/2+.25)^0.5",          "ABS(DL)^0.5^0.5*1E4",
    "(ABS(Y)+1)^(DR/1E9)",
};

TEST_F(DifferentialTest, FixedFormulasGiveTheExtendedStepValue) {
  const testsupport::FastPathReport r = testsupport::CheckFormulaDoublePath(Evaluations, 20261224, FixedFormulas);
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
