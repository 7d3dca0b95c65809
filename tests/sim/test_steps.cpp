// The wave, reversed-wave and heat-flow steps: exact values, zones, reversibility, overflow.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SetLink;
using simtest::SimTest;

TEST_F(SimTest, WaveStepOfOneDisplacedLink) {
  SetLink(40, 10000000);
  WaveStep();
  // 10 000 000 + R(-20 000 000 * 0.03f) and R(10 000 000 * 0.03f)
  EXPECT_EQ((*yCur)[40], 9400000);
  EXPECT_EQ((*yCur)[39], 300000);
  EXPECT_EQ((*yCur)[41], 300000);
  EXPECT_EQ((*yCur)[38], 0);
  EXPECT_EQ((*yCur)[42], 0);
  // Rotation: the new level is in yNew and yCur, the previous one moved down.
  EXPECT_EQ((*yNew)[40], 9400000);
  EXPECT_EQ((*yOld)[40], 10000000);
  EXPECT_EQ((*yOlder)[40], 10000000);
}

TEST_F(SimTest, HeatStepOfOneDisplacedLink) {
  SetLink(40, 10000000);
  HeatStep();
  EXPECT_EQ((*yCur)[40], 9800000);
  EXPECT_EQ((*yCur)[39], 100000);
  EXPECT_EQ((*yCur)[41], 100000);
  EXPECT_EQ((*yNew)[40], 9800000);
  EXPECT_EQ((*yOld)[40], 10000000);
}

TEST_F(SimTest, DampingActsOnlyFromFiftyMillionOn) {
  Coupling = 0.0f;
  struct Case {
    std::int32_t y, want;
  } cases[] = {{10000000, 10000000}, {49999999, 49999999}, {50000000, 49999999},
               {60000000, 59999999}, {-60000000, -59999999}, {1000000000, 999999990}};
  for (const Case& c : cases) {
    SetLink(40, c.y);
    WaveStep();
    EXPECT_EQ((*yCur)[40], c.want) << c.y;
  }
}

TEST_F(SimTest, RestingChainStaysAtRestUnderEveryRule) {
  LeftBoundary = sim::boundary::FixedZero;
  RightBoundary = sim::boundary::FixedZero;
  SetMaterialDeviation(Deviation::I);
  InstallBoundaries();
  for (StepProc rule : {WaveStep, HeatStep, WaveStepBack}) {
    for (int s = 0; s < 50; ++s) rule();
    for (int i = FirstIndex; i <= LastIndex; ++i) {
      ASSERT_EQ((*yNew)[i], 0);
      ASSERT_EQ((*yCur)[i], 0);
      ASSERT_EQ((*yOld)[i], 0);
    }
  }
}

// With deviation I link 40 still belongs to the first zone and link 41 to the second.
TEST_F(SimTest, ZoneSplitBetweenLinksFortyAndFortyOne) {
  SetMaterialDeviation(Deviation::I);  // K2 = 0.06, D2 = 0.005
  struct Case {
    StepProc rule;
    int link;
    std::int32_t left, centre, right;
  } cases[] = {
      {WaveStep, 40, 300000, 9400000, 600000},
      {WaveStep, 41, 300000, 8800000, 600000},
      {HeatStep, 40, 100000, 9800000, 50000},
      {HeatStep, 41, 100000, 9900000, 50000},
  };
  for (const Case& c : cases) {
    ResetChain();
    SetLink(c.link, 10000000);
    c.rule();
    EXPECT_EQ((*yCur)[c.link - 1], c.left) << c.link;
    EXPECT_EQ((*yCur)[c.link], c.centre) << c.link;
    EXPECT_EQ((*yCur)[c.link + 1], c.right) << c.link;
  }
}

TEST_F(SimTest, ReversedStepUsesTheSameZones) {
  SetMaterialDeviation(Deviation::I);
  for (int link : {40, 41}) {
    ResetChain();
    // yOlder is what the reversed step brings back as the base of the older level.
    SetLink(link, 10000000);
    WaveStepBack();
    // yOld = 2 yCur - yNew + R(lap K): with yCur = yNew this is the plain coupling term.
    EXPECT_EQ((*yOld)[link], link == 40 ? 9400000 : 8800000);
    EXPECT_EQ((*yOld)[link - 1], 300000);
    EXPECT_EQ((*yOld)[link + 1], 600000);
  }
}

// Forward then back retraces exactly while damping has no effect and the ends are fixed or open.
TEST_F(SimTest, ForwardThenBackRestoresBothLevels) {
  std::mt19937 rng(20240601u);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int lengths[] = {64, 80, 128};
  const Deviation devs[] = {Deviation::None, Deviation::I, Deviation::II};
  const CouplingLevel levels[] = {CouplingLevel::Small, CouplingLevel::Medium, CouplingLevel::Large};
  for (int trial = 0; trial < 400; ++trial) {
    ResetChain();
    SetChainLength(lengths[pick(0, 2)]);
    SetMaterialDeviation(devs[pick(0, 2)]);
    SetCouplingLevel(levels[pick(0, 2)]);
    LeftBoundary = static_cast<std::uint8_t>(pick(2, 5));
    RightBoundary = static_cast<std::uint8_t>(pick(2, 5));
    for (int i = FirstIndex; i <= LastIndex; ++i) {
      (*yCur)[i] = pick(-10000000, 10000000);
      (*yOld)[i] = pick(-10000000, 10000000);
      (*yNew)[i] = (*yCur)[i];
    }
    InstallBoundaries();
    const ChainBuffer cur = *yCur, old = *yOld;
    WaveStep();
    const ChainBuffer forward = *yCur;
    ASSERT_NE(forward.v[41], cur.v[41]);  // the step did move the chain
    WaveStepBack();
    for (int i = FirstIndex; i <= LastIndex; ++i) {
      ASSERT_EQ((*yCur)[i], cur[i]) << "trial " << trial << " link " << i;
      ASSERT_EQ((*yOld)[i], old[i]) << "trial " << trial << " link " << i;
      ASSERT_EQ((*yNew)[i], forward[i]) << "trial " << trial << " link " << i;
    }
  }
}

