// Coordinate views: the shared conversion rules and the world-coordinate drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/views.h"
#include "display/zoom.h"
#include "display_fixture.h"
#include "platform/graphics.h"
#include "sim/chain.h"

namespace {

using namespace display;
using displaytest::CountColor;
using displaytest::Pixel;

// A view with one pixel per world unit: pixel = x, row = 200 - y (viewport-relative).
CoordView UnitView(int x1 = 100, int y1 = 100) {
  CoordView v;
  InitView(x1, y1, x1 + 200, y1 + 200, 0, 200, 0, 200, 0, 0, 0, 0, "", "", 15, 15, 15, 15, 15, 3,
           "", v);
  return v;
}

TEST(ViewConversion, ChainViewOn640x480) {
  InitColorScheme();
  MaxX = 639;
  MaxY = 479;
  sim::ChainLength = 128;
  FillColorScheme(15);
  InitView(0, 40, MaxX, MaxY - 25, 0.5L, 128.5L, -23000000.0L, 21500000.0L, 0, 0, 0, 0, "", "",
           15, 15, 15, 15, 15, 3, "", ChainView);
  EXPECT_EQ(WorldToScreenX(std::int32_t{1}, ChainView), 2);     // 2.496
  EXPECT_EQ(WorldToScreenX(std::int32_t{128}, ChainView), 637);  // 636.504
  EXPECT_EQ(WorldToScreenX(0.5L, ChainView), 0);
  EXPECT_EQ(WorldToScreenX(128.5L, ChainView), 639);
  EXPECT_EQ(WorldToScreenY(std::int32_t{0}, ChainView), 200);
  EXPECT_EQ(WorldToScreenY(21500000.0L, ChainView), 0);
  EXPECT_EQ(WorldToScreenY(std::int32_t{-23000000}, ChainView), 414);
  // Back from absolute screen pixels: rows are 40 lower than the viewport's.
  EXPECT_NEAR(static_cast<double>(ScreenToWorldY(240, ChainView)), 0.0, 60000.0);
  EXPECT_NEAR(static_cast<double>(ScreenToWorldX(2, ChainView)), 0.9, 0.01);    // 4.496 / 4.99
  EXPECT_NEAR(static_cast<double>(ScreenToWorldX(637, ChainView)), 128.1, 0.01);
}

TEST(ViewConversion, DerivedFieldsOfAnOffsetView) {
  CoordView v;
  InitView(10, 21, 630, 460, 30, 50, -11500000.0L, 10750000.0L, 0, 0, 0, 0, "", "", 15, 15, 15,
           15, 15, 3, "", v);
  EXPECT_EQ(v.MarginX, 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(v.XScale), 31.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(v.XOffset), -930.0);
  EXPECT_EQ(WorldToScreenX(std::int32_t{30}, v), 0);
  EXPECT_EQ(WorldToScreenX(std::int32_t{50}, v), 620);
  EXPECT_EQ(WorldToScreenY(-11500000.0L, v), 439);
  // ScreenToWorldX takes absolute pixels: X1 = 10 is world 30.
  EXPECT_DOUBLE_EQ(static_cast<double>(ScreenToWorldX(10, v)), 30.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(ScreenToWorldX(10 + 31 * 7, v)), 37.0);
}

TEST(ViewConversion, ClampsAtPlusMinus32766ThenRoundsTiesToEven) {
  const CoordView v = UnitView();
  struct Case { long double world; int x; int y; };
  const Case cases[] = {
      {2.5L, 2, 198},          // ties go to the even neighbour: 2.5 -> 2, 197.5 -> 198
      {3.5L, 4, 196},          // 3.5 -> 4, 196.5 -> 196
      {-2.5L, -2, 202},        // -2.5 -> -2, 202.5 -> 202
      {2.4999L, 2, 198},
      {32766.4L, 32766, -32566},
      {32766.6L, 32766, -32567},   // above the bound becomes the bound, not 32767
      {40000.0L, 32766, -32766},
      {1.0e12L, 32766, -32766},
      {-1.0e12L, -32766, 32766},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldToScreenX(c.world, v), c.x) << static_cast<double>(c.world);
    EXPECT_EQ(WorldToScreenY(c.world, v), c.y) << static_cast<double>(c.world);
  }
  EXPECT_EQ(WorldToScreenX(std::int32_t{2147483647}, v), 32766);
  EXPECT_EQ(WorldToScreenY(std::int32_t{-2147483647 - 1}, v), 32766);
}

TEST(ViewConversion, PixelSumsAreLimitedToSixteenBits) {
  EXPECT_EQ(Pixel16(32766 + 10), 32767);
  EXPECT_EQ(Pixel16(-32766 - 10), -32768);
  EXPECT_EQ(Pixel16(-5), -5);
}

