// The boundary conditions: installation, periodic drives, pulses, fixed, open and absorbing ends.
#include <gtest/gtest.h>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SetLink;
using simtest::SimTest;

// Drives the two ends of the chain and compares the links at and just outside them with worked
// values. A test sets the boundary kinds, InstallBoundaries turns them into procedures, and
// ApplyLeftEnd and ApplyRightEnd then run one step each. Installing a periodic end already
// performs its first step, so its phase starts at 1. A running pulse goes ahead of the installed
// end rule, which takes over again afterwards. Kinds, phases, counters and the calculation mode
// are globals, so setting a kind has no effect on the procedure until the next installation.
struct Levels {
  std::int32_t yNew, yCur, yOld;
};
Levels At(int i) { return {(*yNew)[i], (*yCur)[i], (*yOld)[i]}; }
void ExpectLevels(int i, Levels want) {
  EXPECT_EQ((*yNew)[i], want.yNew) << "link " << i;
  EXPECT_EQ((*yCur)[i], want.yCur) << "link " << i;
  EXPECT_EQ((*yOld)[i], want.yOld) << "link " << i;
}

TEST_F(SimTest, PeriodicLeftEndInstalledInWaveAndHeatMode) {
  struct Case {
    int mode, period;
    std::int32_t s;
  } cases[] = {{1, 250, 251301}, {2, 750, 83775}};
  for (const Case& c : cases) {
    ResetChain();
    CalcMode = static_cast<std::int16_t>(c.mode);
    LeftBoundary = sim::boundary::Periodic;
    InstallBoundaries();
    EXPECT_EQ(Period, c.period);
    EXPECT_EQ(LeftPhase, 1);
    // The three levels hold the sine at phase 1, 0 and -1: 10000000 * sin(2 pi / 250) = 251301,
    // then 0 and -251301. Heat mode triples the period to 750, which gives 83775.
    ExpectLevels(-1, {c.s, 0, -c.s});
    ExpectLevels(0, {c.s, 0, -c.s});
  }
}

TEST_F(SimTest, PeriodsOfTheThreeKindsAndTheRightEndDecides) {
  struct Case {
    int left, right, mode, period;
  } cases[] = {
      {6, 2, 1, 400},  {7, 2, 1, 250},  {8, 2, 1, 100}, {6, 2, 2, 1200},
      {8, 2, 2, 300},  {6, 8, 1, 100},  {8, 6, 1, 400}, {2, 7, 2, 750},
      {6, 3, 1, 400},  {6, 8, 11, 100},
  };
  // Both ends share one Period. A periodic right end overrides the left one, so 6 with 8 gives 100
  // and 8 with 6 gives 400, while a right end of kind 2 or 3 leaves the left period in place. Only
  // mode 2 in this table stretches the period, 400 to 1200; mode 11 keeps 100.
  for (const Case& c : cases) {
    ResetChain();
    CalcMode = static_cast<std::int16_t>(c.mode);
    LeftBoundary = static_cast<std::uint8_t>(c.left);
    RightBoundary = static_cast<std::uint8_t>(c.right);
    InstallBoundaries();
    EXPECT_EQ(Period, c.period) << c.left << "/" << c.right << " mode " << c.mode;
  }
  // Left 6 with right 8: the left end is driven with T = 100, so sin(2 pi / 100).
  ResetChain();
  CalcMode = sim::calc::Waves;
  LeftBoundary = sim::boundary::PeriodicLong;
  RightBoundary = sim::boundary::PeriodicShort;
  InstallBoundaries();
  ExpectLevels(0, {627905, 0, -627905});
  ExpectLevels(ActiveLength(), {627905, 0, -627905});
  ExpectLevels(ActiveLength() + 1, {627905, 0, -627905});
}

TEST_F(SimTest, HeatPeriodProductSaturatesAtTheSixteenBitLimit) {
  CalcMode = sim::calc::HeatFlow;
  HeatPeriodFactor = 1000;
  LeftBoundary = sim::boundary::PeriodicLong;
  InstallBoundaries();
  // 400 * 1000 = 400000 does not fit the 16-bit period and must stop at 32767 instead of wrapping.
  EXPECT_EQ(Period, INT16_MAX);
}

