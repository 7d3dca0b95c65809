// Colour schemes and the fixed screen layout: regions, frames, status line, mode title, beep.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display_fixture.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/services.h"

namespace {

using namespace display;
using displaytest::CountColor;
using displaytest::Pixel;

// One row of the table: the first four fields are the inputs, and the rest are the colours
// FillColorScheme must produce from them.
struct SchemeCase {
  const char* name;
  int maxColor;
  std::uint8_t mono, invert;
  int text, frameLine, highlight, itemText, menuFill, menuFrame, titleFill, titleText, map2,
      map8, map13, background, chain1, chain2;
};

// Inverting changes only the background (15 to 0) and the two chain colours (1, 2 to 14, 15).
// Monochrome wins over inverting, and a highest colour of 1 forces monochrome even with mono 0,
// with colour 1 standing where 15 stood.
TEST(ColorScheme, EveryVariant) {
  const SchemeCase cases[] = {
      {"colour", 15, 0, 0, 14, 7, 4, 1, 7, 15, 8, 14, 2, 8, 13, 15, 1, 2},
      {"inverted", 15, 0, 1, 14, 7, 4, 1, 7, 15, 8, 14, 2, 8, 13, 0, 14, 15},
      {"monochrome", 15, 1, 0, 15, 15, 15, 0, 15, 0, 0, 0, 15, 0, 15, 0, 15, 15},
      {"monochrome ignores inverted", 15, 1, 1, 15, 15, 15, 0, 15, 0, 0, 0, 15, 0, 15, 0, 15, 15},
      {"two colours are always monochrome", 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 1},
  };
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitColorScheme();
    // Both switches must be set before FillColorScheme, which reads them while it works out the
    // colours.
    Monochrome = c.mono;
    InvertColors = c.invert;
    FillColorScheme(c.maxColor);
    const TColorScheme& s = ColorScheme;
    EXPECT_EQ(s.TextColor, c.text);
    EXPECT_EQ(s.FrameLineColor, c.frameLine);
    EXPECT_EQ(s.HighlightColor, c.highlight);
    EXPECT_EQ(s.ItemTextColor, c.itemText);
    EXPECT_EQ(s.MenuFillColor, c.menuFill);
    EXPECT_EQ(s.MenuFrameColor, c.menuFrame);
    EXPECT_EQ(s.TitleFillColor, c.titleFill);
    EXPECT_EQ(s.TitleTextColor, c.titleText);
    EXPECT_EQ(s.ColorMap[0], 0);
    // Three sampled map entries show the monochrome rule: 2 and 13 become the bright colour, while
    // 8 becomes 0.
    EXPECT_EQ(s.ColorMap[2], c.map2);
    EXPECT_EQ(s.ColorMap[8], c.map8);
    EXPECT_EQ(s.ColorMap[13], c.map13);
    EXPECT_EQ(s.BackgroundColor, c.background);
    EXPECT_EQ(s.ChainColor1, c.chain1);
    EXPECT_EQ(s.ChainColor2, c.chain2);
  }
  InitColorScheme();
  FillColorScheme(15);
  // In the plain colour scheme the map is the identity, checked here for all sixteen entries and
  // not just the sampled ones.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ColorScheme.ColorMap[k], k);
}

TEST(ColorScheme, HerculesAdapterGetsMonochromeFromTheGraphicsLibrary) {
  displaytest::StartScreen("herc");
  ASSERT_EQ(platform::GetMaxColor(), 1);
  // Inverting is switched on so that the chain colours tell the schemes apart: inverted colour
  // would give 14 and 15, monochrome gives 1 and 1. The background is 0 in both.
  InvertColors = 1;
  SetColorScheme();
  EXPECT_EQ(ColorScheme.BackgroundColor, 0);
  EXPECT_EQ(ColorScheme.ChainColor1, 1);
  EXPECT_EQ(ColorScheme.ChainColor2, 1);
}

