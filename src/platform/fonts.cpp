// Parsing of the PSF1 bitmap font and the Hershey stroked fonts.
#include "platform/fonts.h"

namespace platform {

// Can return -1, so a caller must test the result before passing it to Rows, which multiplies the
// index without a check.
int BitmapFont::Find(char32_t c) const {
  auto it = glyphOf.find(c);
  if (it != glyphOf.end()) return it->second;
  return fallback;
}

// The font is reset first and filled only after the header and size checks pass, so a false return
// leaves it empty.
bool ParsePsf1(const std::uint8_t* data, std::size_t size, BitmapFont& font) {
  font = BitmapFont{};
  if (data == nullptr || size < 4 || data[0] != 0x36 || data[1] != 0x04) return false;
  const int mode = data[2];
  const int height = data[3];
  const int count = (mode & 0x01) ? 512 : 256;
  if (height <= 0 || height > 32) return false;
  const std::size_t glyphBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(height);
  // Subtracting 4 cannot wrap because shorter input was refused above. A 256-glyph font of height
  // 8 needs 2048 bytes after the header.
  if (size - 4 < glyphBytes) return false;
  font.height = height;
  font.glyphCount = count;
  font.rows.assign(data + 4, data + 4 + glyphBytes);
  std::size_t pos = 4 + glyphBytes;
  if (mode & 0x02) {
    // Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts sequences of
    // combined characters, which a single-code-point lookup skips.
    for (int g = 0; g < count && pos + 1 < size; ++g) {
      bool inSequence = false;
      while (pos + 1 < size) {
        const unsigned v = data[pos] | (static_cast<unsigned>(data[pos + 1]) << 8);
        pos += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) {
          inSequence = true;
          continue;
        }
        // emplace keeps the first entry, so a code point listed under two glyphs stays with the
        // lower glyph index.
        if (!inSequence) font.glyphOf.emplace(static_cast<char32_t>(v), g);
      }
    }
  } else {
    // Without a table the code point is the glyph index, and the upper half of a 512-glyph font
    // gets no mapping.
    for (int g = 0; g < count && g < 256; ++g) font.glyphOf.emplace(static_cast<char32_t>(g), g);
  }
  auto q = font.glyphOf.find(U'?');
  font.fallback = q != font.glyphOf.end() ? q->second : ('?' < count ? '?' : -1);
  return true;
}

const BitmapFont& DefaultBitmapFont() {
  static const BitmapFont font = [] {
    BitmapFont f;
    ParsePsf1(embedded::FontVga8, embedded::FontVga8_size, f);
    return f;
  }();
  return font;
}

// Indexes from the space character: 'A' (65) gives glyphs[33]. The pointer is into the vector, so
// it is valid only while glyphs is unchanged.
const StrokeGlyph* StrokeFont::Find(char32_t c) const {
  if (c < 32) return nullptr;
  const std::size_t i = c - 32;
  return i < glyphs.size() ? &glyphs[i] : nullptr;
}

// Glyphs are stored in text order and the parsed id is not used, so position alone decides the
// character. A false return can leave the glyphs read so far in font.
bool ParseHershey(std::string_view text, StrokeFont& font) {
  font = StrokeFont{};
  std::size_t pos = 0;
  auto skipLineBreaks = [&] {
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
  };
  // Reads a right-aligned field: "  12" at width 4 gives 12, while an all-blank field or a blank
  // after a digit fails.
  auto number = [&](std::size_t width, int& value) {
    if (pos + width > text.size()) return false;
    value = 0;
    bool digits = false;
    for (std::size_t k = 0; k < width; ++k) {
      const char ch = text[pos + k];
      if (ch >= '0' && ch <= '9') {
        value = value * 10 + (ch - '0');
        digits = true;
      } else if (ch != ' ' || digits) {
        return false;
      }
    }
    pos += width;
    return digits;
  };
  // Reads the next coordinate character, stepping over the line breaks of wrapped glyphs.
  auto coordinate = [&](int& value) {
    skipLineBreaks();
    if (pos >= text.size()) return false;
    const char ch = text[pos++];
    // This range limits values to -50..44, which fit std::int8_t and cannot collide with PenUp.
    if (ch < ' ' || ch > '~') return false;
    value = ch - 'R';
    return true;
  };
  for (;;) {
    skipLineBreaks();
    if (pos >= text.size()) break;
    int id = 0, count = 0;
    // The count includes the bound pair, so a count of 9 means 8 coordinate pairs and the loop
    // below starts at 1.
    if (!number(5, id) || !number(3, count) || count < 1) return false;
    StrokeGlyph glyph;
    int l = 0, r = 0;
    if (!coordinate(l) || !coordinate(r)) return false;
    glyph.left = l;
    glyph.right = r;
    for (int k = 1; k < count; ++k) {
      int x = 0, y = 0;
      if (!coordinate(x) || !coordinate(y)) return false;
      if (x == ' ' - 'R' && y == 0) {
        // Pushed twice so that points keeps its two-values-per-entry layout.
        glyph.points.push_back(PenUp);
        glyph.points.push_back(PenUp);
      } else {
        glyph.points.push_back(static_cast<std::int8_t>(x));
        glyph.points.push_back(static_cast<std::int8_t>(y));
      }
    }
    if (glyph.right < glyph.left) return false;
    font.glyphs.push_back(std::move(glyph));
    // The rest of the line must be empty (a wrong count shows here).
    if (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') return false;
  }
  return font.glyphs.size() >= 95;
}

}  // namespace platform
