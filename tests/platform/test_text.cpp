// UTF-8 counting, decoding, encoding, cutting, and the code page 437 mapping.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

using namespace platform;

namespace {

// Pins down that lengths and cuts go by character, not by byte: "Wärme" is 6 bytes but 5
// characters. Malformed input follows one rule throughout: an invalid byte counts as one
// character, which decoding turns into U+FFFD and cutting keeps unchanged. The code page tests go
// through both mapping directions, so the two must stay exact inverses.
TEST(TextUtf8, LengthCountsCodePoints) {
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("abc"), 3);
  EXPECT_EQ(TextLength("Wärme"), 5);
  EXPECT_EQ(TextLength("√∙█"), 3);
  EXPECT_EQ(TextLength("\xF0\x9F\x98\x80"), 1);   // four bytes
  EXPECT_EQ(TextLength("a\xFF" "b"), 3) << "an invalid byte counts as one character";
}

TEST(TextUtf8, InvalidBytesDecodeAsReplacement) {
  struct Case {
    const char* bytes;
    std::u32string want;
  };
  // Some literals are split because a hex escape takes every hex digit that follows: "\x80a" would
  // be read as one oversized escape.
  const Case cases[] = {
      {"\xFF", U"\uFFFD"},
      {"\x80" "a", U"\uFFFDa"},                 // stray continuation byte
      {"\xC3", U"\uFFFD"},                      // truncated at the end
      {"\xC3" "a", U"\uFFFDa"},                 // truncated before an ASCII byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
      {"\xE2\x88\x9A", U"\u221A"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.bytes;
}

TEST(TextUtf8, EncodeRoundTrips) {
  const std::u32string text = U"aä√\U0001F600ß";
  EXPECT_EQ(EncodeUtf8(text), "aä√\xF0\x9F\x98\x80ß");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  // Neither a value above U+10FFFF nor a surrogate can be encoded, so each becomes U+FFFD, the
  // bytes EF BF BD.
  EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(TextUtf8, LeftCutsWholeCharacters) {
  EXPECT_EQ(TextLeft("Wärme", 2), "Wä");
  EXPECT_EQ(TextLeft("Wärme", 0), "");
  EXPECT_EQ(TextLeft("Wärme", -3), "");
  EXPECT_EQ(TextLeft("Wärme", 99), "Wärme");
  EXPECT_EQ(TextLeft("ä\xFF" "b", 2), "ä\xFF");
}

TEST(TextCp437, LettersAndBlocksRoundTrip) {
  struct Case {
    int byte;
    char32_t c;
  };
  const Case cases[] = {{0x84, U'ä'}, {0x94, U'ö'}, {0x81, U'ü'}, {0x8E, U'Ä'}, {0x99, U'Ö'},
                        {0x9A, U'Ü'}, {0xE1, U'ß'}, {0x82, U'é'}, {0xDB, U'█'}, {0xB0, U'░'},
                        {0xC4, U'─'}, {0xC9, U'╔'}, {0xFB, U'√'}, {0xF9, U'∙'}, {0x41, U'A'}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<unsigned>(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte))), static_cast<unsigned>(c.c)) << c.byte;
    EXPECT_EQ(UnicodeToCp437(c.c), c.byte) << c.byte;
  }
  for (int b = 0; b < 256; ++b) {
    // Fails if two bytes share a character, since the way back can return only one of them.
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
  }
  // Control keys stay control characters.
  EXPECT_EQ(Cp437ToUnicode(13), U'\r');
  EXPECT_EQ(Cp437ToUnicode(27), char32_t{27});
  // A character outside the code page gives -1, which no byte value can equal.
  EXPECT_EQ(UnicodeToCp437(U'È'), -1);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

}  // namespace
