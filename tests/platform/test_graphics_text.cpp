// Bitmap and stroked text: measures, glyphs, sizes, direction and justification.
#include <climits>
#include <string>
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

// The 8x8 cell of a character drawn at the top-left corner, as 64 on/off pixels.
std::vector<bool> Cell(const char* text) {
  // The screen is cleared but the text style is kept, so callers must be in the bitmap font at
  // size 1 with left and top justification for the glyph to fill this cell.
  ClearDevice();
  SetColor(15);
  OutTextXY(0, 0, text);
  std::vector<bool> cell;
  // Pixels are taken row by row, so (x, y) ends up at index y * 8 + x.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell.push_back(At(x, y) == 15);
  return cell;
}

TEST_F(GraphicsTest, BitmapTextMeasuresCodePoints) {
  EXPECT_EQ(TextWidth("A"), 8);
  EXPECT_EQ(TextWidth("ä"), 8) << "two bytes, one character";
  // Nine bytes of UTF-8 but three code points, so 3 * 8 = 24.
  EXPECT_EQ(TextWidth("√∙█"), 24);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextHeight("0"), 8);
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("0"), 16);
  EXPECT_EQ(TextHeight("0"), 16);
  SetTextStyle(DefaultFont, HorizDir, 1000);
  TextSettingsType ts{};
  GetTextSettings(ts);
  EXPECT_EQ(ts.charsize, 10) << "sizes clamp to 10";
  // The lower bound is 1, so a negative size still gives readable text.
  SetTextStyle(DefaultFont, HorizDir, -4);
  GetTextSettings(ts);
  EXPECT_EQ(ts.charsize, 1);
}

TEST_F(GraphicsTest, GlyphsForLettersUmlautsAndSymbols) {
  // The font draws '?' for characters it lacks, so a glyph counts as present only if it differs
  // from this cell.
  const auto question = Cell("?");
  for (const char* c : {"A", "ü", "√", "ß", "Ä", "é", "È", "∙", "█"}) {
    const auto cell = Cell(c);
    EXPECT_NE(cell, std::vector<bool>(64, false)) << c << " is blank";
    EXPECT_NE(cell, question) << c << " fell back to '?'";
  }
  EXPECT_NE(Cell("ä"), Cell("a"));
  // These bytes are well-formed UTF-8, so this tests a missing glyph and not a decoding error.
  EXPECT_EQ(Cell("\xE4\xB8\x80"), question) << "a character the font lacks";
  EXPECT_EQ(Cell("\xFF"), Cell("\xEF\xBF\xBD")) << "an invalid byte shows as U+FFFD";
  EXPECT_EQ(Cell("█"), std::vector<bool>(64, true));
}

TEST_F(GraphicsTest, TextSizeScalesEachPixel) {
  SetColor(15);
  OutTextXY(0, 0, "A");
  const int one = Count(15);
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(0, 0, "A");
  // At size 3 each lit pixel becomes a 3 by 3 block, hence the factor 9. The next count finds them
  // all inside the 24 by 24 cell, so none has strayed.
  EXPECT_EQ(Count(15), 9 * one);
  EXPECT_EQ(CountIn(0, 0, 23, 23, 15), 9 * one);
}

TEST_F(GraphicsTest, TextIsClippedAndPlacedByJustification) {
  SetColor(15);
  // The viewport is 4 by 4 pixels, half the glyph's cell in each direction. Equal counts inside it
  // and on the whole screen mean that nothing leaked out.
  SetViewPort(100, 100, 103, 103, true);
  OutTextXY(0, 0, "W");
  EXPECT_EQ(CountIn(100, 100, 103, 103, 15), Count(15));
  EXPECT_GT(Count(15), 0);
  SetViewPort(0, 0, 639, 479, true);
  ClearDevice();
  // Coordinates at the limits of int must not wrap round when offsets are added, which could bring
  // the text back onto the screen.
  OutTextXY(INT_MAX, INT_MIN, "far away");
  OutTextXY(INT_MIN, INT_MAX, "far away");
  EXPECT_EQ(Count(15), 0);

  // Centred and right-justified text ends where left-justified text would.
  OutTextXY(200, 50, "Menu");
  const auto left = Snapshot();
  ClearDevice();
  SetTextJustify(CenterText, TopText);
  // The text is 4 * 8 = 32 pixels wide, so centred on 216 it starts at 216 - 16 = 200, as the
  // left-justified one did.
  OutTextXY(216, 50, "Menu");
  EXPECT_EQ(Snapshot(), left);
  ClearDevice();
  SetTextJustify(RightText, BottomText);
  // The point is now the bottom-right corner of the same box: 232 - 32 = 200 and 58 - 8 = 50.
  OutTextXY(232, 58, "Menu");
  EXPECT_EQ(Snapshot(), left);
}

TEST_F(GraphicsTest, OutTextAdvancesTheCurrentPosition) {
  MoveTo(10, 20);
  // Four characters but five bytes: the position moves 4 * 8 pixels, from 10 to 42, and the next
  // character takes it to 50.
  OutText("abcä");
  EXPECT_EQ(GetX(), 10 + 32);
  EXPECT_EQ(GetY(), 20);
  OutText("x");
  EXPECT_EQ(GetX(), 50);
}

