// The picture procedures: steps, the clamp and the drawing of a picture, the zoom view's
// picture, and leaving the zoom view.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/app_state.h"
#include "app/picture.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/views.h"
#include "display/zoom.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

using namespace display;
using app::LeaveZoom;
using app::ShowPicture;
using app::ShowPictureProc;
using app::ShowZoomPicture;
using displaytest::CountColor;
using displaytest::Pixel;

class Pictures : public displaytest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    app::InitAppState();
    app::InitPicture();
    sim::SetChainLength(128);
    SetUpViews();
    SetUpScreenRegions();
    ClearRegion(1);
  }
  // Absolute screen position of link i as drawn in ChainView.
  static int X(int i) { return NewPoints[i].x + ChainView.X1; }
  static void SetLink(int i, std::int32_t v) {
    (*sim::yNew)[i] = v;
    (*sim::yCur)[i] = v;
    (*sim::yOld)[i] = v;
  }
};

TEST_F(Pictures, ShowPictureStepsClampsAndDraws) {
  static int steps = 0;
  steps = 0;
  sim::StepRule = [] { ++steps; };
  ShowPicture(0, 0);
  ShowPicture(-3, 1);   // the clamp holds the flat chain where it is
  EXPECT_EQ(steps, 0);
  app::PickIndex = 10;
  app::PickValue = 5000000;
  ShowPicture(7, 0);
  EXPECT_EQ(steps, 7);
  EXPECT_EQ((*sim::yNew)[10], 0);   // no clamp asked for
  ShowPicture(2, 1);
  EXPECT_EQ(steps, 9);
  EXPECT_EQ((*sim::yNew)[10], 5000000);
  EXPECT_EQ(NewPoints[10].y, WorldToScreenY(std::int32_t{5000000}, ChainView));
}

class ZoomPictures : public Pictures {
 protected:
  void SetUp() override {
    Pictures::SetUp();
    ZoomFirst = 30;
    ZoomLast = 50;
    InitZoomView(30, 50);
  }
  static int ZX(int link) { return WorldToScreenX(std::int32_t{link}, ZoomView) + ZoomView.X1; }
  static int ZY(std::int32_t v) { return WorldToScreenY(v, ZoomView) + ZoomView.Y1; }
};

TEST_F(ZoomPictures, ShowZoomPictureStepsAndRedrawsOnlyTheStretch) {
  static int steps = 0;
  steps = 0;
  sim::StepRule = [] { ++steps; };
  DrawChain();
  ASSERT_EQ(Pixel(X(1), 237), 1);
  ShowZoomPicture(3, 1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ZoomCentre, 40);
  EXPECT_EQ(Pixel(ZX(31), ZY(0) - 3), 1);
  EXPECT_EQ(Pixel(X(1), 237), 1);   // link 1 in the left margin of the chain picture stays
}

TEST_F(ZoomPictures, LeaveZoomRestoresTheNormalPicture) {
  LeaveZoom();   // not zoomed: nothing happens
  EXPECT_EQ(ShowPictureProc, &ShowPicture);
  Zoomed = 1;
  ShowPictureProc = ShowZoomPicture;
  ModeTitle = "\xE2\x96\x88";
  DrawZoom(30, 50);
  LeaveZoom();
  EXPECT_EQ(Zoomed, 0);
  EXPECT_EQ(ShowPictureProc, &ShowPicture);
  EXPECT_EQ(Pixel(200, 20), 2);                    // the mode title box is back
  EXPECT_EQ(CountColor(0, 40, 639, 454, 8), 0);    // the force diagram is gone
  EXPECT_EQ(Pixel(X(64), 237), 1);                 // the chain is drawn
  EXPECT_EQ(Pixel(320, 462), 7);                   // with the frames
}

TEST_F(ZoomPictures, ResetStartValuesLeavesTheZoomViewThroughItsHooks) {
  Zoomed = 1;
  ShowPictureProc = ShowZoomPicture;
  SetLink(64, 8000000);
  sim::ResetStartValues();
  EXPECT_EQ(Zoomed, 0);
  EXPECT_EQ(NewPoints[64].y, 200);
}

}  // namespace