TEST(ScreenRegions, FollowTheScreenSize) {
  InitLayout();
  // The regions depend only on MaxX and MaxY, so the test sets these by hand and needs no
  // graphics.
  MaxX = 639;
  MaxY = 479;
  SetUpScreenRegions();
  // The gaps between the regions belong to the frame lines: rows 0, 17, 462 and 479 lie in none of
  // the full-width regions.
  const TRegion vga[5] = {{1, 1, 638, 16}, {0, 18, 639, 461}, {1, 1, 2, 2}, {30, 50, 610, 120},
                          {1, 463, 638, 478}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ScreenRegions[i].X1, vga[i].X1) << i;
    EXPECT_EQ(ScreenRegions[i].Y1, vga[i].Y1) << i;
    EXPECT_EQ(ScreenRegions[i].X2, vga[i].X2) << i;
    EXPECT_EQ(ScreenRegions[i].Y2, vga[i].Y2) << i;
  }
  MaxX = 719;
  MaxY = 347;
  // The regions do not follow MaxX and MaxY by themselves; they must be set up again. The status
  // line runs from MaxY - 16 to MaxY - 1, here 347 - 16 = 331 to 346, and the simulation ends at
  // MaxY - 18 = 329.
  SetUpScreenRegions();
  EXPECT_EQ(ScreenRegions[region::StatusLine].Y1, 331);
  EXPECT_EQ(ScreenRegions[region::StatusLine].Y2, 346);
  EXPECT_EQ(ScreenRegions[region::StatusLine].X2, 718);
  EXPECT_EQ(ScreenRegions[region::Simulation].Y2, 329);
}

// Tests on this fixture expect the 640 by 480 screen; the Hercules tests start their own screen
// instead.
class Layout : public displaytest::ScreenTest {};

// Frame lines of the status line at its top and bottom rows, over the whole width.
void ExpectStatusFrame(int top, int bottom, int maxX, int color) {
  // Both ends, their neighbours and the middle stand for the whole row, so a line that stops one
  // pixel short is noticed.
  for (int x : {0, 1, maxX / 2, maxX - 1, maxX}) {
    EXPECT_EQ(Pixel(x, top), color) << x;
    EXPECT_EQ(Pixel(x, bottom), color) << x;
  }
  // The side lines are sampled halfway down, for VGA at row (462 + 479) / 2 = 470.
  EXPECT_EQ(Pixel(0, (top + bottom) / 2), color);
  EXPECT_EQ(Pixel(maxX, (top + bottom) / 2), color);
}

TEST_F(Layout, ScreenFrameOnVga) {
  SetColorScheme();
  SetUpScreenRegions();
  DrawScreenFrame();
  ExpectStatusFrame(462, 479, 639, 7);
  EXPECT_EQ(Pixel(320, 0), 7);
  EXPECT_EQ(Pixel(320, 17), 7);
  // Rows 18 and 461 are the first and last of the simulation region, so the frame must leave them
  // alone.
  EXPECT_EQ(Pixel(320, 18), 0);
  EXPECT_EQ(Pixel(320, 461), 0);
}

TEST(LayoutHercules, StatusLineAndFrames) {
  displaytest::StartScreen("herc");
  ASSERT_EQ(MaxX, 719);
  ASSERT_EQ(MaxY, 347);
  SetColorScheme();
  SetUpScreenRegions();
  DrawScreenFrame();
  ExpectStatusFrame(330, 347, 719, 1);
  ShowStatus("\xE2\x96\x88\xE2\x96\x88");   // two full blocks: the text area of the status line
  // Each block is 8 by 8 pixels, so two give 128. The counted area is larger than the text, which
  // also proves that the rows around it stay dark.
  EXPECT_EQ(CountColor(5, 331, 20, 346, 1), 64 * 2);
  EXPECT_EQ(Pixel(5, 332), 1);
  EXPECT_EQ(Pixel(5, 339), 1);
  EXPECT_EQ(Pixel(5, 340), 0);
}

