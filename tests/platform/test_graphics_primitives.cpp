// Lines, XOR, rectangles, polylines, circles, bars, 3-D bars, flood fill and hostile inputs.
#include <climits>
#include <vector>

#include "platform/graphics.h"
#include "test_graphics_fixture.h"

using namespace platform;
using gfxtest::At;
using gfxtest::Count;
using gfxtest::CountIn;
using gfxtest::GraphicsTest;
using gfxtest::Snapshot;

namespace {

TEST_F(GraphicsTest, LinesClipAtBothInclusiveEdges) {
  SetViewPort(100, 100, 109, 109, true);
  SetColor(4);
  Line(-50, 0, 50, 0);     // across the top row
  Line(9, -50, 9, 50);     // down the last column
  EXPECT_EQ(CountIn(100, 100, 109, 100, 4), 10);
  EXPECT_EQ(CountIn(109, 100, 109, 109, 4), 10);
  EXPECT_EQ(Count(4), 19);
  // A steep diagonal through the whole viewport keeps its pixels inside.
  Line(-1000, -1000, 1000, 1000);
  EXPECT_EQ(At(100, 100), 4);
  EXPECT_EQ(At(105, 105), 4);
  EXPECT_EQ(At(110, 110), 0);
  EXPECT_EQ(At(99, 99), 0);
}

TEST_F(GraphicsTest, ClippedLineKeepsItsPixels) {
  // The visible part of a long line is the same as that part of the unclipped line.
  SetColor(2);
  Line(-301, 7, 500, 200);
  const auto full = Snapshot();
  ClearDevice();
  SetViewPort(50, 0, 120, 479, true);
  Line(-351, 7, 450, 200);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int want = (x >= 50 && x <= 120) ? full[static_cast<std::size_t>(y) * 640 + x] : 0;
      ASSERT_EQ(At(x, y), want) << x << "," << y;
    }
}

TEST_F(GraphicsTest, LineEndsAndDiagonals) {
  SetColor(1);
  Line(10, 10, 20, 15);
  EXPECT_EQ(At(10, 10), 1);
  EXPECT_EQ(At(20, 15), 1);
  EXPECT_EQ(Count(1), 11) << "one pixel per column";
  Line(30, 30, 30, 30);
  EXPECT_EQ(At(30, 30), 1) << "a zero-length line is a point";
  Line(50, 60, 40, 40);
  EXPECT_EQ(CountIn(40, 40, 50, 60, 1), 21) << "one pixel per row";
}

TEST_F(GraphicsTest, DottedAndUserPatternsRunAlongTheLine) {
  SetColor(3);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 0, 15, 0);
  EXPECT_EQ(Count(3), 8);
  EXPECT_EQ(At(0, 0), 3);
  EXPECT_EQ(At(1, 0), 3);
  EXPECT_EQ(At(2, 0), 0);
  SetLineStyle(UserBitLn, 0x8001, NormWidth);
  Line(0, 5, 0, 20);   // vertical: the pattern runs down the line
  EXPECT_EQ(At(0, 5), 3);
  EXPECT_EQ(At(0, 6), 0);
  EXPECT_EQ(At(0, 20), 3);
  LineSettingsType ls{};
  GetLineSettings(ls);
  EXPECT_EQ(ls.upattern, 0x8001u);
}

TEST_F(GraphicsTest, ThickLinesAreThreeParallelLines) {
  SetColor(5);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 10, 30, 14);   // mostly horizontal: offset in y
  EXPECT_EQ(At(10, 9), 5);
  EXPECT_EQ(At(10, 11), 5);
  EXPECT_EQ(At(9, 10), 0);
  EXPECT_EQ(Count(5), 3 * 21);
  Line(100, 100, 102, 120);   // mostly vertical: offset in x
  EXPECT_EQ(At(99, 100), 5);
  EXPECT_EQ(At(101, 100), 5);
  EXPECT_EQ(At(100, 99), 0);
}