TEST_F(SimTest, PeriodicPhaseWrapsForwardAndBackward) {
  LeftBoundary = sim::boundary::PeriodicShort;  // T = 100
  InstallBoundaries();
  // The installation has already used phase 1, so 99 further calls reach phase 100.
  for (int s = 1; s < 100; ++s) ApplyLeftEnd();
  EXPECT_EQ(LeftPhase, 100);
  // Phase 100 = T: sin(2 pi) rounds to 0, the levels below are the last two of the period.
  ExpectLevels(0, {0, -627905, -1253332});
  ApplyLeftEnd();
  // Phases run from 1 to T; after T comes 1, not 0. Running back, 1 is followed by T again.
  EXPECT_EQ(LeftPhase, 1);
  CalcMode = sim::calc::WavesBack;
  ApplyLeftEnd();
  EXPECT_EQ(LeftPhase, 100);
  ApplyLeftEnd();
  EXPECT_EQ(LeftPhase, 99);
  // Phase 99 with 98 and 97 below it. The levels keep this order in a reversed run too; only the
  // phase counts down.
  ExpectLevels(-1, {-627905, -1253332, -1873813});
}

TEST_F(SimTest, RightPeriodicEndUsesItsOwnPhase) {
  RightBoundary = sim::boundary::Periodic;
  InstallBoundaries();
  ApplyRightEnd();
  // Phase 1 came from the installation and phase 2 from the call: 10000000 * sin(4 pi / 250) =
  // 502443. The open left end has no phase to advance, so LeftPhase stays 0.
  EXPECT_EQ(RightPhase, 2);
  EXPECT_EQ(LeftPhase, 0);
  const int n = ActiveLength();
  ExpectLevels(n, {502443, 251301, 0});
  ExpectLevels(n + 1, {502443, 251301, 0});
}

TEST_F(SimTest, LeftPulseDrivesAHalfSine) {
  LeftBoundary = sim::boundary::Open;
  InstallBoundaries();
  StartLeftPulse();
  EXPECT_EQ(LeftPulseCounter, 150);
  ExpectLevels(0, {0, 0, 0});  // nothing happens before the next step
  int driven = 0;
  Levels last{}, first{};
  while (LeftPulse()) {
    if (driven == 0) first = At(0);
    last = At(0);
    ++driven;
    // Ends the test if the pulse does not stop by itself.
    ASSERT_LE(driven, 1000);
  }
  // The pulse phase is 150 minus the counter. The counter runs from 150 down to 2, which makes 148
  // driven steps. The first has phase 1, 10000000 * sin(pi / 150) = 209424; the last has phase
  // 148, equal to sin(2 pi / 150), 418757.
  EXPECT_EQ(driven, 148);
  EXPECT_EQ(LeftPulseCounter, 2);
  EXPECT_EQ(first.yNew, 209424);
  EXPECT_EQ(first.yCur, 0);
  EXPECT_EQ(first.yOld, -209424);
  EXPECT_EQ(last.yNew, 418757);
  EXPECT_EQ(last.yCur, 627905);
  EXPECT_EQ(last.yOld, 836778);
  ExpectLevels(-1, {418757, 627905, 836778});
  // At 2 the pulse is over: a further call reports false and leaves the counter alone.
  EXPECT_FALSE(LeftPulse());
  EXPECT_EQ(LeftPulseCounter, 2);
}

TEST_F(SimTest, FirstStepAfterAPulseStartDrivesLinkZero) {
  StartLeftPulse();
  ApplyLeftEnd();
  ExpectLevels(0, {209424, 0, -209424});
  ExpectLevels(-1, {209424, 0, -209424});
  EXPECT_EQ(LeftPulseCounter, 149);
}

TEST_F(SimTest, AfterThePulseTheOpenEndTakesOverAgain) {
  LeftBoundary = sim::boundary::Open;
  InstallBoundaries();
  StartLeftPulse();
  // These 148 calls use up the whole pulse, so the next one reaches the open end, which copies
  // link 0 to link -1.
  for (int s = 0; s < 148; ++s) ApplyLeftEnd();
  (*yNew)[0] = 1234;
  (*yCur)[0] = 5678;
  ApplyLeftEnd();
  EXPECT_EQ((*yNew)[-1], 1234);
  EXPECT_EQ((*yCur)[-1], 5678);
}

TEST_F(SimTest, PulseRunsBackDuringAReversedRun) {
  StartRightPulse();
  for (int s = 0; s < 10; ++s) ApplyRightEnd();
  EXPECT_EQ(RightPulseCounter, 140);
  CalcMode = sim::calc::WavesBack;
  // Ten forward steps ended at phase 10; nine steps back raise the counter from 140 to 149, which
  // is phase 1.
  for (int s = 0; s < 9; ++s) EXPECT_TRUE(RightPulse());
  EXPECT_EQ(RightPulseCounter, 149);
  const int n = ActiveLength();
  // Phase 1 again: the values of the first driven step.
  ExpectLevels(n, {209424, 0, -209424});
  ExpectLevels(n + 1, {209424, 0, -209424});
  EXPECT_TRUE(RightPulse());  // 150 = P is still driven
  // Running back past the pulse's start switches it off: the counter goes to 0 rather than to 151.
  EXPECT_FALSE(RightPulse());
  EXPECT_EQ(RightPulseCounter, 0);
  // A finished pulse is never restarted by running back.
  RightPulseCounter = 2;
  EXPECT_FALSE(RightPulse());
  EXPECT_EQ(RightPulseCounter, 2);
}

