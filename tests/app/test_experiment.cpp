// The clamp of experiment mode: which links it holds, the axis rule, the edges of the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/app_state.h"
#include "app/experiment.h"
#include "display/display_fixture.h"
#include "display/views.h"
#include "sim/chain.h"
#include "sim/numbers.h"

namespace {

// Every link of the four levels gets its own value, so a write to a wrong link shows.
void FillLevels() {
  for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
    (*sim::yNew)[i] = 1000 * i + 1;
    (*sim::yCur)[i] = 1000 * i + 2;
    (*sim::yOld)[i] = 1000 * i + 3;
    (*sim::yOlder)[i] = 1000 * i + 4;
  }
}

bool Held(int i, std::int32_t v) {
  return (*sim::yNew)[i] == v && (*sim::yCur)[i] == v && (*sim::yOld)[i] == v;
}
bool Untouched(int i) {
  return (*sim::yNew)[i] == 1000 * i + 1 && (*sim::yCur)[i] == 1000 * i + 2 &&
         (*sim::yOld)[i] == 1000 * i + 3 && (*sim::yOlder)[i] == 1000 * i + 4;
}

class Clamp : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetForTests();
    FillLevels();
  }
};

TEST_F(Clamp, NearTheLeftEndHoldsTheWholeStretchFlat) {
  sim::SetChainLength(80);
  app::ApplyClamp(2, 500000);
  for (int i = 0; i <= 2; ++i) EXPECT_TRUE(Held(i, 500000)) << i;
  EXPECT_TRUE(Untouched(-1));
  // The right side lies on the line to the anchor, link 5.
  const long double slope = (500000.0L - (*sim::yNew)[5]) / 3;
  EXPECT_TRUE(Held(3, 500000 - sim::Round32(slope)));
  EXPECT_TRUE(Held(4, 500000 - sim::Round32(2 * slope)));
  EXPECT_TRUE(Untouched(5));
}

TEST_F(Clamp, InTheMiddleBendsTwoLinksEachSideTowardsTheAnchors) {
  sim::SetChainLength(80);
  const std::int32_t v = -3000000;
  const std::int32_t left = (*sim::yNew)[7];
  const std::int32_t right = (*sim::yNew)[13];
  app::ApplyClamp(10, v);
  EXPECT_TRUE(Held(10, v));
  const long double sl = (static_cast<long double>(v) - left) / 3;
  const long double sr = (static_cast<long double>(v) - right) / 3;
  EXPECT_TRUE(Held(9, v - sim::Round32(sl)));
  EXPECT_TRUE(Held(8, v - sim::Round32(2 * sl)));
  EXPECT_TRUE(Held(11, v - sim::Round32(sr)));
  EXPECT_TRUE(Held(12, v - sim::Round32(2 * sr)));
  EXPECT_TRUE(Untouched(7));
  EXPECT_TRUE(Untouched(13));
  // The older level is never touched.
  for (int i = 8; i <= 12; ++i) EXPECT_EQ((*sim::yOlder)[i], 1000 * i + 4);
}

TEST_F(Clamp, NearTheRightEndRunsFlatToTheOuterNeighbour) {
  sim::SetChainLength(80);
  app::ApplyClamp(78, 42);
  for (int i = 78; i <= 81; ++i) EXPECT_TRUE(Held(i, 42)) << i;
  EXPECT_TRUE(Untouched(82));
  EXPECT_TRUE(Untouched(75));
}