// Every XOR primitive drawn twice leaves the screen as it was, also where its parts meet.
TEST_F(GraphicsTest, XorTwiceRestoresTheScreen) {
  SetFillStyle(InterleaveFill, 6);
  Bar(0, 0, 300, 300);   // a busy background
  const auto before = Snapshot();
  const PointType closed[] = {{10, 10}, {100, 10}, {100, 80}, {10, 80}, {10, 10}};
  const PointType zigzag[] = {{150, 150}, {160, 140}, {170, 150}, {160, 140}, {150, 160}, {150, 150}};
  struct Case {
    const char* what;
    int thickness;
    void (*draw)(const PointType*, const PointType*);
  };
  const Case cases[] = {
      {"line", NormWidth, [](const PointType*, const PointType*) { Line(5, 5, 250, 77); }},
      {"thick line", ThickWidth, [](const PointType*, const PointType*) { Line(5, 5, 60, 250); }},
      {"rectangle", NormWidth, [](const PointType*, const PointType*) { Rectangle(20, 20, 120, 90); }},
      {"thick rectangle", ThickWidth, [](const PointType*, const PointType*) { Rectangle(20, 20, 120, 90); }},
      {"flat rectangle", NormWidth, [](const PointType*, const PointType*) { Rectangle(30, 40, 90, 40); }},
      {"closed polyline", NormWidth, [](const PointType* c, const PointType*) { DrawPoly(5, c); }},
      {"thick polyline", ThickWidth, [](const PointType* c, const PointType*) { DrawPoly(5, c); }},
      {"retracing polyline", ThickWidth, [](const PointType*, const PointType* z) { DrawPoly(6, z); }},
      {"line to", NormWidth, [](const PointType*, const PointType*) {
         MoveTo(40, 40);
         LineTo(80, 45);
         LineRel(-30, 30);
       }},
  };
  SetWriteMode(XORPut);
  SetColor(9);
  for (const Case& c : cases) {
    SetLineStyle(SolidLn, 0, c.thickness);
    c.draw(closed, zigzag);
    EXPECT_NE(Snapshot(), before) << c.what << " drew nothing";
    c.draw(closed, zigzag);
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
  // A closed polyline toggles its shared corner once: the corner is drawn, not a hole.
  SetLineStyle(SolidLn, 0, NormWidth);
  ClearDevice();
  DrawPoly(5, closed);
  EXPECT_EQ(At(10, 10), 9);
  EXPECT_EQ(At(100, 80), 9);
  Rectangle(200, 200, 210, 210);
  EXPECT_EQ(At(200, 200), 9);
  EXPECT_EQ(At(210, 210), 9);
}

TEST_F(GraphicsTest, CircleIsSymmetricAndClipped) {
  SetColor(7);
  Circle(100, 100, 0);
  EXPECT_EQ(Count(7), 1);
  EXPECT_EQ(At(100, 100), 7);
  Circle(200, 200, 3);
  EXPECT_EQ(At(203, 200), 7);
  EXPECT_EQ(At(197, 200), 7);
  EXPECT_EQ(At(200, 203), 7);
  EXPECT_EQ(At(200, 197), 7);
  EXPECT_EQ(At(200, 200), 0) << "an outline only";
  ClearDevice();
  SetViewPort(0, 0, 10, 10, true);
  Circle(0, 0, 5);
  EXPECT_EQ(At(5, 0), 7);
  EXPECT_EQ(At(0, 5), 7);
  EXPECT_EQ(CountIn(0, 0, 10, 10, 7), Count(7));
  // A circle wider than the viewport on both sides draws only its visible rim.
  Circle(5, 300, 295);
  EXPECT_EQ(At(5, 5), 7);
  // Circles ignore the write mode.
  SetViewPort(0, 0, 639, 479, true);
  SetWriteMode(XORPut);
  Circle(300, 300, 4);
  Circle(300, 300, 4);
  EXPECT_EQ(At(304, 300), 7);
  Circle(300, 300, -5);   // negative radius: nothing
}

struct AspectCase {
  const char* adapter;
  int r, ry;
};
class GraphicsCircleAspect : public ::testing::TestWithParam<AspectCase> {
  void TearDown() override {
    ::unsetenv("ORVANTE_ADAPTER");
    ResetGraphicsForTests();
  }
};

// The vertical radius makes circles round on a 4:3 screen.
TEST_P(GraphicsCircleAspect, VerticalRadiusFollowsTheAdapter) {
  const AspectCase& c = GetParam();
  gfxtest::StartGraphics(c.adapter);
  SetColor(1);
  Circle(200, 150, c.r);
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < FrameHeight(); ++y)
    for (int x = 0; x < FrameWidth(); ++x)
      if (At(x, y) == 1) {
        if (top < 0) top = y;
        bottom = y;
        if (left < 0 || x < left) left = x;
        if (x > right) right = x;
      }
  EXPECT_EQ(150 - top, c.ry);
  EXPECT_EQ(bottom - 150, c.ry);
  EXPECT_EQ(200 - left, c.r);
  EXPECT_EQ(right - 200, c.r);
}

