// Start-up, adapters, registration, result codes, defaults and viewports.
#include <cstring>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "test_graphics_fixture.h"

using namespace platform;
using gfxtest::At;
using gfxtest::GraphicsTest;

namespace {

// One row of the detection table: env goes into ORVANTE_ADAPTER, and the rest is what InitGraph
// and the getters must report. maxX and maxY are the last valid coordinates, so a maxX of 639
// means a frame 640 pixels wide.
struct AdapterCase {
  const char* env;
  int driver, mode, maxX, maxY, maxColor;
  double aspect;
};

// TearDown runs even when a failed ASSERT has left the body early, so neither the environment
// variable nor the registered drivers carry over into the next test.
class GraphicsAdapter : public ::testing::TestWithParam<AdapterCase> {
 protected:
  void TearDown() override {
    ::unsetenv("ORVANTE_ADAPTER");
    ResetGraphicsForTests();
  }
};

TEST_P(GraphicsAdapter, DetectionPicksDriverModeAndGeometry) {
  const AdapterCase& c = GetParam();
  ResetGraphicsForTests();
  ::setenv("ORVANTE_ADAPTER", c.env, 1);
  // Both drivers are registered in each case, so the outcome depends on the environment variable
  // alone. A negative return is an error code, and stopping here keeps it from being mistaken for
  // a detection failure.
  ASSERT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
  ASSERT_GE(RegisterBGIdriver(HercDriverImage()), 0);
  // These are in-out arguments: Detect asks for detection, and InitGraph writes back the pair it
  // picked.
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(driver, c.driver);
  EXPECT_EQ(mode, c.mode);
  EXPECT_EQ(GetMaxX(), c.maxX);
  EXPECT_EQ(GetMaxY(), c.maxY);
  EXPECT_EQ(GetMaxColor(), c.maxColor);
  EXPECT_EQ(FrameWidth(), c.maxX + 1);
  EXPECT_EQ(FrameHeight(), c.maxY + 1);
  EXPECT_NEAR(PixelAspect(), c.aspect, 1e-9);
  EXPECT_TRUE(GraphicsActive());
}

// The aspect is width / height * 3/4, the shape of one pixel on a 4:3 screen: 640/480 gives 1.0,
// 640/350 about 1.371 and 720/348 about 1.552.
INSTANTIATE_TEST_SUITE_P(
    Graphics, GraphicsAdapter,
    ::testing::Values(AdapterCase{"vga", VGA, VGAHi, 639, 479, 15, 1.0},
                      AdapterCase{"", VGA, VGAHi, 639, 479, 15, 1.0},
                      AdapterCase{"EGA", EGA, EGAHi, 639, 349, 15, 640.0 / 350.0 * 0.75},
                      AdapterCase{"Herc", HercMono, HercMonoHi, 719, 347, 1, 720.0 / 348.0 * 0.75}));

TEST(GraphicsStartUp, UnknownAdapterOrMissingDriverIsFileNotFound) {
  ResetGraphicsForTests();
  RegisterBGIdriver(EgaVgaDriverImage());
  RegisterBGIdriver(HercDriverImage());
  int driver = Detect, mode = 0;
  ::setenv("ORVANTE_ADAPTER", "cga", 1);
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  EXPECT_EQ(GraphResult(), grOk) << "reading the result resets it";
  EXPECT_FALSE(GraphicsActive());
  EXPECT_EQ(GraphErrorMsg(grFileNotFound), "Device driver file not found");

  // Hercules detected, but only the EGA/VGA driver registered.
  ResetGraphicsForTests();
  RegisterBGIdriver(EgaVgaDriverImage());
  ::setenv("ORVANTE_ADAPTER", "herc", 1);
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  // And nothing registered at all.
  ResetGraphicsForTests();
  ::setenv("ORVANTE_ADAPTER", "vga", 1);
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  ::unsetenv("ORVANTE_ADAPTER");
  // No fixture cleans up here, but the body uses only EXPECT checks, which let it run on to this
  // point after a failure.
  ResetGraphicsForTests();
}

// A successful font registration returns the font's number, a driver's returns 0 or more, and a
// refusal returns a negative code that GraphResult reports too.
TEST(GraphicsStartUp, RegistrationRefusesCorruptImages) {
  ResetGraphicsForTests();
  EXPECT_EQ(RegisterBGIfont(SansSerifFontImage()), SansSerifFont);
  EXPECT_EQ(RegisterBGIfont(SmallFontImage()), SmallFont);
  EXPECT_EQ(RegisterBGIfont(TriplexFontImage()), TriplexFont);
  EXPECT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
  EXPECT_EQ(GraphResult(), grOk);

  // The tampering is done on copies, so the built-in images stay intact for later tests. Only the
  // struct is copied; its data pointer still leads to the shared bytes.
  ResourceImage bad = *static_cast<const ResourceImage*>(EgaVgaDriverImage());
  bad.magic ^= 1;
  EXPECT_EQ(RegisterBGIdriver(&bad), grInvalidDriver);
  EXPECT_EQ(GraphResult(), grInvalidDriver);
  ResourceImage unnamed = *static_cast<const ResourceImage*>(HercDriverImage());
  // The magic is left intact here, so the refusal has to come from the name. Four bytes take the
  // terminating zero along with the three letters.
  std::memcpy(unnamed.name, "CGA", 4);
  EXPECT_LT(RegisterBGIdriver(&unnamed), 0);
  EXPECT_LT(RegisterBGIdriver(nullptr), 0);
  EXPECT_LT(RegisterBGIdriver(SansSerifFontImage()), 0) << "a font is no driver";

  ResourceImage font = *static_cast<const ResourceImage*>(SansSerifFontImage());
  static const char Garbage[] = "12345  9MWRFRT RRYQZR[SZRY\nnot a glyph line\n";
  font.data = reinterpret_cast<const std::uint8_t*>(Garbage);
  // sizeof counts the literal's terminating zero, which is not font data.
  font.size = sizeof Garbage - 1;
  EXPECT_EQ(RegisterBGIfont(&font), grInvalidFont);
  ResourceImage truncated = *static_cast<const ResourceImage*>(TriplexFontImage());
  // The pointer still leads to the whole font, so the loader has to notice the cut from size
  // alone.
  truncated.size /= 2;
  EXPECT_EQ(RegisterBGIfont(&truncated), grInvalidFont);
  EXPECT_LT(RegisterBGIfont(EgaVgaDriverImage()), 0) << "a driver is no font";
  EXPECT_LT(RegisterBGIfont(nullptr), 0);
  ResetGraphicsForTests();
}

TEST_F(GraphicsTest, InitGraphSetsDefaults) {
  ViewPortType vp{};
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.y1, 0);
  EXPECT_EQ(vp.x2, 639);
  EXPECT_EQ(vp.y2, 479);
  EXPECT_TRUE(vp.clip);
  EXPECT_EQ(GetColor(), 15);
  LineSettingsType ls{};
  GetLineSettings(ls);
  EXPECT_EQ(ls.linestyle, SolidLn);
  EXPECT_EQ(ls.thickness, NormWidth);
  FillSettingsType fs{};
  GetFillSettings(fs);
  EXPECT_EQ(fs.pattern, SolidFill);
  EXPECT_EQ(fs.color, 15);
  TextSettingsType ts{};
  GetTextSettings(ts);
  EXPECT_EQ(ts.font, DefaultFont);
  EXPECT_EQ(ts.direction, HorizDir);
  EXPECT_EQ(ts.charsize, 1);
  EXPECT_EQ(ts.horiz, LeftText);
  EXPECT_EQ(ts.vert, TopText);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_EQ(gfxtest::Count(0), 640 * 480);
  // Copy mode: drawing a line twice leaves it drawn.
  Line(0, 0, 9, 0);
  // In XOR mode the second line would cancel the first, 15 ^ 15 = 0, so a pixel of 15 proves copy
  // mode.
  Line(0, 0, 9, 0);
  EXPECT_EQ(At(5, 0), 15);
}

