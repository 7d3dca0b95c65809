// Parsing of the embedded fonts, and refusal of damaged font data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts.h"

using namespace platform;

namespace {

TEST(FontBitmap, EmbeddedFontParsesWithUnicodeTable) {
  const BitmapFont& f = DefaultBitmapFont();
  EXPECT_EQ(f.height, 8);
  EXPECT_GE(f.glyphCount, 256);
  ASSERT_GE(f.fallback, 0);
  // The fallback is the glyph of '?', so a character the font lacks yields that same index.
  // Comparing with f.fallback therefore tells a real match from a miss, as the next checks do.
  EXPECT_EQ(f.Find(U'?'), f.fallback);
  for (char32_t c : {U'A', U'ä', U'√', U'∙', U'█', U'È', U'ß'}) EXPECT_NE(f.Find(c), f.fallback) << static_cast<unsigned>(c);
  EXPECT_EQ(f.Find(U'\u4E00'), f.fallback);
}

TEST(FontBitmap, DamagedDataIsRefused) {
  BitmapFont f;
  const std::vector<std::uint8_t> font(embedded::FontVga8, embedded::FontVga8 + embedded::FontVga8_size);
  EXPECT_TRUE(ParsePsf1(font.data(), font.size(), f));
  EXPECT_FALSE(ParsePsf1(nullptr, 0, f));
  // Three bytes cannot hold the four-byte header.
  EXPECT_FALSE(ParsePsf1(font.data(), 3, f));
  // After the header, 96 bytes remain: twelve glyphs of eight bytes, far fewer than the header
  // announces.
  EXPECT_FALSE(ParsePsf1(font.data(), 100, f)) << "glyphs cut off";
  std::vector<std::uint8_t> wrong = font;
  wrong[0] = 0x37;
  EXPECT_FALSE(ParsePsf1(wrong.data(), wrong.size(), f));
  // A Unicode table cut short still parses, with the glyphs it does name.
  EXPECT_TRUE(ParsePsf1(font.data(), 4 + 512 * 8 + 7, f));
}

TEST(FontStroked, EmbeddedHersheyFontsParse) {
  const std::pair<const std::uint8_t*, std::size_t> fonts[] = {
      {embedded::FontSansSerif, embedded::FontSansSerif_size},
      {embedded::FontSmall, embedded::FontSmall_size},
      {embedded::FontTriplex, embedded::FontTriplex_size}};
  for (const auto& [data, size] : fonts) {
    StrokeFont f;
    // The length goes along explicitly, so the parser needs no terminating zero. ASSERT stops here
    // because the lookups below dereference their result.
    ASSERT_TRUE(ParseHershey(std::string_view(reinterpret_cast<const char*>(data), size), f));
    ASSERT_NE(f.Find(U'A'), nullptr);
    EXPECT_GT(f.Find(U'A')->right - f.Find(U'A')->left, 10);
    EXPECT_FALSE(f.Find(U' ')->right == f.Find(U' ')->left);
    EXPECT_GT(f.Find(U'A')->points.size(), 4u);
    // Unlike the bitmap font, a stroke font answers a missing character with null, so callers must
    // check before use.
    EXPECT_EQ(f.Find(U'ä'), nullptr);
  }
}

TEST(FontStroked, ParsesWrappedGlyphsAndRefusesDamage) {
  // One glyph "!" written over two lines, then 94 empty glyphs.
  std::string text = "12345  9MWRFRT R\nRYQZR[SZRY\n";
  for (int i = 0; i < 94; ++i) text += "12345  1JZ\n";
  StrokeFont f;
  ASSERT_TRUE(ParseHershey(text, f));
  // Records carry no character code that counts: their order does, starting at the space, so the
  // first record is found there.
  const StrokeGlyph* bang = f.Find(U' ');
  ASSERT_NE(bang, nullptr);
  // Coordinates are letters measured from 'R': 'M' is 77 - 82 = -5 and 'W' is 87 - 82 = 5.
  EXPECT_EQ(bang->left, -5);
  EXPECT_EQ(bang->right, 5);
  // The count of 9 includes the left/right pair, which leaves 8 pairs, stored flat as 16 numbers.
  // The third pair, " R", lifts the pen, hence the mark at index 4.
  EXPECT_EQ(bang->points.size(), 16u);
  EXPECT_EQ(bang->points[4], PenUp);

  // Half the text holds 46 whole glyphs of the 95 needed.
  EXPECT_FALSE(ParseHershey(text.substr(0, text.size() / 2), f)) << "too few glyphs";
  EXPECT_FALSE(ParseHershey("", f));
  std::string wrongCount = text;
  wrongCount[6] = '8';   // one vertex fewer than written
  EXPECT_FALSE(ParseHershey(wrongCount, f));
  std::string badNumber = text;
  badNumber[2] = 'x';
  EXPECT_FALSE(ParseHershey(badNumber, f));
  std::string control = text;
  control[12] = '\x01';
  EXPECT_FALSE(ParseHershey(control, f));
}

}  // namespace