TEST_F(Layout, StatusLineTextAndEmptyText) {
  SetColorScheme();
  SetUpScreenRegions();
  // Clearing the simulation region also draws the frame lines, which is why the frame check at the
  // end holds without DrawScreenFrame.
  ClearRegion(display::region::Simulation);
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetFillStyle(platform::SolidFill, 5);
  platform::Bar(1, 463, 638, 478);   // leftovers of a help line
  ShowStatus("\xE2\x96\x88");        // one full block at (4, 1) of the status line
  // The same count over the whole line and over the one cell means that no text pixel lies
  // elsewhere.
  EXPECT_EQ(CountColor(1, 463, 638, 478, 14), 64);
  EXPECT_EQ(CountColor(5, 464, 12, 471, 14), 64);
  EXPECT_EQ(CountColor(1, 463, 638, 478, 5), 0);
  ShowStatus("");
  // An empty text still clears the full region, 638 by 16 pixels, to colour 0 and not to the
  // scheme's background 15.
  EXPECT_EQ(CountColor(1, 463, 638, 478, 0), 638 * 16);
  ExpectStatusFrame(462, 479, 639, 7);
}

TEST_F(Layout, ClearRegionRepairsTheFrames) {
  SetColorScheme();
  SetUpScreenRegions();
  DrawScreenFrame();
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetColor(0);
  // Both lines bordering the simulation region are wiped out, so only a redraw by ClearRegion can
  // bring colour 7 back.
  platform::Line(0, 17, 639, 17);
  platform::Line(0, 462, 639, 462);
  ClearRegion(display::region::Simulation);
  EXPECT_EQ(Pixel(320, 17), 7);
  EXPECT_EQ(Pixel(320, 462), 7);
  EXPECT_EQ(CountColor(1, 18, 638, 461, 15), 638 * 444);
}

TEST_F(Layout, ModeTitleBox) {
  SetColorScheme();
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetFillStyle(platform::SolidFill, 4);
  // The bar reaches past the box on all sides, so colour 4 just outside it shows that nothing was
  // drawn there.
  platform::Bar(190, 15, 420, 45);   // whatever stood there before
  ModeTitle = "\xE2\x96\x88";
  DrawModeTitle();
  // The viewport ends at row 35, but nothing is clipped: the fill reaches row 38 and the frame
  // row 39; outside the box the screen is untouched.
  EXPECT_EQ(Pixel(300, 36), 15);
  EXPECT_EQ(Pixel(300, 38), 15);
  EXPECT_EQ(Pixel(300, 40), 4);
  EXPECT_EQ(Pixel(199, 30), 4);
  EXPECT_EQ(Pixel(411, 30), 4);
  EXPECT_EQ(Pixel(300, 19), 4);
  for (int x : {200, 300, 410}) {
    EXPECT_EQ(Pixel(x, 20), 2) << x;
    EXPECT_EQ(Pixel(x, 39), 2) << x;
  }
  for (int y : {20, 30, 39}) {
    EXPECT_EQ(Pixel(200, y), 2) << y;
    EXPECT_EQ(Pixel(410, y), 2) << y;
  }
  EXPECT_EQ(Pixel(300, 30), 15);   // the box is filled with the background colour
  // The title's first character cell at (201, 27).
  EXPECT_EQ(CountColor(201, 27, 208, 34, 2), 64);
  EXPECT_EQ(Pixel(209, 30), 15);
}

TEST_F(Layout, BeepSoundsThreeTones) {
  Beep();
  std::vector<std::pair<int, int>> tones;
  for (const auto& t : platform::headless::Tones())
    if (t.first != 0) tones.push_back(t);   // silences are not tones
  // Order, pitch and length must all match: each tone is half the frequency of the one before.
  const std::vector<std::pair<int, int>> expected = {{880, 10}, {440, 10}, {220, 10}};
  EXPECT_EQ(tones, expected);
}

TEST(LayoutKeys, DropKeysTypedMeanwhileDropsWaitingKeys) {
  displaytest::StartScreen("vga", "type abc\nwait 100000\n");
  // Without this check the test would pass even if no key had ever been waiting.
  ASSERT_TRUE(platform::KeyPressed());
  DropKeysTypedMeanwhile();
  EXPECT_FALSE(platform::KeyPressed());
}

}  // namespace