INSTANTIATE_TEST_SUITE_P(Graphics, GraphicsCircleAspect,
                         ::testing::Values(AspectCase{"vga", 3, 3}, AspectCase{"vga", 100, 100},
                                           AspectCase{"ega", 3, 2}, AspectCase{"ega", 100, 73},
                                           AspectCase{"ega", 1, 1}, AspectCase{"herc", 3, 2},
                                           AspectCase{"herc", 100, 64}, AspectCase{"herc", 1, 1}));

TEST_F(GraphicsTest, BarFillsInclusiveCornersInAnyOrder) {
  SetFillStyle(SolidFill, 12);
  Bar(20, 30, 10, 25);
  EXPECT_EQ(CountIn(10, 25, 20, 30, 12), 11 * 6);
  EXPECT_EQ(Count(12), 11 * 6);
  SetFillStyle(EmptyFill, 12);
  Bar(10, 25, 20, 30);
  EXPECT_EQ(Count(12), 0);
}

TEST_F(GraphicsTest, DotPatternsAreSparseAndAligned) {
  SetFillStyle(WideDotFill, 3);
  Bar(0, 0, 63, 63);
  const int wide = Count(3);
  SetFillStyle(CloseDotFill, 4);
  Bar(0, 0, 63, 63);
  const int close = Count(4);
  EXPECT_GT(wide, 0);
  EXPECT_GT(close, wide);
  EXPECT_LT(close, 64 * 64 / 4);
  // Aligned to the screen: a bar starting one pixel over shows the same pixels there.
  const auto whole = Snapshot();
  ClearDevice();
  Bar(1, 1, 63, 63);
  EXPECT_EQ(At(8, 2), whole[2 * 640 + 8]);
  EXPECT_EQ(At(10, 2), whole[2 * 640 + 10]);
}

// The seeds where the title screen flood-fills the faces of a 3-D bar lie inside them.
TEST_F(GraphicsTest, Bar3DFacesHoldTheFillSeeds) {
  const int x1 = 86, y1 = 268, x2 = 278, y2 = 329, depth = 40;
  SetFillStyle(SolidFill, 1);
  SetColor(15);
  Bar3D(x1, y1, x2, y2, depth, true);
  EXPECT_EQ(At(x1, y1), 15);
  EXPECT_EQ(At(x2, y2), 15);
  EXPECT_EQ(At(x1 + 10, y1 + 10), 1) << "front face filled";
  EXPECT_EQ(At(x2 + depth, y1 - 30), 15) << "back corner";
  EXPECT_EQ(At(x2 + depth, y2 - 30), 15);
  EXPECT_EQ(At(x1 + depth, y1 - 30), 15);

  SetFillStyle(WideDotFill, 11);
  FloodFill(x1 + 80, y1 - 40 + 12, 15);   // top face
  const int top = Count(11);
  EXPECT_GT(top, 0);
  EXPECT_EQ(CountIn(0, y1, 639, 479, 11), 0) << "stays above the front face";
  EXPECT_EQ(CountIn(0, 0, 639, y1 - 31, 11), 0) << "stays below the back edge";
  SetFillStyle(SolidFill, 8);
  FloodFill(x2 + 8, y1 + 2, 15);   // side face
  EXPECT_GT(Count(8), 0);
  EXPECT_EQ(CountIn(0, 0, x2, 479, 8), 0) << "stays right of the front face";
  EXPECT_EQ(CountIn(x2 + depth + 1, 0, 639, 479, 8), 0);

  // Without top face: no line from the left front corner.
  ClearDevice();
  Bar3D(100, 100, 150, 150, 20, false);
  EXPECT_EQ(At(100 + 20, 100 - 15), 0);
  EXPECT_EQ(At(150 + 20, 100 - 15), 15);
}

