// The lesson tools' friction: it damps motion and nothing else. A chain at rest stays where its
// springs are at rest (the straight line between the end heights), a moving chain comes to rest
// there, its energy never grows by more than the rounding of the integer steps, and "-" retraces
// a damped run. The expected values are the textbook's: the static chain between two fixed ends
// is the straight line, and friction can only take energy out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sim/chain_energy.h"
#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SimTest;

constexpr double Levels[] = {0.9999, 0.999, 0.99};   // weak, medium, strong

// Both ends fixed, of the given kinds (3 at 0, 4 at W1, 5 at 2 W1).
void FixedEnds(std::uint8_t left, std::uint8_t right) {
  LeftBoundary = left;
  RightBoundary = right;
  InstallBoundaries();
}
double EndHeight(std::uint8_t kind) { return kind == 3 ? 0.0 : kind == 4 ? 1e7 : 2e7; }

// Every link in every level at the same value.
void AllAt(std::int32_t v) {
  for (ChainBuffer* b : {yNew, yCur, yOld, yOlder})
    for (int i = 0; i <= ChainLength; ++i) (*b)[i] = v;
}

// The largest distance of links 0..N from the straight line between the two end heights.
double FromTheLine(double left, double right) {
  double worst = 0;
  const int n = ChainLength;
  for (int i = 0; i <= n; ++i) {
    const double line = left + (right - left) * i / n;
    worst = std::max(worst, std::abs((*yNew)[i] - line));
  }
  return worst;
}

void Steps(int n) {
  for (int t = 0; t < n; ++t) WaveStep();
}

TEST_F(SimTest, FrictionLeavesAChainOnTheLineBetweenItsEndsWhereItIs) {
  struct Ends { std::uint8_t left, right; };
  const Ends pairs[] = {{4, 4}, {4, 3}, {3, 5}, {5, 4}};
  for (double d : Levels) {
    for (const Ends& e : pairs) {
      SCOPED_TRACE(testing::Message() << "d " << d << " ends " << int(e.left) << "/" << int(e.right));
      ResetForTests();
      InitSimulationModule();
      NewAll();
      SetFriction(d);
      const double l = EndHeight(e.left), r = EndHeight(e.right);
      for (ChainBuffer* b : {yNew, yCur, yOld, yOlder})
        for (int i = 0; i <= ChainLength; ++i)
          (*b)[i] = static_cast<std::int32_t>(std::lround(l + (r - l) * i / ChainLength));
      FixedEnds(e.left, e.right);
      const ChainBuffer start = *yNew;
      Steps(2000);
      EXPECT_EQ(std::memcmp(yNew->v, start.v, sizeof start.v), 0);
    }
  }
}

// The case that showed the fault: 80 links at rest at W1 between an end at W1 and an end at 0
// come to rest on the line between them (0.5 W1 in the middle), at every level; with both ends at
// W1 they stay at W1.
TEST_F(SimTest, FrictionBringsTheChainToRestOnTheLineBetweenItsEnds) {
  for (double d : Levels) {
    SCOPED_TRACE(d);
    ResetForTests();
    InitSimulationModule();
    NewAll();
    SetFriction(d);
    AllAt(10000000);
    FixedEnds(4, 4);
    Steps(200 * 10);
    EXPECT_LE(FromTheLine(1e7, 1e7), 0.0) << "link 40 at " << (*yNew)[40];
    FixedEnds(4, 3);
    // The slowest standing wave keeps sqrt(d) of its swing a step: 2.5e-5 of it after 21
    // half-lives (half-life 2 ln 2 / -ln d steps: 13 862, 1 386, 138).
    const int halfLife = static_cast<int>(2 * std::log(2.0) / -std::log(d)) + 1;
    Steps(21 * halfLife);
    // The integer steps stop where R(K lap) is 0 everywhere: |lap| <= 16 bends the line by at
    // most 16 N^2 / 8 = 12 800.
    EXPECT_LE(FromTheLine(1e7, 0), 13000.0) << "link 40 at " << (*yNew)[40];
    EXPECT_NEAR((*yNew)[40], 5000000, 13000);
  }
}

