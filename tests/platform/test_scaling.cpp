// Window geometry: start-up scale, letterboxed picture rectangle, pointer mapping both ways.
#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr SizePx Vga{640, 480};
constexpr SizePx EgaScreen{640, 350};
constexpr SizePx HercScreen{720, 348};

TEST(ShownSize, EveryAdapterIsShownAtFourToThree) {
  EXPECT_EQ(ShownSize(640, 480).w, 640);
  EXPECT_EQ(ShownSize(640, 480).h, 480);
  EXPECT_EQ(ShownSize(640, 350).w, 640);
  EXPECT_EQ(ShownSize(640, 350).h, 480);
  EXPECT_EQ(ShownSize(720, 348).w, 720);
  EXPECT_EQ(ShownSize(720, 348).h, 540);
  EXPECT_EQ(ShownSize(0, 480).w, 0);
}

TEST(WindowScale, LargestFactorThatFitsTheUsableArea) {
  struct Case { SizePx shown; int usable_w, usable_h, scale; };
  const Case cases[] = {
      {Vga, 1280, 1024, 2},   // exactly 1280 columns: 2x fits
      {Vga, 1280, 994, 2},    // the same screen less a panel
      {Vga, 1279, 1024, 1},   // one column short
      {Vga, 1920, 1080, 2},   // 1440 rows do not fit
      {Vga, 1280, 720, 1},    // 960 rows do not fit
      {Vga, 3840, 2160, 4},   // 1920 fit, 2400 do not
      {Vga, 2560, 1440, 3},
      {Vga, 640, 480, 1},     // a desktop as small as the window
      {Vga, 600, 400, 1},     // smaller still: scale 1 all the same
      {Vga, 0, 0, 1},
      {Vga, -5, 2000, 1},
      {ShownSize(720, 348), 1920, 1080, 2},
      {ShownSize(720, 348), 1439, 1080, 1},
      {Vga, 100000, 100000, 16},   // capped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowScale(c.shown, c.usable_w, c.usable_h), c.scale)
        << c.shown.w << "x" << c.shown.h << " on " << c.usable_w << "x" << c.usable_h;
  }
}

TEST(WindowSize, EveryAdapterGetsTheSameWindowUnlessThatWouldSqueezeIt) {
  struct Case { int screen_w, screen_h, usable_w, usable_h; SizePx want; };
  const Case cases[] = {
      {640, 480, 1280, 1024, {1280, 960}},    // VGA at 2x
      {640, 350, 1280, 1024, {1280, 960}},    // EGA the same
      {720, 348, 1280, 1024, {1280, 960}},    // Hercules the same on-screen size, 4:3
      {720, 348, 1600, 1200, {1280, 960}},
      {640, 480, 1920, 1200, {1280, 960}},
      {720, 348, 2560, 1600, {1920, 1440}},
      {640, 480, 1024, 768, {640, 480}},      // scale 1
      {720, 348, 1024, 768, {720, 540}},      // at scale 1 Hercules keeps its 720 columns
      {720, 348, 0, 0, {720, 540}},           // display unknown
      {640, 480, 0, 0, {640, 480}},
  };
  for (const Case& c : cases) {
    SizePx got = WindowSize(c.screen_w, c.screen_h, c.usable_w, c.usable_h);
    EXPECT_EQ(got.w, c.want.w) << c.screen_w << "x" << c.screen_h << " on " << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(got.h, c.want.h) << c.screen_w << "x" << c.screen_h << " on " << c.usable_w << "x" << c.usable_h;
  }
}

