// The differential checks of tests/differential in wasm, where the extended type is the software
// 80-bit type with its own library: ten million link evaluations per rule, the constants at the
// limits, and the cases where the page's extended arithmetic once differed from the desktop's;
// run with Node.js.
#include <cstdio>
#include <iterator>
#include <string>

#include "support/fast_path_checks.h"

namespace {

bool Report(const char* rule, const testsupport::FastPathReport& r) {
  std::printf("%-8s %ld link evaluations: %s\n", rule, r.evaluations, r.failure.empty() ? "same" : r.failure.c_str());
  if (r.decided > 0)
    std::printf("         %ld decided by the double path (%ld of them errors), %ld ties left to the extended one\n",
                r.decided, r.errors, r.undecidedTies);
  return r.failure.empty();
}

}  // namespace

int main() {
  constexpr long Evaluations = 10000000;
  testsupport::StartFastPathChecks();
  bool same = Report("formula", testsupport::CheckFormulaDoublePath(Evaluations, 20261223));
  same = Report("fixed", testsupport::CheckFormulaDoublePath(Evaluations, 20261224, testsupport::FixedFormulas)) && same;
  same = Report("wave", testsupport::CheckStepRule(false, Evaluations, 6)) && same;
  same = Report("heat", testsupport::CheckStepRule(true, Evaluations, 5)) && same;
  const std::string limits = testsupport::CheckLimitCases() + testsupport::CheckLimitStep("EXP(-11356.0000000000001)+Y", true) +
                             testsupport::CheckLimitStep("EXP(-11356)+Y", false);
  std::printf("limits   %zu constants at the limits: %s\n", std::size(testsupport::LimitCases),
              limits.empty() ? "as worked out" : limits.c_str());
  same = limits.empty() && same;
  const std::string page = testsupport::CheckPageCases();
  std::printf("page     %zu cases of the extended type: %s\n", std::size(testsupport::PageCases),
              page.empty() ? "the desktop's values" : page.c_str());
  same = page.empty() && same;
  return same ? 0 : 1;
}
