// Start values: the bell table and the bell, "N E U", "Startwerte zurücksetzen".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SetLink;
using simtest::SimTest;

// Checks how start values are laid on the chain and how much each reset clears. AddBell adds one
// side of this table, mirrored around the centre, to three of the four levels. NewAll returns
// levels, ends and material to their start, while ResetStartValues clears the displacement but
// keeps the settings and installs the ends again. Buffers, settings and hooks are globals, so
// tests that redirect them have to put them back.
constexpr std::int32_t Bell[7] = {10000000, 9216100, 7214200, 4796500, 2708700, 1099200, 229300};

TEST_F(SimTest, BellTableIsScaledOnce) {
  const std::int32_t want[11] = {10000000, 9216100, 7214200, 4796500, 2708700, 1099200,
                                 229300,   183200,  53800,   13400,   2800};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(BellTable[i], want[i]) << i;
  EXPECT_EQ(BellTable[0], W1);
}

TEST_F(SimTest, BellAtFortyOnARestingChain) {
  AddBell(40);
  for (int i = FirstIndex; i <= LastIndex; ++i) {
    const int off = std::abs(i - 40);
    const std::int32_t want = off <= 6 ? Bell[off] : 0;
    EXPECT_EQ((*yNew)[i], want) << i;
    EXPECT_EQ((*yCur)[i], want) << i;
    EXPECT_EQ((*yOld)[i], want) << i;
    // The bell goes into three levels only; yOlder stays as it was.
    EXPECT_EQ((*yOlder)[i], 0) << i;
  }
  // Links 33 and 47 are 7 away from the centre. The table goes on to offset 10, but the bell stops
  // at 6, so 183200 is not used.
  EXPECT_EQ((*yCur)[33], 0);
  EXPECT_EQ((*yCur)[47], 0);
  AddBell(40);
  // The bell is added to what is there, not stored over it: twice 10000000.
  EXPECT_EQ((*yCur)[40], 20000000);
  EXPECT_EQ((*yOld)[41], 2 * 9216100);
}

// Centres near or outside the buffers place the part of the bell that fits, nothing beyond.
TEST_F(SimTest, BellNearTheBufferEndsWritesOnlyInside) {
  simtest::GuardedBuffers guard;
  guard.Install();
  // Pairs around each edge: centre -7 still reaches link -1 with its outermost value and -8
  // reaches nothing; likewise 137 reaches link 131 and 138 does not. The integer limits would
  // overflow a plain centre plus or minus 6.
  const int centres[] = {-100, -8, -7, -6, -1, 0, 4, 5, 6, 125, 126, 131, 137, 138, 500,
                         INT16_MIN, INT16_MAX, INT32_MIN, INT32_MAX};
  for (int c : centres) {
    // Bells add up, so the previous centre's values must be cleared first.
    ResetChain();
    AddBell(c);
    for (int i = FirstIndex; i <= LastIndex; ++i) {
      // Taken in 64 bits, since i minus INT32_MIN does not fit an int.
      const long long off = std::llabs(static_cast<long long>(i) - c);
      const std::int32_t want = off <= 6 ? Bell[off] : 0;
      ASSERT_EQ((*yNew)[i], want) << "centre " << c << " link " << i;
      ASSERT_EQ((*yOld)[i], want) << "centre " << c << " link " << i;
    }
  }
  EXPECT_TRUE(guard.Intact());
  // The global level pointers still refer to the local guard, so they must be reset before it goes
  // out of scope.
  ResetForTests();
}

TEST_F(SimTest, BellOnAHighlyDisplacedChainSaturates) {
  SetLink(40, 2140000000);
  AddBell(40);
  // 2140000000 + 10000000 exceeds 2147483647 and stops there; link 41 was at rest and takes its
  // normal share.
  EXPECT_EQ((*yCur)[40], INT32_MAX);
  EXPECT_EQ((*yCur)[41], 9216100);
}

