// Chain drawing: circle and line styles, the material change, erasing by redrawing, the zoom
// view with its force diagram.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/views.h"
#include "display/zoom.h"
#include "display_fixture.h"
#include "platform/graphics.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

using namespace display;
using displaytest::CountColor;
using displaytest::Pixel;

class ChainDrawing : public displaytest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    sim::SetChainLength(128);
    SetUpViews();
    SetUpScreenRegions();
    ClearRegion(1);
  }
  // Absolute screen position of link i as drawn in ChainView.
  static int X(int i) { return NewPoints[i].x + ChainView.X1; }
  static int Y(int i) { return NewPoints[i].y + ChainView.Y1; }
  static void SetLink(int i, std::int32_t v) {
    (*sim::yNew)[i] = v;
    (*sim::yCur)[i] = v;
    (*sim::yOld)[i] = v;
  }
};

TEST_F(ChainDrawing, FlatChainSpansTheScreen) {
  DrawChain();
  EXPECT_EQ(NewPoints[1].x, 2);
  EXPECT_EQ(NewPoints[128].x, 637);
  EXPECT_EQ(NewPoints[1].y, 200);
  EXPECT_EQ(Y(64), 240);
  // Without a material change every link is a radius-3 circle in ChainColor1.
  for (int i : {1, 64, 128}) {
    EXPECT_EQ(Pixel(X(i), 237), 1) << i;
    EXPECT_EQ(Pixel(X(i), 243), 1) << i;
    EXPECT_EQ(Pixel(X(i), 236), 15) << i;
    EXPECT_EQ(Pixel(X(i), 240), 15) << i;
  }
  for (int i = 1; i <= 130; ++i) {
    EXPECT_EQ(OldPoints[i].x, NewPoints[i].x);
    EXPECT_EQ(OldPoints[i].y, NewPoints[i].y);
  }
}

TEST_F(ChainDrawing, MaterialChangeInCircleStyle) {
  sim::SetMaterialDeviation(sim::Deviation::I);
  ASSERT_EQ(sim::MaterialIndex, 40);
  // Alternate heights keep neighbouring circles apart, so each one can be measured alone.
  for (int i = 1; i <= 128; ++i) SetLink(i, i % 2 == 0 ? 8000000 : -8000000);
  DrawChain();
  struct Case { int link, radius, color; };
  for (const Case c : {Case{39, 3, 1}, Case{40, 3, 1}, Case{41, 2, 2}, Case{42, 2, 2},
                       Case{128, 2, 2}}) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(Pixel(X(c.link) + c.radius, Y(c.link)), c.color);
    EXPECT_EQ(Pixel(X(c.link) - c.radius, Y(c.link)), c.color);
    EXPECT_EQ(Pixel(X(c.link), Y(c.link) - c.radius), c.color);
    EXPECT_EQ(Pixel(X(c.link) + c.radius + 1, Y(c.link)), 15);
    EXPECT_EQ(Pixel(X(c.link), Y(c.link) - c.radius - 1), 15);
    EXPECT_EQ(Pixel(X(c.link), Y(c.link)), 15);
  }
}

TEST_F(ChainDrawing, MaterialChangeInLineStyle) {
  sim::SetMaterialDeviation(sim::Deviation::I);
  DrawChainProc = DrawChainLine;
  SetLink(41, 10000000);   // a steep segment 40-41 and back down to 42
  DrawChain();
  const int midRow = (Y(40) + Y(41)) / 2;
  int c1 = 0, c2 = 0;
  for (int x = X(40); x <= X(41); ++x) {
    c1 += Pixel(x, midRow) == 1;
    c2 += Pixel(x, midRow) == 2;
  }
  EXPECT_EQ(c1, 0);
  EXPECT_GT(c2, 0);
  EXPECT_EQ(Pixel((X(38) + X(39)) / 2, 240), 1);   // first material
  EXPECT_EQ(Pixel((X(43) + X(44)) / 2, 240), 2);   // second material
  EXPECT_EQ(Pixel(X(128), 240), 2);
  // Without the change the whole polyline is ChainColor1.
  sim::SetMaterialDeviation(sim::Deviation::None);
  DrawChain();
  EXPECT_EQ(Pixel((X(43) + X(44)) / 2, 240), 1);
  EXPECT_EQ(CountColor(0, 40, 639, 454, 2), 0);
}

