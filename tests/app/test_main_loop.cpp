// Commands of the main loop that the scripts cannot see directly: the material marks, the
// zoom stretch near the ends, the step count of the steps menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "app/choose_steps.h"
#include "app/main_loop.h"
#include "app/menu_tree.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "app/zoom_entry.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/views.h"
#include "display/zoom.h"
#include "sim/chain.h"

namespace {

// A value within 0.001 of a level ticks it, so 0.0305 still counts as 0.03 and gives 3. 0.045,
// halfway between 0.03 and 0.06, matches nothing and gives 0, no tick.
TEST(MaterialMarks, CouplingWithinAThousandthTicksItsLevel) {
  EXPECT_EQ(app::CouplingMark(0.015f), 2);
  EXPECT_EQ(app::CouplingMark(0.03f), 3);
  EXPECT_EQ(app::CouplingMark(0.0305f), 3);
  EXPECT_EQ(app::CouplingMark(0.06f), 4);
  EXPECT_EQ(app::CouplingMark(0.045f), 0);
  EXPECT_EQ(app::DeviationMark(2), 7);
  EXPECT_EQ(app::DeviationMark(3), 8);
  EXPECT_EQ(app::DeviationMark(1), 9);
  EXPECT_EQ(app::DeviationMark(0), 0);
}

// The stretch starts ten links before the picked one, held between 0 and length - 20. With 128
// links, 118 gives 108, and 128 gives 108 too instead of 118. A chain of 10 is shorter than the
// stretch, and there the lower bound 0 wins.
TEST(ZoomStretch, StaysInsideTheChainNearItsEnds) {
  sim::ResetForTests();
  struct Case { int length; int picked; int first; };
  const Case cases[] = {{128, 40, 30}, {128, 11, 1}, {128, 10, 0}, {128, 3, 0},   {128, 0, 0},
                        {128, 117, 107}, {128, 118, 108}, {128, 128, 108}, {80, 75, 60},
                        {64, 60, 44}, {10, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.picked);
    // ZoomStartFor takes only the picked link and works with the chain's current length, so the
    // length has to be set first.
    sim::SetChainLength(c.length);
    EXPECT_EQ(app::ZoomStartFor(c.picked), c.first);
  }
}

class ZoomEntry : public ::testing::Test {
 protected:
  void Start(const char* script) {
    displaytest::StartScreen("vga", script);
    app::InitAppState();
    app::InitPicture();
    sim::SetChainLength(128);
    display::SetUpViews();
    // The pointer starts far from where the scripts move it, so a pick can't come from the
    // starting position.
    ui::SetMousePos(400, 240);
  }
};

TEST_F(ZoomEntry, AClickNearTheLeftEndZoomsOnTheFirstTwentyOneLinks) {
  // Link 3 lies at x 12.5 of the 640-pixel chain view.
  Start("wait 20\nmove 13 240\nwait 20\nclick 13 240\nwait 60000\n");
  app::EnterZoom();
  EXPECT_EQ(display::Zoomed, 1);
  EXPECT_EQ(app::PickIndex, 3);
  EXPECT_EQ(display::ZoomFirst, 0);
  EXPECT_EQ(display::ZoomLast, 20);
  EXPECT_EQ(app::ShowPictureProc, &app::ShowZoomPicture);
}

TEST_F(ZoomEntry, EscLeavesTheZoomOff) {
  Start("wait 20\nmove 200 240\nwait 20\nkey esc\nwait 60000\n");
  app::EnterZoom();
  EXPECT_EQ(display::Zoomed, 0);
  // The pointer stood near link 40, which would have given a start near 30; 50 shows that the pick
  // was dropped.
  EXPECT_EQ(display::ZoomFirst, 50);
  EXPECT_EQ(app::ShowPictureProc, &app::ShowPicture);
}

TEST_F(ZoomEntry, ConfirmingAtLinkFortyShowsThirtyToFifty) {
  Start("wait 20\nmove 197 240\nwait 20\nkey return\nwait 60000\n");
  app::EnterZoom();
  // At 5 pixels a link, link 40 is centred on x 197.5, and 40 - 10 gives the start 30.
  EXPECT_EQ(app::PickIndex, 40);
  EXPECT_EQ(display::ZoomFirst, 30);
  EXPECT_EQ(display::ZoomLast, 50);
  EXPECT_EQ(display::ZoomView.XMin, 30);
  EXPECT_EQ(display::ZoomView.XMax, 50);
}

TEST_F(ZoomEntry, TheModeTitleStaysOffTheZoomViewUntilItIsLeft) {
  Start("wait 20\nmove 197 240\nwait 20\nkey return\nwait 60000\n");
  app::EnterZoom();
  const std::vector<std::uint8_t> zoomed = displaytest::Screen();
  // The mode changes while the zoom view is up, and the whole screen must stay pixel for pixel the
  // same.
  app::SelectCalcMode(2);   // as the "-" key does while zoomed
  EXPECT_EQ(displaytest::Screen(), zoomed);
  app::LeaveZoom();
  app::SelectCalcMode(1);
  EXPECT_EQ(displaytest::Pixel(200, 20), 2);   // the title box, once the zoom view is gone
}

TEST(StepsMenu, EscKeepsTheCountAndAChoiceSetsIt) {
  displaytest::StartScreen("vga", "wait 30\nkey esc\nwait 60000\n");
  app::InitRunControl();
  app::BuildMenuTree();
  app::StepsPerPicture = 20;
  app::ChooseSteps();
  EXPECT_EQ(app::StepsPerPicture, 20);
  EXPECT_EQ(app::StepsMenu.Marks[1], 6);

  // Down twice from the first entry, then Return: the third value, 5.
  displaytest::StartScreen("vga", "wait 30\nkey down\nwait 10\nkey down\nwait 10\nkey return\nwait 60000\n");
  // The count is still 20 from the first half, so the 5 below can only come from the choice.
  app::BuildMenuTree();
  app::ChooseSteps();
  EXPECT_EQ(app::StepsPerPicture, 5);
}

}  // namespace
