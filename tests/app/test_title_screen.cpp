// The title screen: block positions on the three screen sizes, and when the animation stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "app/title_screen.h"
#include "display/display_fixture.h"
#include "platform/services.h"

namespace {

void ExpectBlock(const app::TitleBlock& b, int x1, int y1, int x2, int y2, int depth) {
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
  EXPECT_EQ(b.x2, x2);
  EXPECT_EQ(b.y2, y2);
  EXPECT_EQ(b.depth, depth);
}

// The arguments are the largest coordinates, not the sizes: 639 and 349 for 640 x 350. The right
// and bottom edges of the side block lie 20 pixels inside them, as 619 and 329 show.
TEST(TitleLayout, BlocksFollowTheScreenSize) {
  {
    // Here 349 / 4 = 87.25, / 2.3 = 151.74, / 1.3 = 268.46, each rounded to the nearest pixel.
    SCOPED_TRACE("640 x 350");
    const app::TitleLayout l = app::ComputeTitleLayout(639, 349);
    ExpectBlock(l.pillar, 1, 87, 31, 319, 20);
    ExpectBlock(l.name, 28, 152, 368, 273, 30);
    ExpectBlock(l.base, 86, 268, 278, 329, 40);
    ExpectBlock(l.side, 408, 87, 619, 329, 20);
    EXPECT_EQ(l.stripX1, 50);
    EXPECT_EQ(l.stripY1, 1);
    EXPECT_EQ(l.stripX2, 489);
    EXPECT_EQ(l.stripY2, 57);
  }
  {
    // 479 / 4 = 119.75, / 2.3 = 208.26, / 1.3 = 368.46; 639 / 2.3 = 277.83; 479 div 4 = 119.
    SCOPED_TRACE("640 x 480");
    const app::TitleLayout l = app::ComputeTitleLayout(639, 479);
    ExpectBlock(l.pillar, 1, 120, 31, 449, 20);
    ExpectBlock(l.name, 28, 208, 368, 373, 30);
    ExpectBlock(l.base, 86, 368, 278, 459, 40);
    // The side block begins at 119 but the pillar at 120: one takes the whole-number quotient of
    // 479 by 4, the other rounds 119.75.
    ExpectBlock(l.side, 408, 119, 619, 459, 20);
    EXPECT_EQ(l.stripX2, 489);
    EXPECT_EQ(l.stripY2, 90);
  }
  {
    // 347 / 4 = 86.75, / 2.3 = 150.87, / 1.3 = 266.92; 719 / 2.3 = 312.61; 347 div 4 = 86.
    SCOPED_TRACE("720 x 348");
    const app::TitleLayout l = app::ComputeTitleLayout(719, 347);
    ExpectBlock(l.pillar, 1, 87, 31, 317, 20);
    ExpectBlock(l.name, 28, 151, 403, 272, 30);
    ExpectBlock(l.base, 86, 267, 313, 327, 40);
    ExpectBlock(l.side, 443, 86, 699, 327, 20);
    EXPECT_EQ(l.stripX2, 569);
    EXPECT_EQ(l.stripY2, 57);
  }
}

// Runs the title screen with a script; returns the virtual milliseconds it took.
std::uint64_t RunTitle(std::string_view script) {
  displaytest::StartScreen("vga", script);
  app::InitTitleScreen();
  // Read after the screen is set up, so that only the time spent in TitleScreen counts.
  const std::uint64_t start = platform::Milliseconds();
  app::TitleScreen();
  return platform::Milliseconds() - start;
}

TEST(TitleAnimation, EndsByItselfAfterSixteenCyclesAndClearsTheScreen) {
  const std::uint64_t ms = RunTitle("wait 60000\n");
  EXPECT_EQ(app::TitleCycles, 16);
  // Four pauses of 10 ms and four of 50 ms a cycle.
  EXPECT_GE(ms, 16u * 240u);
  // 16 cycles of 240 ms make 3840 ms; up to one second more is allowed for everything outside the
  // pauses.
  EXPECT_LT(ms, 16u * 240u + 1000u);
  EXPECT_EQ(displaytest::CountColor(0, 0, 639, 479, 0), 640 * 480);
}

// Both buttons go down at 500 ms, within the third cycle, and are never released. Every later
// check finds the two together, so the animation runs its full 16 cycles.
TEST(TitleAnimation, BothButtonsTogetherDoNotEndIt) {
  RunTitle("wait 500\npress left\npress right\nwait 60000\n");
  EXPECT_EQ(app::TitleCycles, 16);
}

TEST(TitleAnimation, OneButtonAloneOrAKeyEndsItEarly) {
  for (const char* script : {"wait 1000\npress left\nwait 60000\n",
                             "wait 1000\npress right\nwait 60000\n",
                             "wait 1000\ntype x\nwait 60000\n"}) {
    SCOPED_TRACE(script);
    const std::uint64_t ms = RunTitle(script);
    // The press comes during cycle 5 (1000 / 240) and is seen at that cycle's end.
    EXPECT_EQ(app::TitleCycles, 5);
    // Cycle 5 lasts from about 960 to 1200 ms, which leaves some 100 ms to spare.
    EXPECT_LT(ms, 1300u);
  }
  // Refers to the last script of the list, the only one with a key, so that one has to stay last.
  EXPECT_TRUE(platform::KeyPressed()) << "the key that ended it is left for the start-up";
}

}  // namespace