TEST_F(ChainDrawing, CirclesEraseAndDrawLinkByLink) {
  ClearChainView();
  std::fill(std::begin(OldPoints), std::end(OldPoints), ScreenPoint{-100, -100});
  std::fill(std::begin(NewPoints), std::end(NewPoints), ScreenPoint{-100, -100});
  // Link 2 was drawn where link 1 is now, link 1 where link 2 is now. Link 2's erase comes
  // after link 1's new circle and wipes it; link 1's erase comes before link 2's new circle.
  NewPoints[1] = {100, 100};
  OldPoints[2] = {100, 100};
  NewPoints[2] = {200, 100};
  OldPoints[1] = {200, 100};
  SelectView(true, ChainView);
  DrawChainCircles();
  EXPECT_EQ(CountColor(90, 130, 110, 150, 1), 0);
  EXPECT_EQ(Pixel(203, 140), 1);
  EXPECT_EQ(Pixel(197, 140), 1);
  EXPECT_EQ(Pixel(200, 137), 1);
}

// The stale-pixel check: after erase-and-redraw, every chain-coloured pixel must belong to
// the new picture (some of the new picture may be lost where neighbouring circles overlap).
void ExpectOnlyNewPicture(void (*style)()) {
  DrawChainProc = style;
  sim::AddBell(64);
  DrawChain();
  const auto first = displaytest::Screen();
  sim::SelectStepRule(1);
  for (int k = 0; k < 40; ++k) sim::StepRule();
  DrawChain();
  const auto redrawn = displaytest::Screen();
  // The new picture alone: a cleared view and old points far outside it.
  ClearChainView();
  std::fill(std::begin(OldPoints), std::end(OldPoints), ScreenPoint{-1000, -1000});
  DrawChain();
  const auto alone = displaytest::Screen();
  int stale = 0, oldOnly = 0, kept = 0;
  for (int y = 40; y <= 454; ++y) {
    for (int x = 0; x <= 639; ++x) {
      const std::size_t p = static_cast<std::size_t>(y) * 640 + x;
      if (redrawn[p] != 15 && redrawn[p] != alone[p]) ++stale;
      if (first[p] != 15 && alone[p] == 15) ++oldOnly;
      if (redrawn[p] != 15) ++kept;
    }
  }
  EXPECT_GT(oldOnly, 100) << "the chain must have moved for the check to mean anything";
  EXPECT_GT(kept, 500);
  EXPECT_EQ(stale, 0);
}

TEST_F(ChainDrawing, ErasingLeavesNoStalePixelsWithCircles) { ExpectOnlyNewPicture(DrawChainCircles); }
TEST_F(ChainDrawing, ErasingLeavesNoStalePixelsWithTheLine) { ExpectOnlyNewPicture(DrawChainLine); }

TEST_F(ChainDrawing, RedrawChainClearsTheView) {
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetColor(4);
  platform::Line(0, 100, 639, 100);
  RedrawChain();
  EXPECT_EQ(CountColor(0, 100, 639, 100, 4), 0);
  EXPECT_GT(CountColor(0, 236, 639, 244, 1), 300);
}

class ZoomDrawing : public ChainDrawing {
 protected:
  void SetUp() override {
    ChainDrawing::SetUp();
    ZoomFirst = 30;
    ZoomLast = 50;
    InitZoomView(30, 50);
  }
  static int ZX(int link) { return WorldToScreenX(std::int32_t{link}, ZoomView) + ZoomView.X1; }
  static int ZY(std::int32_t v) { return WorldToScreenY(v, ZoomView) + ZoomView.Y1; }
};

