// The worked examples of the formula manual (docs/formula.md), run through the user-formula
// step and held against the numbers the textbook gives for the discrete chain.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formula/formula_fixture.h"
#include "sim/chain_energy.h"

namespace formula_test {
namespace {

using namespace formula;

constexpr double W1 = 10'000'000.0;

class FormulaExamples : public FormulaTest {
 protected:
  static void Use(const std::string& text, int length, int left, int right) {
    FormulaText() = text + std::string(30 - text.size(), ' ');
    sim::SetChainLength(static_cast<std::int16_t>(length));
    sim::LeftBoundary = static_cast<std::uint8_t>(left);
    sim::RightBoundary = static_cast<std::uint8_t>(right);
    sim::InstallBoundaries();
  }
  static void Steps(int n) {
    for (int s = 0; s < n; ++s) UserStep();
  }
  static double Link(int i) { return (*sim::yCur)[i]; }
  // The link with the largest displacement among first..last.
  static int PeakBetween(int first, int last) {
    int best = first;
    for (int i = first; i <= last; ++i) {
      if (Link(i) > Link(best)) best = i;
    }
    return best;
  }
  // Sum, centre and variance (in links squared) of the displacements of links 0..N.
  struct Moments { double sum, mean, variance; };
  static Moments MomentsOfChain() {
    double s = 0, m1 = 0, m2 = 0;
    for (int i = 0; i <= sim::ChainLength; ++i) {
      s += Link(i);
      m1 += i * Link(i);
      m2 += static_cast<double>(i) * i * Link(i);
    }
    const double mean = m1 / s;
    return {s, mean, m2 / s - mean * mean};
  }
};

constexpr int Open = 2, Absorbing = 1, FixedZero = 3;

// Waves: long waves run sqrt(k) links a time step; a bell splits into two halves of half its
// height. With k = 0.03 they stand 200 * 0.1732 = 34.6 links either side after 200 steps.
TEST_F(FormulaExamples, TheWaveRuleSplitsABellIntoTwoHalvesRunningAtTheRootOfK) {
  Use("2*y - ya + k*(dr-dl)", 128, Absorbing, Absorbing);
  ASSERT_FLOAT_EQ(sim::Coupling, 0.03f);
  sim::AddBell(64);
  Steps(200);
  const double run = 200 * std::sqrt(0.03);
  const int right = PeakBetween(65, 127);
  const int left = PeakBetween(1, 63);
  EXPECT_NEAR(right, 64 + run, 1.0);
  EXPECT_NEAR(left, 64 - run, 1.0);
  // The manual's numbers: the halves' tops at links 30 and 98, a little behind 64 -+ 34.6 (the
  // bell's shorter waves run slower than sqrt(k)).
  EXPECT_EQ(left, 30);
  EXPECT_EQ(right, 98);
  EXPECT_NEAR(Link(right) / W1, 0.5, 0.05);
  EXPECT_NEAR(Link(left) / W1, 0.5, 0.05);
}

// Friction: "- 0.01*(y-ya)" takes a force against the velocity. Each mode's amplitude then
// shrinks by sqrt(1 - 0.01) a step (the product of the roots of r^2 - (2 - w^2 - 0.01) r +
// (1 - 0.01)), its energy by 0.99: after 140 steps 0.99^140 = 0.245 of it is left.
TEST_F(FormulaExamples, FrictionTakesOnePerCentOfTheEnergyEachStep) {
  Use("2*y-ya+k*(dr-dl)-0.01*(y-ya)", 80, FixedZero, FixedZero);
  sim::AddBell(40);
  const double before = static_cast<double>(sim::WaveEnergy());
  Steps(140);
  const double ratio = static_cast<double>(sim::WaveEnergy()) / before;
  EXPECT_NEAR(ratio, std::pow(0.99, 140), 0.01);
  // Without the friction the fixed ends keep it.
  Use("2*y - ya + k*(dr-dl)", 80, FixedZero, FixedZero);
  sim::ResetChain();
  sim::AddBell(40);
  const double kept = static_cast<double>(sim::WaveEnergy());
  Steps(140);
  EXPECT_NEAR(static_cast<double>(sim::WaveEnergy()) / kept, 1.0, 1e-3);
}

// A chain on springs: "- 0.002*y" ties every link to its rest place. The chain swinging as one
// (all links equal, open ends) is then an oscillator with cos w = 1 - 0.002/2, w = 0.044725 a
// step, a period of 2 pi / w = 140.5 steps. Started at rest at W1, y_n = W1 cos((n + 1/2) w) /
// cos(w / 2): it crosses zero between steps 34 and 35 and is -W1 at step 70. Waves below that
// frequency cannot travel: the chain is dispersive.
TEST_F(FormulaExamples, AChainOnSpringsSwingsAsOneWithAPeriodOf140Steps) {
  Use("2*y-ya+k*(dr-dl)-0.002*y", 80, Open, Open);
  for (int i = -1; i <= 81; ++i) {
    (*sim::yCur)[i] = 10'000'000;
    (*sim::yOld)[i] = 10'000'000;
  }
  const double w = std::acos(1 - 0.002 / 2);
  EXPECT_NEAR(2 * M_PI / w, 140.5, 0.05);
  for (int n = 1; n <= 150; ++n) {
    Steps(1);
    const double expected = W1 * std::cos((n + 0.5) * w) / std::cos(w / 2);
    ASSERT_NEAR(Link(0), expected, 200) << "step " << n;
    ASSERT_EQ(Link(40), Link(0)) << "step " << n;
    if (n == 34) {
      EXPECT_GT(Link(0), 0);
    } else if (n == 35) {
      EXPECT_LT(Link(0), 0);
    } else if (n == 70) {
      EXPECT_NEAR(Link(0) / W1, -1.0, 1e-3);
    }
  }
}

// The same chain driven at its left end: a wave only travels when the drive is faster than the
// chain's own swing. With 2 - 2 cos w = 4 k sin^2(q / 2) + 0.002 the short period (100 steps)
// makes waves of q = 0.2555, 24.6 links long (17.2 links without the springs); the medium
// period (250 steps) lies below the cut-off and is felt only near the end, falling off by
// e^-0.213 a link (the amplitude 15 links in: 4 % of W1, instead of W1 without the springs).
TEST_F(FormulaExamples, OnSpringsOnlyADriveAboveTheCutOffMakesAWave) {
  auto wavelength = [](const std::string& text) {
    Use(text, 128, 8, Absorbing);   // left: periodic, short period
    Steps(1000);
    // Zero crossings from + to - between links 5 and 90, where the wave train is settled.
    std::vector<double> down;
    for (int i = 5; i < 90; ++i) {
      if (Link(i) > 0 && Link(i + 1) <= 0) down.push_back(i + Link(i) / (Link(i) - Link(i + 1)));
    }
    return down.size() >= 3 ? (down.back() - down.front()) / static_cast<double>(down.size() - 1) : 0.0;
  };
  EXPECT_NEAR(wavelength("2*y-ya+k*(dr-dl)-0.002*y"), 2 * M_PI / 0.2555, 0.5);
  sim::ResetChain();
  EXPECT_NEAR(wavelength("2*y - ya + k*(dr-dl)"), 2 * M_PI / 0.3647, 0.5);

  auto amplitudeAt15 = [](const std::string& text) {
    sim::ResetChain();
    Use(text, 128, 7, Absorbing);   // left: periodic, medium period
    Steps(12000);
    double most = 0;
    for (int s = 0; s < 250; ++s) {
      Steps(1);
      most = std::max(most, std::fabs(Link(15)));
    }
    return most / W1;
  };
  EXPECT_NEAR(amplitudeAt15("2*y-ya+k*(dr-dl)-0.002*y"), std::exp(-0.2131 * 15), 0.01);
  EXPECT_NEAR(amplitudeAt15("2*y - ya + k*(dr-dl)"), 1.0, 0.05);
}

// Heat flow: "y + k*(dr-dl)" is the diffusion equation with the constant k. Its area stays
// (open ends let nothing out), and its variance grows by 2k a step: 60 links^2 in 1000 steps,
// so the program's bell (sigma 2.30 links) widens to sqrt(5.30 + 60) = 8.08 links.
TEST_F(FormulaExamples, HeatFlowKeepsTheAreaAndWidensTheBellByTwoKAStep) {
  Use("y + k*(dr-dl)", 128, Open, Open);
  sim::AddBell(64);
  const Moments before = MomentsOfChain();
  EXPECT_NEAR(std::sqrt(before.variance), 2.30, 0.01);
  Steps(1000);
  const Moments after = MomentsOfChain();
  EXPECT_NEAR(after.sum / before.sum, 1.0, 1e-4);
  EXPECT_NEAR(after.mean, 64.0, 1e-3);
  EXPECT_NEAR(after.variance - before.variance, 2 * 0.03 * 1000, 0.6);
  EXPECT_NEAR(std::sqrt(after.variance), 8.08, 0.01);
}

// The program's own heat flow uses the diffusion constant D (0.01 at medium coupling), not k:
// written out as "y + 0.01*(dr-dl)" the formula gives the same chain, up to the roundings.
TEST_F(FormulaExamples, TheProgramsHeatFlowIsTheFormulaWithItsDiffusionConstant) {
  Use("y + 0.01*(dr-dl)", 80, Open, Open);
  ASSERT_FLOAT_EQ(sim::Diffusion, 0.01f);
  sim::AddBell(40);
  Steps(300);
  sim::ChainBuffer formula = *sim::yCur;
  sim::ResetChain();
  sim::AddBell(40);
  sim::SelectStepRule(2);
  for (int s = 0; s < 300; ++s) sim::StepRule();
  for (int i = 0; i <= 80; ++i) EXPECT_NEAR(formula[i], (*sim::yCur)[i], 20) << "link " << i;
}

}  // namespace
}  // namespace formula_test