// E may rise only by what the roundings of one step can change it: each new value lies within
// 1.5 of the exact one (1/2 for R(lap K), 1/2 for the friction's rounding, 1/2 carried), and
// dE/dy_new,i = w_i (y_new,i - y_i) - K lap_i / 2.
Extended RoundingAllowance() {
  Extended a = 0;
  const int n = ChainLength;
  for (int i = 0; i <= n; ++i) {
    const Extended v = std::abs(static_cast<Extended>((*yNew)[i]) - (*yCur)[i]);
    const Extended lap = std::abs(static_cast<Extended>((*yCur)[i - 1]) - 2.0L * (*yCur)[i] + (*yCur)[i + 1]);
    a += 1.5L * (v * EnergyWeight(i) + Coupling * lap / 2) + 2.25L;
  }
  return a;
}

TEST_F(SimTest, UnderFrictionTheEnergyNeverRises) {
  for (double d : Levels) {
    for (Deviation dev : {Deviation::None, Deviation::I}) {
      SCOPED_TRACE(testing::Message() << "d " << d << " deviation " << int(dev));
      ResetForTests();
      InitSimulationModule();
      NewAll();
      SetMaterialDeviation(dev);
      SetFriction(d);
      // The first standing wave and a bell on it: many waves at once, fixed ends.
      for (ChainBuffer* b : {yNew, yCur, yOld, yOlder})
        for (int i = 0; i <= ChainLength; ++i)
          (*b)[i] = static_cast<std::int32_t>(std::lround(1e7 * std::sin(3.14159265358979 * i / ChainLength)));
      AddBell(20);
      FixedEnds(3, 3);
      const Extended first = WaveEnergy();
      Extended before = first;
      int rises = 0;
      for (int t = 0; t < 3000; ++t) {
        WaveStep();
        const Extended now = WaveEnergy();
        if (now > before + RoundingAllowance()) ++rises;
        before = now;
      }
      EXPECT_EQ(rises, 0);
      // And it does fall: every standing wave's energy by d a step (within the slight swing of E
      // over a period), down to the rounding's floor of a few units squared a link.
      EXPECT_LT(before, first * std::pow(d, 3000.0) * 1.02 + 1e4) << "E " << before << " from " << first;
    }
  }
}

// "-" after damped pictures: back at the start as exactly as the integer rounding allows. Friction
// loses what it takes (the integer step maps a little fewer states onto more), so now and then a
// link's velocity comes back one unit off; over 200 steps that stays far below a pixel (a pixel
// is about 165 000 units) where ignoring the friction backwards would leave per cent of W1.
TEST_F(SimTest, MinusRetracesADampedRun) {
  for (double d : Levels) {
    SCOPED_TRACE(d);
    ResetForTests();
    InitSimulationModule();
    NewAll();
    ChainLength = 128;
    SetFriction(d);
    FixedEnds(3, 3);
    AddBell(64);
    const ChainBuffer start = *yCur;
    Steps(200);
    for (int t = 0; t < 200; ++t) WaveStepBack();
    int worst = 0;
    for (int i = 0; i <= ChainLength; ++i) worst = std::max(worst, std::abs((*yCur)[i] - start[i]));
    EXPECT_LE(worst, 1000) << "of W1 = 10 000 000";
  }
}

// Back to none, the step is the program's own again, bit for bit.
TEST_F(SimTest, FrictionOffIsTheProgramsOwnStep) {
  AddBell(40);
  FixedEnds(3, 1);
  const ChainBuffer levels[4] = {*yNew, *yCur, *yOld, *yOlder};
  Steps(300);
  const ChainBuffer plain = *yNew;
  *yNew = levels[0];
  *yCur = levels[1];
  *yOld = levels[2];
  *yOlder = levels[3];
  SetFriction(0.99);
  Steps(5);
  SetFriction(1.0);
  *yNew = levels[0];
  *yCur = levels[1];
  *yOld = levels[2];
  *yOlder = levels[3];
  Steps(300);
  EXPECT_EQ(std::memcmp(yNew->v, plain.v, sizeof plain.v), 0);
}

}  // namespace