TEST_F(GraphicsTest, FloodFillStaysInsideAClosedBorder) {
  SetColor(14);
  Rectangle(10, 10, 50, 40);
  Circle(200, 200, 30);
  SetFillStyle(SolidFill, 2);
  FloodFill(30, 25, 14);
  EXPECT_EQ(Count(2), 39 * 29);
  EXPECT_EQ(At(9, 25), 0);
  // The circle's inside only, even in the border colour itself.
  SetFillStyle(SolidFill, 14);
  const int rim = Count(14);
  FloodFill(200, 200, 14);
  EXPECT_GT(Count(14), rim);
  EXPECT_EQ(At(200, 240), 0);
  EXPECT_EQ(At(240, 200), 0);
}

TEST_F(GraphicsTest, FloodFillPatternsAndEdgeCases) {
  // A pattern whose colour is the region's own colour would refill forever without the
  // visited marks; it ends and covers exactly the viewport.
  SetViewPort(30, 50, 609, 120, true);
  ClearViewPort();
  SetFillStyle(CloseDotFill, 1);
  FloodFill(2, 2, 1);
  const int dots = CountIn(30, 50, 609, 120, 1);
  EXPECT_GT(dots, 0);
  EXPECT_EQ(Count(1), dots) << "bounded by the viewport";
  SetFillStyle(SolidFill, 1);
  FloodFill(3, 3, 1);   // the dots are border now, yet the gaps between them connect
  EXPECT_GT(Count(1), dots);
  // Seed on a border pixel: nothing.
  SetViewPort(0, 0, 639, 479, true);
  ClearDevice();
  SetColor(5);
  Line(0, 100, 639, 100);
  SetFillStyle(SolidFill, 3);
  FloodFill(10, 100, 5);
  EXPECT_EQ(Count(3), 0);
  // Seed outside the viewport or the screen: nothing.
  FloodFill(-1, 10, 5);
  FloodFill(INT_MAX, INT_MIN, 5);
  EXPECT_EQ(Count(3), 0);
  // An open region spreads over the whole screen but not across the line.
  FloodFill(10, 10, 5);
  EXPECT_EQ(Count(3), 640 * 100);
}

TEST_F(GraphicsTest, HostileCoordinatesAreSafe) {
  SetColor(15);
  SetFillStyle(SolidFill, 15);
  const int big[] = {INT_MIN, INT_MIN + 1, -32766, -1, 0, 1, 639, 32766, INT_MAX - 1, INT_MAX};
  for (int thick : {NormWidth, ThickWidth}) {
    SetLineStyle(SolidLn, 0, thick);
    for (int a : big)
      for (int b : big) {
        Line(a, b, b, a);
        Line(a, 0, b, 479);
        Rectangle(a, b, b, a);
        Bar(a, b, 10, 10);
        Bar3D(a, b, 20, 20, 15, true);
        MoveTo(a, b);
        LineRel(b, a);
        MoveRel(a, a);
      }
  }
  for (int r : {INT_MAX, 100000, 32766, 8193}) {
    Circle(0, 0, r);
    Circle(INT_MAX, INT_MIN, r);
    Circle(320, 240, r);
  }
  Bar3D(10, 10, 30, 30, INT_MAX, true);
  Bar3D(10, 10, 30, 30, -5, true);
  DrawPoly(0, nullptr);
  DrawPoly(-3, nullptr);
  DrawPoly(5, nullptr);
  const PointType one[] = {{INT_MAX, INT_MIN}};
  DrawPoly(1, one);
  SetViewPort(600, 440, 639, 479, false);
  Line(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  Circle(INT_MAX, INT_MAX, INT_MAX);
  SUCCEED() << "nothing crashed (the sanitizer build checks the writes)";
  // A line from far outside still arrives exactly at its visible end.
  SetViewPort(0, 0, 639, 479, true);
  SetLineStyle(SolidLn, 0, NormWidth);
  ClearDevice();
  Line(-2000000000, 5, 10, 5);
  EXPECT_EQ(Count(15), 11);
  EXPECT_EQ(At(10, 5), 15);
}

TEST_F(GraphicsTest, HugeCircleShowsItsRimOnly) {
  SetColor(2);
  Circle(320, 100000 + 240, 100000);   // touches the screen's top row from below
  EXPECT_EQ(At(320, 240), 2);
  EXPECT_EQ(At(320, 239), 0);
  EXPECT_EQ(At(320, 241), 0);
  EXPECT_GT(CountIn(300, 240, 340, 240, 2), 30);
}

}  // namespace