TEST_F(SimTest, NewAllRestoresTheStartState) {
  // 77 * i + 5 is zero for no integer i, so any link the reset misses shows up.
  for (int i = FirstIndex; i <= LastIndex; ++i) SetLink(i, 77 * i + 5);
  SetCouplingLevel(CouplingLevel::Large);
  SetMaterialDeviation(Deviation::II);
  LeftBoundary = sim::boundary::Periodic;
  RightBoundary = sim::boundary::FixedW1;
  LeftPhase = RightPhase = 9;
  LeftPulseCounter = RightPulseCounter = 100;
  SetChainLength(128);
  CalcMode = sim::calc::UserFormula;
  Period = 333;
  PulseLength = 99;

  NewAll();
  for (int i = FirstIndex; i <= LastIndex; ++i) {
    ASSERT_EQ((*yNew)[i], 0) << i;
    ASSERT_EQ((*yCur)[i], 0) << i;
    ASSERT_EQ((*yOld)[i], 0) << i;
    ASSERT_EQ((*yOlder)[i], 0) << i;
  }
  EXPECT_EQ(LeftPhase, 0);
  EXPECT_EQ(RightPhase, 0);
  EXPECT_EQ(LeftPulseCounter, 0);
  EXPECT_EQ(RightPulseCounter, 0);
  EXPECT_EQ(LeftBoundary, 2);
  EXPECT_EQ(RightBoundary, 1);
  EXPECT_EQ(LeftBoundaryProc, &LeftOpen);
  EXPECT_EQ(RightBoundaryProc, &RightAbsorbing);
  EXPECT_EQ(Coupling, 0.03f);
  EXPECT_EQ(Coupling2, 0.03f);
  EXPECT_EQ(Diffusion, 0.01f);
  EXPECT_EQ(Diffusion2, 0.01f);
  EXPECT_EQ(MaterialDeviation, 1);
  EXPECT_EQ(MaterialIndex, 1000);
  // Not part of the reset.
  EXPECT_EQ(ChainLength, 128);
  EXPECT_EQ(CalcMode, 3);
  EXPECT_EQ(Period, 333);
  EXPECT_EQ(PulseLength, 99);
}

// Global so that the hooks, lambdas without captures, can write to it.
std::string HookLog;

TEST_F(SimTest, ResetStartValuesKeepsSettingsAndReinstallsTheEnds) {
  SetCouplingLevel(CouplingLevel::Large);
  SetMaterialDeviation(Deviation::I);
  LeftBoundary = sim::boundary::FixedW1;  // "fest auf W1"
  RightBoundary = sim::boundary::Periodic;
  InstallBoundaries();
  AddBell(40);
  for (int s = 0; s < 25; ++s) WaveStep();
  // A pulse left running would drive link 0 in place of the fixed end, so the reset has to stop
  // it.
  StartLeftPulse();
  HookLog.clear();
  LeaveZoomHook = [] { HookLog += "zoom;"; };
  DrawChainHook = [] { HookLog += "draw:" + std::to_string((*yNew)[0]) + ";"; };

  ResetStartValues();

  // The drawing hook logs link 0 at the moment of the call: 10000000 shows that the zoom was left
  // first and that the ends were installed before drawing.
  EXPECT_EQ(HookLog, "zoom;draw:10000000;");
  // Links 0 and N are left out because the reinstalled ends write them.
  for (int i = 1; i < ActiveLength(); ++i) {
    ASSERT_EQ((*yNew)[i], 0) << i;
    ASSERT_EQ((*yCur)[i], 0) << i;
    ASSERT_EQ((*yOld)[i], 0) << i;
  }
  EXPECT_EQ((*yNew)[0], W1);
  EXPECT_EQ((*yCur)[0], W1);
  EXPECT_EQ((*yOld)[0], W1);
  EXPECT_EQ(LeftPulseCounter, 0);
  EXPECT_EQ(RightPhase, 1);  // restarted, then advanced once by the installation
  // The right end restarts at phase 1 of period 250: 10000000 * sin(2 pi / 250).
  EXPECT_EQ((*yNew)[ActiveLength()], 251301);
  EXPECT_EQ(Coupling, 0.06f);
  EXPECT_EQ(Coupling2, 0.12f);
  EXPECT_EQ(MaterialIndex, 40);
  EXPECT_EQ(LeftBoundary, 4);
  EXPECT_EQ(RightBoundary, 7);
  LeaveZoomHook = nullptr;
  DrawChainHook = nullptr;
}

// Null hooks must be skipped without cutting the reset short: link 10 still goes from 5 to 0.
TEST(SimImage, ResetStartValuesWithoutHooks) {
  ResetForTests();
  InitSimulationModule();
  NewAll();
  LeaveZoomHook = nullptr;
  DrawChainHook = nullptr;
  SetLink(10, 5);
  ResetStartValues();
  EXPECT_EQ((*yCur)[10], 0);
}

}  // namespace