TEST_F(ZoomDrawing, ForceDiagramCornerAndFirstLinkWithoutCircle) {
  DrawZoom(30, 50);
  EXPECT_EQ(ZoomCentre, 40);
  // Bottom-right corner of the box, absolute: px(36) + 20 in the view, 10 above its bottom.
  const int x0 = WorldToScreenX(std::int32_t{36}, ZoomView) + 20 + ZoomView.X1;
  const int y0 = ZoomView.Y2 - 10;
  ASSERT_EQ(x0, 10 + 186 + 20);
  ASSERT_EQ(y0, 449);
  EXPECT_EQ(Pixel(x0, y0), 7);
  EXPECT_EQ(Pixel(x0 - 100, y0), 7);
  EXPECT_EQ(Pixel(x0 - 100, y0 - 200), 7);
  EXPECT_EQ(Pixel(x0 - 50, y0 - 1), 8);   // the filled box
  EXPECT_EQ(Pixel(x0 - 50, y0 + 1), 15);
  EXPECT_GT(CountColor(x0 - 80, y0 - 180, x0 - 25, y0 - 173, 15), 10);   // "dF => a"
  // Flat chain: the three arrows are heads only, on the zero line at x0-71, x0-69, x0-30.
  EXPECT_EQ(Pixel(x0 - 30, y0 - 100), 11);
  EXPECT_EQ(Pixel(x0 - 32, y0 - 104), 11);
  EXPECT_EQ(Pixel(x0 - 28, y0 - 104), 11);
  EXPECT_EQ(Pixel(x0 - 72, y0 - 100), 12);
  EXPECT_EQ(Pixel(x0 - 68, y0 - 100), 10);
  // The chain: circles around links 31..50, none around link 30 at the view's left edge.
  const int row = ZY(0);
  EXPECT_EQ(Pixel(ZX(31), row - 3), 1);
  EXPECT_EQ(Pixel(ZX(50), row + 3), 1);
  EXPECT_EQ(Pixel(ZX(30), row - 3), 15);
  EXPECT_EQ(Pixel(ZX(30), row + 3), 15);
  EXPECT_EQ(Pixel(ZX(30), row), 1);   // the line starts there
}

TEST_F(ZoomDrawing, PullArrowsFollowTheNeighbours) {
  SetLink(39, 1000000);   // left neighbour above the middle link: pull up, sum up
  DrawZoom(30, 50);
  const int x0 = WorldToScreenX(std::int32_t{36}, ZoomView) + 20 + ZoomView.X1;
  const int y0 = ZoomView.Y2 - 10;
  const int len = WorldToScreenY(std::int32_t{0}, ZoomView) -
                  WorldToScreenY(std::int32_t{2000000}, ZoomView);
  ASSERT_GT(len, 30);
  EXPECT_EQ(Pixel(x0 - 30, y0 - 100 - len / 2), 11);   // sum: 2 * (1e6 - 0 + 0)
  EXPECT_EQ(Pixel(x0 - 30, y0 - 100 + len / 2), 8);
  EXPECT_EQ(Pixel(x0 - 72, y0 - 100 - len / 2), 12);   // left pull, one pixel left of x0-70
  EXPECT_NE(Pixel(x0 - 66, y0 - 100 - len / 2), 10);   // right pull: zero
  // The neighbour arrow at the chain: from link 40 up to the height of link 39, one pixel left.
  EXPECT_EQ(Pixel(ZX(40) - 1, (ZY(0) + ZY(1000000)) / 2), 12);
}