TEST(ViewConversion, SetUpViewsFollowsScreenLengthAndZoomRange) {
  InitColorScheme();
  MaxX = 719;
  MaxY = 347;
  sim::ChainLength = 64;
  ZoomFirst = 30;
  ZoomLast = 50;
  SetUpViews();
  EXPECT_EQ(ChainView.X2, 719);
  EXPECT_EQ(ChainView.Y2, 322);
  EXPECT_EQ(ChainView.PointRadius, 3);
  EXPECT_EQ(ChainView.FrameColor, 15);
  EXPECT_EQ(WorldToScreenX(std::int32_t{64}, ChainView), 719 - 6);   // 63.5 * 719 / 64 = 713.38
  EXPECT_EQ(ZoomView.X1, 10);
  EXPECT_EQ(ZoomView.Y1, 21);
  EXPECT_EQ(ZoomView.X2, 709);
  EXPECT_EQ(ZoomView.Y2, 327);
  EXPECT_EQ(WorldToScreenX(std::int32_t{30}, ZoomView), 0);
  EXPECT_EQ(WorldToScreenX(std::int32_t{50}, ZoomView), 699);
  // The fill colour is the background colour at set-up time; the monochrome scheme has 0.
  EXPECT_EQ(ChainView.FillColor, ColorScheme.BackgroundColor);
  InitZoomView(60, 80);
  EXPECT_EQ(WorldToScreenX(std::int32_t{60}, ZoomView), 0);
  EXPECT_EQ(WorldToScreenX(std::int32_t{80}, ZoomView), 699);
}

class ViewDrawing : public displaytest::ScreenTest {};

TEST_F(ViewDrawing, SetUpViewsOnVgaTakesTheBackgroundAtSetUp) {
  InvertColors = 1;
  sim::SetChainLength(80);
  ZoomFirst = 30;
  ZoomLast = 50;
  SetUpViews();
  struct Expect { const CoordView* v; int x1, y1, x2, y2; long double xMin, xMax, yMin, yMax; };
  for (const Expect& e : {Expect{&ChainView, 0, 40, 639, 454, 0.5L, 80.5L, -23000000.0L, 21500000.0L},
                          Expect{&ZoomView, 10, 21, 629, 459, 30.0L, 50.0L, -11500000.0L, 10750000.0L}}) {
    EXPECT_EQ(e.v->X1, e.x1);
    EXPECT_EQ(e.v->Y1, e.y1);
    EXPECT_EQ(e.v->X2, e.x2);
    EXPECT_EQ(e.v->Y2, e.y2);
    EXPECT_EQ(e.v->XMin, e.xMin);
    EXPECT_EQ(e.v->XMax, e.xMax);
    EXPECT_EQ(e.v->YMin, e.yMin);
    EXPECT_EQ(e.v->YMax, e.yMax);
    EXPECT_EQ(e.v->FrameColor, 15);
    EXPECT_EQ(e.v->PointRadius, 3);
    EXPECT_EQ(e.v->FillColor, 0);   // the inverted scheme's background
  }
  // A later change of the scheme does not reach the views until they are set up again.
  InvertColors = 0;
  SetColorScheme();
  EXPECT_EQ(ColorScheme.BackgroundColor, 15);
  EXPECT_EQ(ChainView.FillColor, 0);
  SetUpViews();
  EXPECT_EQ(ChainView.FillColor, 15);
  EXPECT_EQ(ZoomView.FillColor, 15);
}

TEST_F(ViewDrawing, ToggleViewFrameTwiceRestoresTheScreen) {
  SetUpViews();
  ClearView(ChainView);
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetColor(4);
  platform::Line(0, 38, 639, 38);   // something under the frame for the XOR to act on
  const auto before = displaytest::Screen();
  ToggleViewFrame(ChainView);
  const auto framed = displaytest::Screen();
  EXPECT_NE(framed, before);
  // The inner rectangle lies one pixel outside the view, the outer three pixels outside.
  EXPECT_EQ(Pixel(300, 39), 15);
  EXPECT_EQ(Pixel(300, 37), 15);
  EXPECT_EQ(Pixel(300, 38), 4);
  ToggleViewFrame(ChainView);
  EXPECT_EQ(displaytest::Screen(), before);
}