TEST_F(GraphicsTest, SetGraphModeRestoresDefaultsAndCloseEnds) {
  // Colour and viewport are moved off their defaults and pixels are drawn first, so the checks
  // after SetGraphMode cannot pass by accident.
  SetColor(3);
  SetViewPort(10, 10, 20, 20, false);
  SetWriteMode(XORPut);
  // The bar is relative to the viewport at (10, 10), so it covers (10, 10) to (15, 15) on the
  // screen, including the pixel (12, 12) checked below.
  Bar(0, 0, 5, 5);
  SetGraphMode(VGAHi);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetColor(), 15);
  ViewPortType vp{};
  GetViewSettings(vp);
  EXPECT_EQ(vp.x2, 639);
  EXPECT_EQ(At(12, 12), 0) << "screen cleared";
  SetGraphMode(EGAHi);
  EXPECT_EQ(GraphResult(), grInvalidMode);
  // Leaving graphics this way is not final: SetGraphMode goes back in without another InitGraph.
  RestoreCrtMode();
  EXPECT_FALSE(GraphicsActive());
  SetGraphMode(VGAHi);
  EXPECT_TRUE(GraphicsActive());
  CloseGraph();
  EXPECT_FALSE(GraphicsActive());
}

TEST_F(GraphicsTest, PaletteIsTheSixteenColours) {
  const Rgb* p = Palette();
  EXPECT_EQ(p[0].r + p[0].g + p[0].b, 0);
  EXPECT_EQ(p[6].r, 170);
  EXPECT_EQ(p[6].g, 85);
  EXPECT_EQ(p[9].b, 255);
  // The AND of the channels is 255 only if each of them has all eight low bits set, so one check
  // covers full white.
  EXPECT_EQ(p[15].r & p[15].g & p[15].b, 255);
  // Starting on another adapter changes the palette, so the pointer is fetched again and not
  // reused.
  gfxtest::StartGraphics("herc");
  p = Palette();
  EXPECT_EQ(p[0].r, 0);
  EXPECT_EQ(p[1].r & p[1].g & p[1].b, 255);
  SetColor(14);   // colours are masked to the adapter's range
  EXPECT_LE(GetColor(), 1);
}