TEST_F(Clamp, LinksBeyondTheChainAreLimitedToItsEnds) {
  struct Case { int length; std::int32_t link; int held; };
  // held: the end link the clamp is moved to; it and the stretch to the outer neighbour are
  // held flat, and nothing outside the buffers or beyond the transitions is written.
  const Case cases[] = {{128, 5000, 128}, {128, 131, 128}, {80, -7, 0},
                        {80, INT32_MIN, 0}, {130, INT32_MAX, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    FillLevels();
    sim::SetChainLength(c.length);
    app::ApplyClamp(c.link, 7);
    EXPECT_TRUE(Held(c.held, 7));
    if (c.held == 0) {
      EXPECT_TRUE(Untouched(-1));
      EXPECT_TRUE(Untouched(3));
    } else {
      EXPECT_TRUE(Held(c.held + 1, 7));
      EXPECT_TRUE(Untouched(c.held - 3));
      if (c.held + 2 <= sim::LastIndex) {
        EXPECT_TRUE(Untouched(c.held + 2));
      }
    }
  }
}

TEST_F(Clamp, ExtremeValuesSaturateInsteadOfOverflowing) {
  sim::SetChainLength(128);
  (*sim::yNew)[47] = INT32_MIN;
  app::ApplyClamp(50, INT32_MAX);
  EXPECT_TRUE(Held(50, INT32_MAX));
  // The slope is (2^32 - 1) / 3 per link; both transition links lie inside the 32-bit range
  // although 2 * slope alone does not.
  EXPECT_TRUE(Held(49, 715827882));
  EXPECT_TRUE(Held(48, -715827883));
}

TEST(ClampAxis, HorizontalMovesMustBeFiveTimesTheVerticalPart) {
  EXPECT_TRUE(app::MoveIsVertical(40, 10));
  EXPECT_FALSE(app::MoveIsVertical(50, 10));
  EXPECT_TRUE(app::MoveIsVertical(-49, -10));
  EXPECT_FALSE(app::MoveIsVertical(1, 0));
  EXPECT_TRUE(app::MoveIsVertical(0, 1));
}

TEST(ArrowKeys, MovesPastTheLeftOrTopEdgeStopAtTheEdge) {
  EXPECT_EQ(app::StepPointer(4, -10), 0);
  EXPECT_EQ(app::StepPointer(10, -10), 0);
  EXPECT_EQ(app::StepPointer(100, -15), 85);
  EXPECT_EQ(app::StepPointer(630, 10), 640);   // the driver's range limits the right side
}

class TrackClampTest : public ::testing::Test {
 protected:
  void Start(const char* script) {
    displaytest::StartScreen("vga", script);
    app::InitAppState();
    display::SetUpViews();
    ui::SetMousePos(300, 200);
    app::ClampX = 300;
    app::ClampY = 200;
    app::LastKey = ' ';   // as experiment mode starts
    // Let the script's move arrive.
    for (int i = 0; i < 30; ++i) ui::PollMouse();
  }
};

TEST_F(TrackClampTest, ADiagonalDragFortyByTenPullsStraightDown) {
  Start("wait 5\nmove 340 210\nwait 60000\n");
  std::int32_t index = 0, value = 0;
  app::TrackClamp(index, value);
  EXPECT_EQ(app::PointerX, 300);
  EXPECT_EQ(app::PointerY, 210);
  EXPECT_EQ(app::ClampX, 300);
  EXPECT_EQ(app::ClampY, 210);
  EXPECT_EQ(index, sim::Round32(display::ScreenToWorldX(300, display::ChainView)));
  EXPECT_EQ((*sim::yNew)[index], value);
}

TEST_F(TrackClampTest, ADragFiftyByTenMovesAlongTheChain) {
  Start("wait 5\nmove 350 210\nwait 60000\n");
  std::int32_t index = 0, value = 0;
  app::TrackClamp(index, value);
  EXPECT_EQ(app::PointerX, 350);
  EXPECT_EQ(app::PointerY, 200);
  int x = 0, y = 0;
  ui::GetMousePos(x, y);
  EXPECT_EQ(y, 200) << "the pointer is put back on the clamp's row";
  EXPECT_EQ(value, sim::Round32(display::ScreenToWorldY(200, display::ChainView)));
}

TEST_F(TrackClampTest, ReapplyGripsWithoutAMoveAndWithoutTheAxisRule) {
  Start("wait 60000\n");
  app::ClampReapply = 1;
  std::int32_t index = 0, value = 0;
  app::TrackClamp(index, value);
  EXPECT_EQ(index, sim::Round32(display::ScreenToWorldX(300, display::ChainView)));
  EXPECT_EQ((*sim::yNew)[index], value);
  EXPECT_NE(value, 0);
}

}  // namespace