TEST(PictureRect, KeepsFourToThreeAndCentres) {
  struct Case { SizePx shown; int win_w, win_h; RectPx want; };
  const Case cases[] = {
      {Vga, 1280, 960, {0, 0, 1280, 960}},        // exact double size fills the window
      {Vga, 640, 480, {0, 0, 640, 480}},
      {Vga, 1920, 1080, {240, 0, 1440, 1080}},    // wide: bars left and right
      {Vga, 800, 1000, {0, 200, 800, 600}},       // tall: bars above and below
      {Vga, 801, 600, {0, 0, 800, 600}},          // one spare column; centring rounds down
      {ShownSize(640, 350), 1920, 1080, {240, 0, 1440, 1080}},   // EGA stretched like VGA
      {ShownSize(720, 348), 1440, 1080, {0, 0, 1440, 1080}},     // Hercules at 4:3
      {ShownSize(720, 348), 1000, 1000, {0, 125, 1000, 750}},
      {Vga, 3, 1000, {0, 499, 3, 2}},             // tiny windows still get a picture
      {Vga, 0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    RectPx r = PictureRect(c.shown, c.win_w, c.win_h);
    EXPECT_EQ(r.x, c.want.x) << c.win_w << "x" << c.win_h;
    EXPECT_EQ(r.y, c.want.y) << c.win_w << "x" << c.win_h;
    EXPECT_EQ(r.w, c.want.w) << c.win_w << "x" << c.win_h;
    EXPECT_EQ(r.h, c.want.h) << c.win_w << "x" << c.win_h;
  }
}

TEST(PictureRect, AspectRatioHeldWithinOnePixelForManyWindows) {
  for (int w = 100; w <= 2000; w += 37) {
    for (int h = 100; h <= 2000; h += 41) {
      RectPx r = PictureRect(Vga, w, h);
      ASSERT_LE(r.x + r.w, w);
      ASSERT_LE(r.y + r.h, h);
      ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;   // touches two sides
      // |r.w * 3 - r.h * 4| stays below the rounding of one pixel.
      ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << w << "x" << h;
      ASSERT_LE(std::abs((w - r.w) - 2 * r.x), 1);
      ASSERT_LE(std::abs((h - r.h) - 2 * r.y), 1);
    }
  }
}

TEST(WindowToScreen, CornersAndClamping) {
  // VGA letterboxed in a 1920x1080 window: picture at x 240..1679, 2.25 window pixels a pixel.
  RectPx r = PictureRect(Vga, 1920, 1080);
  struct Case { int wx, wy, sx, sy; };
  const Case cases[] = {
      {240, 0, 0, 0},          // top-left corner of the picture
      {1679, 1079, 639, 479},  // bottom-right corner
      {241, 1, 0, 0},
      {242, 2, 0, 0},          // 2 / 2.25 = 0.89
      {243, 3, 1, 1},          // 3 / 2.25 = 1.33
      {960, 540, 320, 240},    // centre
      {0, 500, 0, 222},        // left bar clamps to column 0
      {239, 500, 0, 222},
      {1680, 500, 639, 222},   // right bar clamps to the last column
      {-50, -50, 0, 0},        // outside the window (captured drags)
      {5000, 5000, 639, 479},
  };
  for (const Case& c : cases) {
    PointPx p = WindowToScreen(r, 640, 480, c.wx, c.wy);
    EXPECT_EQ(p.x, c.sx) << c.wx << "," << c.wy;
    EXPECT_EQ(p.y, c.sy) << c.wx << "," << c.wy;
  }
}

TEST(WindowToScreen, NonSquarePixelsOfEgaAndHercules) {
  // EGA 640x350 shown 1280x960: each screen row is 960/350 = 2.74 window rows high.
  RectPx ega = PictureRect(ShownSize(EgaScreen.w, EgaScreen.h), 1280, 960);
  EXPECT_EQ(WindowToScreen(ega, 640, 350, 0, 0).y, 0);
  EXPECT_EQ(WindowToScreen(ega, 640, 350, 0, 2).y, 0);
  EXPECT_EQ(WindowToScreen(ega, 640, 350, 0, 3).y, 1);
  EXPECT_EQ(WindowToScreen(ega, 640, 350, 1279, 959).x, 639);
  EXPECT_EQ(WindowToScreen(ega, 640, 350, 1279, 959).y, 349);
  RectPx herc = PictureRect(ShownSize(HercScreen.w, HercScreen.h), 720, 540);
  EXPECT_EQ(WindowToScreen(herc, 720, 348, 719, 539).x, 719);
  EXPECT_EQ(WindowToScreen(herc, 720, 348, 719, 539).y, 347);
  EXPECT_EQ(WindowToScreen(herc, 720, 348, 0, 1).y, 0);
  EXPECT_EQ(WindowToScreen(herc, 720, 348, 0, 2).y, 1);   // 2 * 348 / 540 = 1.29
}

TEST(WindowToScreen, EmptyPictureGivesTheOrigin) {
  PointPx p = WindowToScreen(RectPx{0, 0, 0, 0}, 640, 480, 100, 100);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(ScreenToWindow, RoundTripsEveryPixelWhenThePictureIsLargeEnough) {
  struct Case { int screen_w, screen_h, win_w, win_h; };
  const Case cases[] = {
      {640, 480, 1280, 960}, {640, 480, 1920, 1080}, {640, 480, 700, 525},
      {640, 350, 1280, 960}, {640, 350, 640, 480},   {720, 348, 1003, 777},
      {720, 348, 720, 540},
  };
  for (const Case& c : cases) {
    RectPx r = PictureRect(ShownSize(c.screen_w, c.screen_h), c.win_w, c.win_h);
    for (int x = 0; x < c.screen_w; ++x) {
      PointPx w = ScreenToWindow(r, c.screen_w, c.screen_h, x, x % c.screen_h);
      PointPx s = WindowToScreen(r, c.screen_w, c.screen_h, w.x, w.y);
      ASSERT_EQ(s.x, x) << c.win_w << "x" << c.win_h;
      ASSERT_EQ(s.y, x % c.screen_h) << c.win_w << "x" << c.win_h;
    }
  }
}

TEST(ScreenToWindow, OutOfRangePixelsAreClampedAndLandInsideThePicture) {
  RectPx r = PictureRect(Vga, 1920, 1080);
  PointPx lo = ScreenToWindow(r, 640, 480, -10, -10);
  PointPx hi = ScreenToWindow(r, 640, 480, 9999, 9999);
  EXPECT_EQ(WindowToScreen(r, 640, 480, lo.x, lo.y).x, 0);
  EXPECT_EQ(WindowToScreen(r, 640, 480, hi.x, hi.y).x, 639);
  EXPECT_GE(lo.x, r.x);
  EXPECT_LT(hi.x, r.x + r.w);
  EXPECT_LT(hi.y, r.y + r.h);
  // A picture smaller than the screen still yields positions inside it.
  RectPx small = PictureRect(Vga, 320, 240);
  PointPx p = ScreenToWindow(small, 640, 480, 639, 479);
  EXPECT_LT(p.x, 320);
  EXPECT_LT(p.y, 240);
}

}  // namespace
}  // namespace platform