TEST_F(SimTest, FixedEndsSetTheEndLinkOnly) {
  struct Case {
    int kind;
    std::int32_t v;
  } cases[] = {{3, 0}, {4, 10000000}, {5, 20000000}};
  for (const Case& c : cases) {
    ResetChain();
    // Marks in the links outside both ends; they must survive, because a fixed end writes links 0
    // and N only.
    SetLink(-1, 123);
    const int n = ActiveLength();
    SetLink(n + 1, 456);
    // A displaced link gives the wave step something to move while the ends are held.
    SetLink(40, 10000000);
    LeftBoundary = RightBoundary = static_cast<std::uint8_t>(c.kind);
    InstallBoundaries();
    for (int s = 0; s < 30; ++s) {
      WaveStep();
      ExpectLevels(0, {c.v, c.v, c.v});
      ExpectLevels(n, {c.v, c.v, c.v});
    }
    EXPECT_EQ((*yCur)[-1], 123);
    EXPECT_EQ((*yCur)[n + 1], 456);
  }
}

TEST_F(SimTest, OpenEndsCopyTheEndLink) {
  const int n = ActiveLength();
  (*yCur)[0] = 11;
  (*yNew)[0] = 12;
  (*yCur)[n] = 21;
  (*yNew)[n] = 22;
  (*yOld)[-1] = 99;
  LeftOpen();
  RightOpen();
  EXPECT_EQ((*yCur)[-1], 11);
  EXPECT_EQ((*yNew)[-1], 12);
  // Only yCur and yNew are copied; the mark 99 shows that yOld is left alone.
  EXPECT_EQ((*yOld)[-1], 99);
  EXPECT_EQ((*yCur)[n + 1], 21);
  EXPECT_EQ((*yNew)[n + 1], 22);
}

TEST_F(SimTest, LeftAbsorbingEnd) {
  (*yCur)[1] = 1000000;
  LeftAbsorbing();
  // With link 0 at rest only its neighbour counts: 0.03 * 1000000 = 30000.
  EXPECT_EQ((*yNew)[0], 30000);
  (*yCur)[0] = 100000;
  (*yCur)[1] = 100000;
  LeftAbsorbing();
  // 200 000 + R(sqrt(0.03f) * -100 000)
  EXPECT_EQ((*yNew)[0], 182679);
}

TEST_F(SimTest, RightAbsorbingEndUsesTheSecondZoneInsideTheChain) {
  const int n = ActiveLength();
  struct Case {
    Deviation dev;
    std::int32_t want;
  } cases[] = {{Deviation::None, 30000}, {Deviation::I, 60000}};
  for (const Case& c : cases) {
    SetMaterialDeviation(c.dev);
    (*yCur)[n] = 1000000;
    RightAbsorbing();
    EXPECT_EQ((*yNew)[n + 1], c.want);
    EXPECT_EQ((*yNew)[n], 0);  // link N is left to the step rule
  }
}

TEST_F(SimTest, UnknownKindLeavesTheInstalledProcedure) {
  EXPECT_EQ(LeftBoundaryProc, &LeftOpen);
  EXPECT_EQ(RightBoundaryProc, &RightAbsorbing);
  // Neither 0 nor 9 selects a procedure, so the two that NewAll installed stay in force.
  LeftBoundary = 0;
  RightBoundary = 9;
  InstallBoundaries();
  EXPECT_EQ(LeftBoundaryProc, &LeftOpen);
  EXPECT_EQ(RightBoundaryProc, &RightAbsorbing);
}

// Without module initialisation no end procedure is set; applying the ends or taking a wave step
// must then skip the call rather than go through a null pointer.
TEST(SimImage, EndsWithoutAnInstalledProcedureDoNothing) {
  ResetForTests();
  EXPECT_EQ(LeftBoundaryProc, nullptr);
  ApplyLeftEnd();
  ApplyRightEnd();
  WaveStep();
  EXPECT_EQ((*yCur)[0], 0);
}

}  // namespace
