// Font data: the 8x8 PSF1 bitmap font and the Hershey stroked fonts, parsed from the bytes
// embedded at build time, and the in-memory driver and font images that registration checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A driver or font image as RegisterBGIdriver / RegisterBGIfont receive it. Drivers carry no
// data; fonts point at the stroked font's text.
struct ResourceImage {
  std::uint32_t magic;
  char name[8];   // "EGAVGA", "HERC", "SANS", "LITT", "TRIP", zero-padded
  const std::uint8_t* data;
  std::size_t size;
};
constexpr std::uint32_t ResourceMagic = 0x3156524Fu;   // "ORV1" little-endian

// ---- bitmap font (PSF1)
struct BitmapFont {
  int height = 0;     // rows a glyph, 8 pixels wide
  int glyphCount = 0;
  std::vector<std::uint8_t> rows;   // glyphCount * height bytes, bit 7 = leftmost pixel
  std::unordered_map<char32_t, int> glyphOf;
  int fallback = -1;   // glyph of '?', drawn for characters the font lacks
  // Glyph index for a code point: its own, else the fallback (-1 when the font is empty).
  int Find(char32_t c) const;
  const std::uint8_t* Rows(int glyph) const { return rows.data() + static_cast<std::size_t>(glyph) * static_cast<std::size_t>(height); }
};
// Parses a PSF1 font with or without its Unicode table; false when the bytes are no PSF1 font.
bool ParsePsf1(const std::uint8_t* data, std::size_t size, BitmapFont& font);
// The embedded 8x8 font, parsed on first use.
const BitmapFont& DefaultBitmapFont();

// ---- stroked fonts (Hershey JHF text)
struct StrokeGlyph {
  int left = 0, right = 0;   // horizontal bounds; the advance is right - left
  // Pen moves as (x, y) pairs relative to the glyph's centre, y downwards; PenUp separates strokes.
  std::vector<std::int8_t> points;
};
constexpr std::int8_t PenUp = -128;
struct StrokeFont {
  std::vector<StrokeGlyph> glyphs;   // glyphs[i] is the character 32 + i
  const StrokeGlyph* Find(char32_t c) const;
};
// Parses JHF text: per glyph a 5-character number, a 3-character vertex count, then the
// bound pair and the coordinate pairs (offset by 'R', " R" = pen up); lines may wrap.
// False unless at least the 95 printable ASCII glyphs parse.
bool ParseHershey(std::string_view text, StrokeFont& font);

namespace embedded {
extern const std::uint8_t FontVga8[];
extern const std::size_t FontVga8_size;
extern const std::uint8_t FontSansSerif[];
extern const std::size_t FontSansSerif_size;
extern const std::uint8_t FontSmall[];
extern const std::size_t FontSmall_size;
extern const std::uint8_t FontTriplex[];
extern const std::size_t FontTriplex_size;
}  // namespace embedded

}  // namespace platform