TEST_F(ZoomDrawing, ForceDiagramGeometry) {
  SetLink(40, 1000000);   // the middle link above its neighbours: both pulls and the sum down
  DrawZoom(30, 50);
  const int x0 = WorldToScreenX(std::int32_t{36}, ZoomView) + 20 + ZoomView.X1;
  const int y0 = ZoomView.Y2 - 10;
  // Bar3D with depth 8: the back edge 8 to the right, the top face 6 up.
  EXPECT_EQ(Pixel(x0 + 8, y0 - 50), 7);
  EXPECT_EQ(Pixel(x0 + 9, y0 - 50), 15);
  EXPECT_EQ(Pixel(x0 - 50, y0 - 206), 7);
  EXPECT_EQ(Pixel(x0 - 50, y0 - 207), 15);
  // The label lies in the 8 rows from y0 - 180, starting at x0 - 80.
  EXPECT_GT(CountColor(x0 - 80, y0 - 180, x0 - 25, y0 - 173, 15), 10);
  EXPECT_EQ(CountColor(x0 - 99, y0 - 195, x0 - 1, y0 - 181, 15), 0);
  EXPECT_EQ(CountColor(x0 - 99, y0 - 172, x0 - 1, y0 - 150, 15), 0);
  EXPECT_EQ(CountColor(x0 - 99, y0 - 180, x0 - 81, y0 - 173, 15), 0);
  // The zero line runs from x0 - 90 to x0 - 10.
  EXPECT_EQ(Pixel(x0 - 90, y0 - 100), 15);
  EXPECT_EQ(Pixel(x0 - 91, y0 - 100), 8);
  EXPECT_EQ(Pixel(x0 - 10, y0 - 100), 15);
  EXPECT_EQ(Pixel(x0 - 9, y0 - 100), 8);
  // Pulls of 2 * (0 - 1e6) each, drawn down from the zero line; the sum twice as long.
  const int len = WorldToScreenY(std::int32_t{-2000000}, ZoomView) -
                  WorldToScreenY(std::int32_t{0}, ZoomView);
  const int sum = WorldToScreenY(std::int32_t{-4000000}, ZoomView) -
                  WorldToScreenY(std::int32_t{0}, ZoomView);
  ASSERT_GT(len, 20);
  EXPECT_EQ(Pixel(x0 - 72, y0 - 100 + len / 2), 12);
  EXPECT_EQ(Pixel(x0 - 68, y0 - 100 + len / 2), 10);
  EXPECT_EQ(Pixel(x0 - 30, y0 - 100 + sum - 1), 11);
  EXPECT_EQ(Pixel(x0 - 30, y0 - 100 + sum + 2), 8);
  EXPECT_EQ(Pixel(x0 - 30, y0 - 103), 8) << "nothing above the zero line";
  // Heads of arrows pointing down: lines up from the tip, 2 to each side.
  EXPECT_EQ(Pixel(x0 - 32, y0 - 100 + sum - 4), 11);
  EXPECT_EQ(Pixel(x0 - 28, y0 - 100 + sum - 4), 11);
  // Guide lines from the box corners to P = (px(40), py(1e6)) +- 1, under the chain: sampled
  // a quarter of the way from the box, one row either way.
  const int px = ZX(40);
  const int py = ZY(1000000);
  struct Guide { int fromX, fromY, toX, toY; };
  for (const Guide g : {Guide{x0 - 100, y0 - 200, px - 1, py - 1}, Guide{x0, y0 - 200, px + 1, py - 1},
                        Guide{x0, y0, px + 1, py + 1}}) {
    SCOPED_TRACE(g.fromY);
    const int x = g.fromX + (g.toX - g.fromX) / 4;
    const int y = g.fromY + (g.toY - g.fromY) / 4;
    EXPECT_GT(CountColor(x, y - 1, x, y + 1, 7) + CountColor(x - 1, y, x + 1, y, 7), 0);
  }
  // At the chain: the left neighbour's arrow one pixel left of link 40, the right one's one
  // pixel right, both down from link 40 to the neighbours' height.
  const int mid = (ZY(0) + ZY(1000000)) / 2;
  EXPECT_EQ(Pixel(px - 2, mid), 12);
  EXPECT_EQ(Pixel(px + 2, mid), 10);
  EXPECT_NE(Pixel(px - 3, mid), 12);
  EXPECT_NE(Pixel(px + 3, mid), 10);
}

}  // namespace