TEST_F(ViewDrawing, ArrowHeadOpensAwayFromTheDirection) {
  const CoordView v = UnitView();
  SelectView(true, v);
  platform::SetColor(12);
  // y2 > y1: the arrow points up the screen; the head lines run down from the tip at row 50.
  ViewArrow(50, 100, 50, 150, 0, 0, v);
  EXPECT_EQ(Pixel(150, 150), 12);              // the tip
  EXPECT_EQ(Pixel(150 + 2, 150 + 4), 12);
  EXPECT_EQ(Pixel(150 - 2, 150 + 4), 12);
  EXPECT_EQ(CountColor(140, 140, 160, 147, 12), 0) << "nothing above the tip";
  // Zero length: d = +1, a head opening upwards; the shift moves the whole arrow.
  ViewArrow(120, 100, 120, 100, 3, -2, v);
  EXPECT_EQ(Pixel(100 + 123 + 2, 100 + 98 - 4), 12);
  EXPECT_EQ(Pixel(100 + 123 - 2, 100 + 98 - 4), 12);
  EXPECT_EQ(CountColor(215, 201, 235, 210, 12), 0) << "nothing below the tip";
  platform::LineSettingsType ls;
  platform::GetLineSettings(ls);
  EXPECT_EQ(ls.thickness, platform::NormWidth);
}

TEST_F(ViewDrawing, DottedLineShiftsUpWhenTheSecondPointIsHigher) {
  const CoordView v = UnitView();
  SelectView(true, v);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  platform::SetColor(9);
  ViewDottedLine(10, 100, 150, 101, 10, v);   // rows 100/99 before the shift
  EXPECT_GT(CountColor(100, 185, 300, 195, 9), 0);
  EXPECT_EQ(CountColor(100, 196, 300, 215, 9), 0);
  platform::SetColor(10);
  ViewDottedLine(10, 101, 150, 100, 10, v);   // y2 <= y1: shifted down
  EXPECT_GT(CountColor(100, 205, 300, 215, 10), 0);
  EXPECT_EQ(CountColor(100, 185, 300, 204, 10), 0);
  platform::LineSettingsType ls;
  platform::GetLineSettings(ls);
  EXPECT_EQ(ls.linestyle, platform::SolidLn);
  EXPECT_EQ(ls.thickness, platform::ThickWidth);
}

TEST_F(ViewDrawing, DottedLineIsDottedAndThin) {
  const CoordView v = UnitView();
  SelectView(true, v);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  platform::SetColor(9);
  ViewDottedLine(10, 100, 150, 100, 0, v);   // row 100 of the view, absolute 200
  EXPECT_EQ(Pixel(110, 200), 9);
  EXPECT_EQ(Pixel(111, 200), 9);
  EXPECT_EQ(Pixel(112, 200), 0);
  EXPECT_EQ(Pixel(113, 200), 0);
  EXPECT_EQ(Pixel(114, 200), 9);
  EXPECT_EQ(CountColor(110, 199, 250, 199, 9) + CountColor(110, 201, 250, 201, 9), 0);
}

TEST_F(ViewDrawing, ShiftsOffAClampedPixelDoNotWrapIntoTheView) {
  const CoordView v = UnitView();
  SelectView(true, v);
  platform::SetColor(12);
  // The tip converts to -32766; with the shift of -100 it must stay far above the view. Had
  // the sum wrapped round to +32670, the shaft would run down through the lower half.
  ViewArrow(50, 0, 50, 2000000000, 0, -100, v);
  EXPECT_EQ(Pixel(150, 150), 12);
  EXPECT_EQ(Pixel(150, 100), 12);
  EXPECT_EQ(CountColor(100, 205, 300, 300, 12), 0);
}

TEST_F(ViewDrawing, CircleAndRectangleInWorldCoordinates) {
  const CoordView v = UnitView();
  SelectView(true, v);
  platform::SetColor(5);
  ViewCircle(40, 160, v);   // centre (140, 140) absolute, radius PointRadius 3
  EXPECT_EQ(Pixel(143, 140), 5);
  EXPECT_EQ(Pixel(137, 140), 5);
  EXPECT_EQ(Pixel(144, 140), 0);
  EXPECT_EQ(Pixel(140, 140), 0);
  ViewRectangle(100, 50, 120, 20, v);
  EXPECT_EQ(Pixel(200, 250), 5);
  EXPECT_EQ(Pixel(220, 280), 5);
  EXPECT_EQ(Pixel(210, 265), 0);
  ViewMoveTo(0, 0, v);
  EXPECT_EQ(platform::GetX(), 0);
  EXPECT_EQ(platform::GetY(), 200);
  ViewLineTo(10, 10, v);
  EXPECT_EQ(platform::GetX(), 10);
  EXPECT_EQ(platform::GetY(), 190);
  EXPECT_EQ(Pixel(105, 295), 5);
}

}  // namespace
