// The fast paths against the extended reference, ten million link evaluations per rule: the
// formula's double path with its error bound, and the wave and heat links' double products and
// one-branch sums. Values are built to sit next to rounding ties and range limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

using formula::Extended;
constexpr long Evaluations = 10000000;

// Integers at the edges the paths decide on: 0 and small values (exact ties after halving),
// the 32-bit and step limits, 2^29 and 2^30, the damping threshold, the standard amplitude.
std::int32_t EdgeValue(std::mt19937& rng) {
  static const std::int64_t centres[] = {0, 1, 2, 7, 1 << 28, 1 << 29, 1 << 30, INT32_MAX,
                                         2147000000, 50000000, 10000000, 25000000, 1000000000};
  std::uniform_int_distribution<int> pick(0, std::size(centres) - 1), jitter(-3, 3), sign(0, 1);
  if (pick(rng) == 0) return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng);
  std::int64_t v = centres[pick(rng)] + jitter(rng);
  if (sign(rng)) v = -v;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Formulas with every operation and function; halves, quarters and small divisors make exact
// ties of the final rounding common, large factors push values to the limits.
std::string RandomFormula(std::mt19937& rng, int depth) {
  static const char* const leaves[] = {"Y", "YA", "K", "DL", "DR", "A", "2", "0.5", ".25", "3",
                                       "1E6", "1E-6", "7", "2147000000", "1E9", "0.1", "1E300"};
  static const char* const ops[] = {"+", "-", "*", "/", "^", "*-", "/2+", "*0.5-"};
  static const char* const funcs[] = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN",
                                      "SQRT", "SQR", "TRUNC"};
  std::uniform_int_distribution<int> pick(0, 9);
  const int choice = depth <= 0 ? 0 : pick(rng);
  if (choice < 3) return leaves[std::uniform_int_distribution<int>(0, std::size(leaves) - 1)(rng)];
  if (choice < 7)
    return RandomFormula(rng, depth - 1) + ops[std::uniform_int_distribution<int>(0, std::size(ops) - 1)(rng)] +
           RandomFormula(rng, depth - 1);
  if (choice < 9)
    return std::string(funcs[std::uniform_int_distribution<int>(0, std::size(funcs) - 1)(rng)]) + "(" +
           RandomFormula(rng, depth - 1) + ")";
  return "(" + RandomFormula(rng, depth - 1) + ")";
}

class DifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetForTests();
    sim::InitSimulationModule();
    sim::NewAll();
    formula::ResetFormulaModule();
    formula::SetUpFormulaVariables();
  }
  void TearDown() override { formula::ResetFormulaModule(); }
};

TEST_F(DifferentialTest, FormulaDoublePathGivesTheExtendedStepValue) {
  std::mt19937 rng(20261223);
  formula::LinkValues link;
  formula::ScannedFormula scanned;
  formula::CompiledFormula form;
  long evaluations = 0, decided = 0, errors = 0, undecidedTies = 0;
  const float couplings[] = {0.03f, 0.1f, 0.5f, 1.0f, 0.0f};
  while (evaluations < Evaluations) {
    const std::string text = RandomFormula(rng, 1 + static_cast<int>(rng() % 4));
    formula::ScanFormula(text, scanned);
    if (!formula::CompileFormula(scanned, &link, form) || !form.DoubleEligible) continue;
    for (int v = 0; v < 200; ++v, ++evaluations) {
      link.Y = EdgeValue(rng);
      link.YA = EdgeValue(rng);
      link.DL = EdgeValue(rng);
      link.DR = EdgeValue(rng);
      link.K = couplings[rng() % std::size(couplings)];
      std::int32_t fast = 0;
      const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
      std::int16_t status = -1;
      const Extended exact = formula::RunCompiled(form, status);
      std::int32_t expected = sim::Round32(exact);
      expected = std::clamp(expected, -2147000000, 2147000000);
      if (outcome == formula::DoubleOutcome::Undecided) {
        undecidedTies += status < 4 && std::fabs(exact - std::nearbyint(exact)) == 0.5L;
        continue;
      }
      ++decided;
      const bool error = outcome == formula::DoubleOutcome::ArithmeticError;
      errors += error;
      ASSERT_EQ(status >= 5, error) << text << " Y=" << link.Y << " YA=" << link.YA << " DL=" << link.DL
                                    << " DR=" << link.DR << " K=" << link.K;
      ASSERT_EQ(fast, expected) << text << " Y=" << link.Y << " YA=" << link.YA << " DL=" << link.DL
                                << " DR=" << link.DR << " K=" << link.K;
    }
  }
  // The material reaches both outcomes and real ties, which the double path leaves alone.
  EXPECT_GT(decided, Evaluations / 4);
  EXPECT_GT(errors, Evaluations / 100);
  EXPECT_GT(undecidedTies, 1000);
}

// The checked links as written, against the fast step rules, link by link.
std::int32_t WaveLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, std::int32_t o, float k,
                               double d) {
  std::int32_t a = sim::Round32(static_cast<Extended>(sim::Lap(l, m, r)) * k);
  std::int32_t y = sim::AddSat(sim::SubSat(sim::TwiceSat(m), o), a);
  return sim::Round32(static_cast<Extended>(y) * d);
}
std::int32_t HeatLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, float dk) {
  return sim::AddSat(m, sim::Round32(static_cast<Extended>(sim::Lap(l, m, r)) * dk));
}

void StepRuleAgainstReference(bool heat) {
  std::mt19937 rng(heat ? 5 : 6);
  sim::SetChainLength(128);
  const int n = sim::ActiveLength();
  const float constants[] = {0.03f, 0.1f, 0.7f, 0.25f, 0.5f, 0.01f, 0.013f};
  long evaluations = 0;
  while (evaluations < Evaluations) {
    // Couplings with full mantissas make the exact products miss double by one bit; halves and
    // quarters make exact ties.
    const float k = constants[rng() % std::size(constants)];
    sim::Coupling = sim::Diffusion = k;
    sim::Coupling2 = sim::Diffusion2 = 2 * k;
    sim::MaterialIndex = static_cast<std::int16_t>(rng() % 2 ? 40 : 1000);
    sim::Damping = rng() % 4 == 0 ? 1.0 : 0.99999999;
    for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
      (*sim::yCur)[i] = EdgeValue(rng);
      (*sim::yOld)[i] = EdgeValue(rng);
    }
    const sim::ChainBuffer cur = *sim::yCur, old = *sim::yOld;
    if (heat) sim::HeatStep(); else sim::WaveStep();
    for (int i = 1; i < n; ++i, ++evaluations) {   // the ends may overwrite links 0 and N
      const bool second = i > sim::MaterialIndex;
      const std::int32_t expected =
          heat ? HeatLinkReference(cur[i - 1], cur[i], cur[i + 1], second ? sim::Diffusion2 : sim::Diffusion)
               : WaveLinkReference(cur[i - 1], cur[i], cur[i + 1], old[i], second ? sim::Coupling2 : sim::Coupling,
                                   sim::Damping);
      ASSERT_EQ((*sim::yCur)[i], expected) << (heat ? "heat" : "wave") << " link " << i << " k " << k;
    }
  }
}

TEST_F(DifferentialTest, WaveLinksGiveTheCheckedExtendedValues) { StepRuleAgainstReference(false); }
TEST_F(DifferentialTest, HeatLinksGiveTheCheckedExtendedValues) { StepRuleAgainstReference(true); }

}  // namespace
