// The chain's wave energy: constant within the roundings of the integer state while the ends
// keep the energy in, falling while an absorbing end takes it out.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/boundaries.h"
#include "sim/chain_energy.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// How far one step may move the energy through its roundings: every new value is the exact
// scheme's value plus at most 1/2, which changes the energy by at most 1/2 w_i |e_i| times
// |y_new - y_older| at each link (the first-order term of the invariant's difference), plus
// the floating-point sums of the energy itself.
long double RoundingBound() {
  long double b = 0;
  for (int i = 0; i <= sim::ActiveLength(); ++i) {
    const long double d = std::fabs(static_cast<long double>((*sim::yCur)[i]) - (*sim::yOlder)[i]);
    b += sim::EnergyWeight(i) * 0.25L * (d + 1);
  }
  return b;
}

struct ClosedCase {
  const char* name;
  std::uint8_t left, right;      // boundary kinds that neither take nor give energy
  sim::Deviation deviation;
  sim::CouplingLevel coupling;
};

class WaveEnergy : public SimTest {};

TEST_F(WaveEnergy, StaysWithinTheRoundingsOverAThousandStepsWhenTheEndsKeepIt) {
  const ClosedCase cases[] = {
      {"fixed at 0 both ends", 3, 3, sim::Deviation::None, sim::CouplingLevel::Medium},
      {"fixed at W1 and open", 4, 2, sim::Deviation::None, sim::CouplingLevel::Large},
      {"open both ends, deviation II", 2, 2, sim::Deviation::II, sim::CouplingLevel::Small},
      {"fixed at 0, deviation I", 3, 3, sim::Deviation::I, sim::CouplingLevel::Medium},
  };
  for (const ClosedCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::ResetForTests();
    sim::InitSimulationModule();
    sim::NewAll();
    sim::SetCouplingLevel(c.coupling);
    sim::SetMaterialDeviation(c.deviation);
    sim::LeftBoundary = c.left;
    sim::RightBoundary = c.right;
    sim::InstallBoundaries();
    sim::AddBell(30);
    sim::StepRule = sim::WaveStep;
    for (int k = 0; k < 3; ++k) sim::WaveStep();   // all four levels from the rule
    const long double start = sim::WaveEnergy();
    ASSERT_GT(start, 1e11L);
    long double allowed = 0;
    long double worst = 0;
    for (int k = 0; k < 1000; ++k) {
      sim::WaveStep();
      allowed += RoundingBound();
      worst = std::max(worst, std::fabs(sim::WaveEnergy() - start) - allowed);
    }
    EXPECT_LE(worst, 0) << "energy left the rounding bound; start " << start << ", bound " << allowed;
    // The bound is a small part of the energy, so the check has teeth.
    EXPECT_LT(allowed, start * 2e-2L);
  }
}

TEST_F(WaveEnergy, FallsWhileAnAbsorbingEndTakesAPulse) {
  sim::LeftBoundary = sim::boundary::FixedZero;   // fixed: the pulse comes in from here and runs to the right end
  sim::RightBoundary = sim::boundary::Absorbing;  // "unendlich (fast)"
  sim::InstallBoundaries();
  sim::StartLeftPulse();
  for (int k = 0; k < 160; ++k) sim::WaveStep();   // the pulse is in the chain, the drive over
  const long double travelling = sim::WaveEnergy();
  ASSERT_GT(travelling, 1e11L);
  // Still travelling: constant within a small part while no end touches it.
  for (int k = 0; k < 100; ++k) sim::WaveStep();
  EXPECT_NEAR(static_cast<double>(sim::WaveEnergy() / travelling), 1.0, 1e-3);
  // It reaches the right end about 460 steps after it started and goes out there; it never
  // grows on the way.
  long double last = sim::WaveEnergy();
  for (int k = 0; k < 800; ++k) {
    sim::WaveStep();
    last = sim::WaveEnergy();
    EXPECT_LT(last, travelling * 1.001L) << "step " << k;
  }
  EXPECT_LT(last, travelling * 0.05L);
}

TEST_F(WaveEnergy, OfTwoKnownLevelsIsKineticPlusSpringTerms) {
  // Link 40 moved by 1000 in one step from rest at 2000: kinetic 1/2 1000^2; springs
  // 1/2 K (3000 * 2000 + 3000 * 2000) with both neighbours 0 at both levels.
  for (sim::ChainBuffer* b : {sim::yCur, sim::yOld}) *b = sim::ChainBuffer{};
  (*sim::yCur)[40] = 3000;
  (*sim::yOld)[40] = 2000;
  const long double k = sim::Coupling;
  EXPECT_DOUBLE_EQ(static_cast<double>(sim::WaveEnergy()),
                   static_cast<double>(0.5L * 1000 * 1000 + 0.5L * k * (3000.0L * 2000 + 3000.0L * 2000)));
}

}  // namespace