TEST_F(SimTest, ReversedStepUndoesTheDamping) {
  Coupling = 0.0f;
  SetLink(40, 60000000);
  WaveStep();
  ASSERT_EQ((*yCur)[40], 59999999);
  WaveStepBack();
  // R(59 999 999 / d) = 60 000 000: the drawn level is the undamped one again.
  EXPECT_EQ((*yNew)[40], 60000000);
}

TEST_F(SimTest, SelectStepRuleByMode) {
  StepProc user = [] {};
  struct Case {
    int mode;
    StepProc before, userRule, want;
  } cases[] = {
      {1, HeatStep, nullptr, WaveStep},     {2, WaveStep, nullptr, HeatStep},
      {11, WaveStep, nullptr, WaveStepBack}, {3, HeatStep, user, user},
      {3, HeatStep, nullptr, HeatStep},     {12, HeatStep, user, HeatStep},
      {13, user, user, user},               {0, WaveStep, user, WaveStep},
      {4, HeatStep, user, HeatStep},
  };
  for (const Case& c : cases) {
    StepRule = c.before;
    UserStepRule = c.userRule;
    SelectStepRule(c.mode);
    EXPECT_EQ(StepRule, c.want) << c.mode;
  }
  UserStepRule = nullptr;
  ResetForTests();
  EXPECT_EQ(StepRule, WaveStep);
}

// Saturation keeps every value inside the 32-bit range instead of wrapping around.
TEST_F(SimTest, OverflowSaturates) {
  (*yCur)[10] = INT32_MAX;
  (*yOld)[10] = INT32_MIN;
  WaveStep();
  // 2*MAX - MIN saturates at MAX; lap = -MAX; R(-MAX * 0.03f) = -64 424 508;
  // MAX - 64 424 508 = 2 083 059 139, damped to 2 083 059 118.
  EXPECT_EQ((*yCur)[10], 2083059118);
  // The neighbours: lap = MAX, R(MAX * 0.03f) = 64 424 508, damped to 64 424 507.
  EXPECT_EQ((*yCur)[9], 64424507);
  EXPECT_EQ((*yCur)[11], 64424507);

  // A chain held at MAX: the heat step would wrap to negative values without saturation.
  ResetChain();
  LeftBoundary = sim::boundary::Open;
  RightBoundary = sim::boundary::Open;
  for (int i = FirstIndex; i <= LastIndex; ++i) SetLink(i, INT32_MAX);
  InstallBoundaries();
  for (int s = 0; s < 10; ++s) HeatStep();
  for (int i = 0; i <= ActiveLength(); ++i) ASSERT_EQ((*yCur)[i], INT32_MAX) << i;

  // Undoing the damping of MAX would leave the range.
  WaveStepBack();
  EXPECT_EQ((*yNew)[40], INT32_MAX);
}

TEST_F(SimTest, ExtremeValuesRunUnderEveryRuleWithoutLeavingTheRange) {
  std::mt19937 rng(7u);
  const std::int32_t extremes[] = {INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 0,
                                   1 << 30, -(1 << 30)};
  for (int i = FirstIndex; i <= LastIndex; ++i) {
    (*yCur)[i] = extremes[rng() % 7];
    (*yOld)[i] = extremes[rng() % 7];
    (*yOlder)[i] = extremes[rng() % 7];
  }
  SetMaterialDeviation(Deviation::II);
  SetCouplingLevel(CouplingLevel::Large);
  std::int64_t seen = 0;
  for (StepProc rule : {WaveStep, HeatStep, WaveStepBack, WaveStep}) {
    for (int s = 0; s < 200; ++s) rule();
    for (int i = 0; i <= ActiveLength(); ++i) seen |= (*yCur)[i] == INT32_MAX;
  }
  // The test is run under the sanitizers as well; here it shows the limits are reached.
  EXPECT_TRUE(seen);
}

// A damaged length or material index never leads a step or an end outside the buffers.
TEST_F(SimTest, DamagedSettingsStayInsideTheBuffers) {
  simtest::GuardedBuffers guard;
  guard.Install();
  const int lengths[] = {-32768, -1, 0, 1, 2, 3, 129, 130, 131, 200, 32767};
  const int indices[] = {-32768, -3, -2, -1, 0, 1, 40, 129, 130, 131, 32767};
  for (int n : lengths) {
    for (int m : indices) {
      for (int kind = 0; kind <= 9; ++kind) {
        SetChainLength(n);
        MaterialIndex = static_cast<std::int16_t>(m);
        LeftBoundary = RightBoundary = static_cast<std::uint8_t>(kind);
        for (int i = FirstIndex; i <= LastIndex; ++i) (*yCur)[i] = 1000 * i;
        InstallBoundaries();
        StartLeftPulse();
        StartRightPulse();
        WaveStep();
        HeatStep();
        WaveStepBack();
        CalcMode = sim::calc::WavesBack;
        WaveStepBack();
        CalcMode = sim::calc::Waves;
        AddBell(n);
        AddBell(m);
      }
    }
  }
  EXPECT_TRUE(guard.Intact());
  ResetForTests();
}

}  // namespace
