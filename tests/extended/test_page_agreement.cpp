// The page's formula evaluation (the same sources built with the software extended type) against
// the desktop's, evaluation by evaluation: random formulas with every operation and function on
// link values at the edges. Arithmetic, square roots and conversions round alike, so a formula
// without EXP, LN, SIN, COS, ATAN or a power must agree always; with them the libraries may
// differ in the last place (ours is the correctly rounded one), which changes a step value only
// where the desktop's own result lies within a few units in the last place of a rounding tie or
// a limit, or where what follows magnifies that last place (the cosine of a huge argument). ORVANTE_AGREEMENT_EVALUATIONS sets the count (default two million).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "soft_formula.h"
#include "support/fast_path_checks.h"

namespace {

long Evaluations() {
  const char* n = std::getenv("ORVANTE_AGREEMENT_EVALUATIONS");
  return n != nullptr ? std::atol(n) : 2000000;
}

bool HasLibraryFunction(const std::string& text) {
  for (const char* f : {"EXP", "LN", "SIN", "COS", "ATAN", "^"})
    if (text.find(f) != std::string::npos) return true;
  return false;
}

int StatusClass(int status) { return status == 0 ? 0 : status >= 5 ? 2 : 1; }

TEST(PageAgreement, TheSoftwareTypeGivesTheDesktopsStepValues) {
  testsupport::StartFastPathChecks();
  softformula::Start();
  std::mt19937 rng(31);
  static formula::LinkValues link;
  static formula::ScannedFormula scanned;
  static formula::CompiledFormula form;
  const float couplings[] = {0.03f, 0.1f, 0.5f, 1.0f, 0.0f};
  const long n = Evaluations();
  long evaluations = 0, differing = 0, plainDiffering = 0;
  std::string firstPlain;
  while (evaluations < n) {
    const std::string text = testsupport::RandomFormula(rng, 1 + static_cast<int>(rng() % 4));
    formula::ScanFormula(text, scanned);
    const bool desktop = formula::CompileFormula(scanned, &link, form);
    ASSERT_EQ(softformula::Compile(text), desktop) << text;
    if (!desktop) continue;
    const bool library = HasLibraryFunction(text);
    for (int v = 0; v < 100; ++v, ++evaluations) {
      link = formula::LinkValues{.Y = testsupport::EdgeValue(rng), .YA = testsupport::EdgeValue(rng),
                                 .DL = testsupport::EdgeValue(rng), .DR = testsupport::EdgeValue(rng),
                                 .K = couplings[rng() % std::size(couplings)]};
      std::int16_t status = -1;
      const std::int32_t value = formula::StepValue(formula::RunCompiled(form, status));
      int softStatus = -1;
      const std::int32_t softValue = softformula::Evaluate(link.Y, link.YA, link.DL, link.DR, link.K, softStatus);
      if (StatusClass(status) == StatusClass(softStatus) && value == softValue) continue;
      ++differing;
      if (std::getenv("ORVANTE_AGREEMENT_SHOW") != nullptr) {
        std::int16_t st = -1;
        const formula::Extended exact = formula::RunCompiled(form, st);
        std::printf("%s Y=%d YA=%d DL=%d DR=%d K=%g: desktop %d (%d, %.21Lg) page %d (%d)\n", text.c_str(), link.Y, link.YA,
                    link.DL, link.DR, link.K, value, status, exact, softValue, softStatus);
      }
      if (!library) {
        ++plainDiffering;
        if (firstPlain.empty())
          firstPlain = text + " Y=" + std::to_string(link.Y) + " YA=" + std::to_string(link.YA) + " DL=" +
                       std::to_string(link.DL) + " DR=" + std::to_string(link.DR) + ": desktop " +
                       std::to_string(value) + " status " + std::to_string(status) + ", page " +
                       std::to_string(softValue) + " status " + std::to_string(softStatus);
      }
    }
  }
  std::printf("page and desktop: %ld evaluations, %ld agree, %ld differ (all through a library function)\n",
              evaluations, evaluations - differing, differing);
  EXPECT_EQ(plainDiffering, 0) << firstPlain;
  // Library results near a tie of a rounding or a limit, or magnified by what follows, are rare
  // even in formulas made to hit them.
  EXPECT_LT(differing, evaluations / 1000);
}

// The listed cases, in the desktop's evaluation and in the software type's.
TEST(PageAgreement, ThePagesOldFaultsGiveTheDesktopsValues) {
  testsupport::StartFastPathChecks();
  EXPECT_EQ(testsupport::CheckPageCases(), "");
  softformula::Start();
  for (const testsupport::PageCase& c : testsupport::PageCases) {
    ASSERT_TRUE(softformula::Compile(c.text)) << c.text;
    int status = -1;
    EXPECT_EQ(softformula::Evaluate(1024, 0, 0, 0, 0.03f, status), c.value) << c.text;
    EXPECT_TRUE(status == 1 || status == 2) << c.text;
    const double text = softformula::EvaluateText(c.text, status);
    if (c.approximately != 0) {
      EXPECT_NEAR(text, c.approximately, 1e-15 * std::fabs(c.approximately)) << c.text;
    }
  }
}

}  // namespace