TEST_F(GraphicsTest, ViewportCoordinatesAreRelative) {
  // Both corners belong to the viewport, so it is 100 by 100 pixels and its relative coordinates
  // run from 0 to 99.
  SetViewPort(100, 50, 199, 149, true);
  EXPECT_EQ(GetX(), 0);
  PutPixel(0, 0, 4);
  EXPECT_EQ(At(100, 50), 4);
  EXPECT_EQ(GetPixel(0, 0), 4);
  PutPixel(99, 99, 5);
  EXPECT_EQ(At(199, 149), 5) << "the far corner is inside";
  PutPixel(100, 100, 6);
  PutPixel(-1, 0, 6);
  EXPECT_EQ(gfxtest::Count(6), 0) << "one past either corner is clipped";
  // Reading is not clipped to the viewport.
  EXPECT_EQ(GetPixel(99 + 0, 99), 5);
  // Relative (-100, -50) is screen (0, 0), outside the viewport but readable. The next read is off
  // the screen altogether and gives 0.
  EXPECT_EQ(GetPixel(-100, -50), 0);
  EXPECT_EQ(GetPixel(100000, 0), 0);

  SetColor(2);
  MoveTo(10, 10);
  // The line runs from (10, 10) to (15, 10), on the screen (110, 60) to (115, 60), paints both
  // ends and leaves the current position at its end.
  LineRel(5, 0);
  EXPECT_EQ(At(110, 60), 2);
  EXPECT_EQ(At(115, 60), 2);
  EXPECT_EQ(GetX(), 15);
  MoveRel(0, 5);
  EXPECT_EQ(GetY(), 15);

  // Clearing also sends the current position back to the viewport's origin; x was 15 before this
  // call.
  ClearViewPort();
  EXPECT_EQ(gfxtest::CountIn(100, 50, 199, 149, 0), 100 * 100);
  EXPECT_EQ(GetX(), 0);
}

TEST_F(GraphicsTest, InvalidViewportIsRefused) {
  SetViewPort(10, 10, 20, 20, true);
  // Each row breaks one rule: x1 below 0, x2 past 639, y2 past 479, x1 greater than x2, y1 greater
  // than y2.
  const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {20, 0, 10, 10}, {0, 20, 10, 10}};
  for (const auto& b : bad) {
    SetViewPort(b[0], b[1], b[2], b[3], true);
    // Reading the result clears it, so each refusal has to set the error anew.
    EXPECT_EQ(GraphResult(), grError);
  }
  ViewPortType vp{};
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 10);
  EXPECT_EQ(vp.x2, 20);
}

TEST_F(GraphicsTest, ClipOffStillStopsAtTheScreen) {
  SetViewPort(600, 400, 639, 479, false);
  SetFillStyle(SolidFill, 3);
  // Relative (-10, -10) to (100, 100) is screen (590, 390) to (700, 500), so the bar leaves the
  // viewport on all sides and the screen at the right and bottom.
  Bar(-10, -10, 100, 100);
  EXPECT_EQ(At(590, 390), 3) << "outside the viewport, inside the screen";
  EXPECT_EQ(At(639, 479), 3);
  SetViewPort(600, 400, 639, 479, true);
  SetFillStyle(SolidFill, 4);
  // With clipping on, the same bar starts at (600, 400), so (590, 390) keeps the 3 from the first
  // one.
  Bar(-10, -10, 100, 100);
  EXPECT_EQ(At(590, 390), 3);
  EXPECT_EQ(At(600, 400), 4);
}

TEST_F(GraphicsTest, InvalidSettingsAreIgnored) {
  // Only the thickness is invalid here, yet the line style must stay SolidLn as well: a refused
  // call changes nothing, not even its valid part.
  SetLineStyle(DottedLn, 0, 2);
  EXPECT_EQ(GraphResult(), grError);
  SetFillStyle(99, 3);
  EXPECT_EQ(GraphResult(), grError);
  SetTextJustify(7, 0);
  EXPECT_EQ(GraphResult(), grError);
  LineSettingsType ls{};
  GetLineSettings(ls);
  EXPECT_EQ(ls.linestyle, SolidLn);
  FillSettingsType fs{};
  GetFillSettings(fs);
  EXPECT_EQ(fs.pattern, SolidFill);
}

TEST_F(GraphicsTest, FrameVersionMovesWithDrawing) {
  // Only inequality is checked. The version serves to tell that the frame has changed, and how far
  // it moves per drawing call is left open.
  const auto v = FrameVersion();
  PutPixel(1, 1, 1);
  const auto v2 = FrameVersion();
  EXPECT_NE(v2, v);
  Circle(10, 10, 3);
  EXPECT_NE(FrameVersion(), v2);
}

}  // namespace
