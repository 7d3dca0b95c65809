// The chain's sine modes: amplitudes of a chain built from known modes on any straight line
// between its ends, their motion under the wave step against the discrete chain's dispersion,
// the periods the sheet prints, and the energy split at a material change.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/chain_energy.h"
#include "sim/chain_modes.h"
#include "sim_fixture.h"

namespace {

using simtest::SetLink;
using simtest::SimTest;

constexpr double W1 = 10000000;
const double Pi = std::acos(-1.0);

// y_i = line from `left` to `right` plus the sum of amp[n] * W1 * sin(n pi i / L), rounded.
struct ModeMix {
  int length;
  double left, right;               // end heights in W1
  std::vector<std::pair<int, double>> modes;   // (n, amplitude in W1)
};

void Build(const ModeMix& m) {
  sim::SetChainLength(m.length);
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) *b = sim::ChainBuffer{};
  for (int i = 0; i <= m.length; ++i) {
    double y = (m.left + (m.right - m.left) * i / m.length) * W1;
    for (const auto& [n, a] : m.modes) y += a * W1 * std::sin(n * Pi * i / m.length);
    SetLink(i, static_cast<std::int32_t>(std::lround(y)));
  }
}

TEST_F(SimTest, ModeAmplitudesGiveBackTheModesAChainWasBuiltFrom) {
  const ModeMix cases[] = {
      {64, 0, 0, {{1, 1.0}}},                   // lesson 8's shape
      {80, 0, 0, {{3, 1.0}}},                   // lesson 9's
      {80, 1, 2, {{2, 0.7}, {5, -0.3}}},        // two modes on the line from W1 to 2 W1
      {128, -0.5, 0.25, {{16, 0.2}, {9, 0.45}}},
  };
  for (const ModeMix& m : cases) {
    SCOPED_TRACE(m.length);
    Build(m);
    const std::array<double, sim::ModeCount> a = sim::ModeAmplitudes();
    for (int n = 1; n <= sim::ModeCount; ++n) {
      double put = 0;
      for (const auto& [k, v] : m.modes)
        if (k == n) put = v;
      EXPECT_NEAR(a[static_cast<std::size_t>(n - 1)] / W1, put, 0.005) << "mode " << n;
    }
  }
}

TEST_F(SimTest, ModesOfAChainFixedAtBothEndsSwingWithTheChainsDispersion) {
  // Two modes at rest on a chain held at W1 and 2 W1, 80 links, K = 0.03: after t steps each
  // amplitude is its start times cos(w_n t), w_n = 2 arcsin(sqrt(K) sin(n pi / (2 L))) per step.
  sim::SetCouplingLevel(sim::CouplingLevel::Medium);
  sim::LeftBoundary = 4;
  sim::RightBoundary = 5;
  sim::InstallBoundaries();
  sim::StepRule = sim::WaveStep;
  Build({80, 1, 2, {{2, 0.7}, {5, -0.3}}});
  const double k = sim::Coupling;
  auto omega = [&](int n) { return 2 * std::asin(std::sqrt(k) * std::sin(n * Pi / (2 * 80))); };
  for (int t = 1; t <= 400; ++t) {
    sim::WaveStep();
    if (t % 100 != 0) continue;
    const std::array<double, sim::ModeCount> a = sim::ModeAmplitudes();
    EXPECT_NEAR(a[1] / W1, 0.7 * std::cos(omega(2) * t), 0.005) << "t " << t;
    EXPECT_NEAR(a[4] / W1, -0.3 * std::cos(omega(5) * t), 0.005) << "t " << t;
    EXPECT_NEAR(a[0] / W1, 0, 0.005) << "t " << t;
  }
  EXPECT_TRUE(sim::SineModesAreStanding());
}

TEST(ChainModes, PeriodsAreTheSheetsAndVanishWhereNoModeSwings) {
  // The sheet's table: 64 links groß, 80 links mittel.
  EXPECT_NEAR(sim::ModePeriodSteps(0.06f, 64, 1), 522.6, 0.05);
  EXPECT_NEAR(sim::ModePeriodSteps(0.06f, 64, 2), 261.4, 0.05);
  EXPECT_NEAR(sim::ModePeriodSteps(0.03f, 80, 3), 308.1, 0.05);
  EXPECT_EQ(sim::ModePeriodSteps(0, 80, 1), 0);
  EXPECT_EQ(sim::ModePeriodSteps(1.5, 80, 79), 0);   // sqrt(K) sin > 1: the step is unstable
  EXPECT_EQ(sim::ModePeriodSteps(0.03, 10, 10), 0);  // no mode 10 between fixed links 10 apart
}

TEST_F(SimTest, SineModesAreStandingOnlyWithBothEndsFixedAndOneMaterial) {
  sim::LeftBoundary = 3;
  sim::RightBoundary = 3;
  EXPECT_TRUE(sim::SineModesAreStanding());
  sim::RightBoundary = 2;   // open
  EXPECT_FALSE(sim::SineModesAreStanding());
  sim::RightBoundary = 5;
  sim::SetMaterialDeviation(sim::Deviation::I);
  EXPECT_FALSE(sim::SineModesAreStanding());
  sim::SetMaterialDeviation(sim::Deviation::None);
  sim::CalcMode = 2;
  EXPECT_FALSE(sim::SineModesAreStanding());
}

TEST_F(SimTest, EnergyByRegionAddsUpToTheTotalAndSplitsTheSpringAcross) {
  sim::SetChainLength(128);
  sim::SetMaterialDeviation(sim::Deviation::II);
  sim::LeftBoundary = 3;
  sim::RightBoundary = 3;
  sim::InstallBoundaries();
  sim::AddBell(38);
  for (int k = 0; k < 50; ++k) sim::WaveStep();
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  EXPECT_GT(e.Left, 0);
  EXPECT_GT(e.Right, 0);
  EXPECT_NEAR(static_cast<double>((e.Left + e.Right) / sim::WaveEnergy()), 1.0, 1e-12);
  // Only the spring between links 40 and 41 moved, from 0 to 2000 over one step: it counts
  // half to each side, 1/2 K1 * 2000 * 1000 / 2 each.
  for (sim::ChainBuffer* b : {sim::yCur, sim::yOld}) *b = sim::ChainBuffer{};
  for (int i = 41; i <= 128; ++i) {
    (*sim::yCur)[i] = 2000;
    (*sim::yOld)[i] = 1000;
  }
  const long double k1 = sim::Coupling;
  const long double w2 = static_cast<long double>(sim::Coupling) / sim::Coupling2;
  const sim::TEnergySplit s = sim::WaveEnergyByRegion();
  EXPECT_DOUBLE_EQ(static_cast<double>(s.Left), static_cast<double>(0.25L * k1 * 2000 * 1000));
  EXPECT_DOUBLE_EQ(static_cast<double>(s.Right),
                   static_cast<double>(0.5L * w2 * 88 * 1000 * 1000 + 0.25L * k1 * 2000 * 1000));
}

}  // namespace