// Vertical text is the horizontal text turned a quarter counter-clockwise: it reads from
// bottom to top, and (x, y) is the top-left corner of its box.
TEST_F(GraphicsTest, VerticalTextTurnsCounterClockwise) {
  SetColor(15);
  OutTextXY(0, 0, "Lq");
  const auto flat = Snapshot();
  ClearDevice();
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(100, 100, "Lq");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // flat (x, y) lands at (100 + y, 100 + 15 - x)
      ASSERT_EQ(At(100 + y, 115 - x), flat[static_cast<std::size_t>(y) * 640 + x]) << x << "," << y;
    }
  // The loop sees only the 8 by 16 box; equal counts rule out stray pixels elsewhere.
  EXPECT_EQ(CountIn(100, 100, 107, 115, 15), Count(15));
  EXPECT_EQ(TextWidth("Lq"), 16) << "measures stay along the text";
}

TEST_F(GraphicsTest, StrokedFontsDrawAndScale) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  EXPECT_EQ(GraphResult(), grOk);
  TextSettingsType ts{};
  GetTextSettings(ts);
  EXPECT_EQ(ts.font, SansSerifFont);
  // A 53-character caption line at about 12 pixels a character fits the screen.
  const std::string caption = "Schwingungen und Wellen in einer Kette von Massen 123";
  // size() counts bytes, which equal characters only because the caption is plain ASCII. The width
  // limits below rest on this count.
  ASSERT_EQ(caption.size(), 53u);
  const int w4 = TextWidth(caption);
  EXPECT_GT(w4, 53 * 10);
  EXPECT_LE(w4, 640);
  SetTextStyle(SansSerifFont, HorizDir, 7);
  // Width does not grow in step with the size number: size 7 is twice size 4, and size 1 is half
  // of it. The tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(TextWidth(caption), 2 * w4, 2);
  SetTextStyle(SansSerifFont, HorizDir, 1);
  EXPECT_NEAR(TextWidth(caption), w4 / 2, 2);
  EXPECT_EQ(TextWidth("Wärme"), TextWidth("Warme")) << "accents dropped, not '?'";

  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetColor(1);
  OutTextXY(10, 100, "Wellen");
  const int drawn = Count(1);
  EXPECT_GT(drawn, 30);
  const int h = TextHeight("W");
  EXPECT_EQ(CountIn(10, 100, 10 + TextWidth("Wellen"), 100 + h, 1), drawn) << "inside its box";
  for (int font : {SmallFont, TriplexFont}) {
    ClearDevice();
    SetTextStyle(font, HorizDir, 4);
    OutTextXY(10, 100, "Wellen");
    EXPECT_GT(Count(1), 30) << font;
  }
}

// German and French captions keep their accents: the mark is drawn over the base letter,
// inside the letter's own column, and the width stays that of the base letter.
TEST_F(GraphicsTest, StrokedLettersCarryTheirAccents) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetColor(1);
  struct Case { const char* accented; const char* plain; };
  for (const Case& c : {Case{"ä", "a"}, Case{"Ü", "U"}, Case{"é", "e"}, Case{"è", "e"},
                        Case{"ê", "e"}, Case{"ç", "c"}}) {
    ClearDevice();
    OutTextXY(100, 100, c.plain);
    // The snapshot must be a copy, since the frame is cleared and redrawn before the comparison.
    const std::vector<std::uint8_t> plain = Snapshot();
    const int plainCount = Count(1);
    ClearDevice();
    OutTextXY(100, 100, c.accented);
    // More pixels than the bare letter show that the mark was drawn and not dropped.
    EXPECT_GT(Count(1), plainCount) << c.accented;
    // Every pixel of the base letter is still there.
    const std::uint8_t* now = FrameBuffer();
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] == 1) {
        ASSERT_EQ(now[i], 1) << c.accented << " lost a pixel of " << c.plain;
      }
    }
    const int w = TextWidth(c.plain);
    EXPECT_EQ(TextWidth(c.accented), w);
    // The box reaches from 20 rows above the text's origin to 40 below, so marks over and under
    // the letter both count, while its width admits only the letter's own column.
    EXPECT_EQ(CountIn(100, 80, 100 + w, 140, 1), Count(1)) << c.accented << " stays over its letter";
  }
}

TEST_F(GraphicsTest, UnregisteredStrokedFontFallsBackToBitmapFont) {
  // A valid font number without a registered font gives grFontNotFound, while a number that names
  // no font, such as 99 below, gives grInvalidFontNum.
  SetTextStyle(GothicFont, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grFontNotFound);
  TextSettingsType ts{};
  GetTextSettings(ts);
  EXPECT_EQ(ts.font, DefaultFont);
  // Three cells of 8 pixels: measuring has gone over to the bitmap font too, not just the reported
  // setting.
  EXPECT_EQ(TextWidth("abc"), 24);
  SetTextStyle(99, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grInvalidFontNum);
  ResetGraphicsForTests();
  gfxtest::StartGraphics("vga");
}

}  // namespace
