// Text in the 8x8 bitmap font (sizes 1..10, each pixel n x n) and in the stroked fonts,
// horizontal or turned a quarter counter-clockwise, with justification and text measures.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/text.h"

namespace platform {
namespace gfx {
namespace {

using i64 = std::int64_t;

// Stroked fonts: size 4 draws one font unit as 0.7 pixels (about 12 pixels a character of
// mixed-case SansSerif); the sizes scale that by the factors below, in sixths.
constexpr double StrokeBaseScale = 0.7;
constexpr int StrokeSixths[10] = {3, 4, 5, 6, 8, 10, 12, 15, 18, 24};
// Font units from the top of the capitals to the baseline.
constexpr int StrokeCapTop = -12;
constexpr int StrokeBaseline = 9;

double StrokeScale(int size) { return StrokeBaseScale * StrokeSixths[std::clamp(size, 1, 10) - 1] / 6.0; }

// The stroked fonts hold ASCII only: accented letters are measured and drawn as their base
// letter (DrawStrokeText adds the accent), sharp s becomes "ss", anything else becomes '?'.
std::u32string FoldToAscii(std::u32string_view text) {
  static const char32_t* const From = U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöøùúûüýÿ";
  static const char* const To = "AAAAAACEEEEIIIINOOOOOOUUUUYaaaaaaceeeeiiiinoooooouuuuyy";
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 32 && c <= 126) {
      out.push_back(c);
    } else if (c == U'ß') {
      out += U"ss";
    } else {
      const std::u32string_view from(From);
      const std::size_t k = from.find(c);
      out.push_back(k != std::u32string_view::npos ? static_cast<char32_t>(To[k]) : U'?');
    }
  }
  return out;
}

const StrokeFont* CurrentStrokeFont() {
  const State& s = S();
  if (s.font == DefaultFont || !s.fontRegistered[s.font]) return nullptr;
  return &s.strokeFonts[s.font];
}

double StrokeAdvance(const StrokeFont& font, std::u32string_view folded, double scale) {
  double w = 0;
  for (char32_t c : folded) {
    const StrokeGlyph* g = font.Find(c);
    if (g == nullptr) g = font.Find(U'?');
    if (g != nullptr) w += (g->right - g->left) * scale;
  }
  return w;
}

// Along-the-text length and across-the-text height of a string in the current font.
void Measure(std::string_view text, i64& length, i64& height) {
  const State& s = S();
  if (const StrokeFont* font = CurrentStrokeFont()) {
    const double scale = StrokeScale(s.charSize);
    length = std::llround(StrokeAdvance(*font, FoldToAscii(DecodeUtf8(text)), scale));
    height = std::llround((StrokeBaseline - StrokeCapTop) * scale);
    return;
  }
  length = static_cast<i64>(TextLength(text)) * 8 * s.charSize;
  height = 8 * static_cast<i64>(s.charSize);
}

// Maps a point of the text's own frame (u along the text from its start, v down across it)
// to the screen; vertical text reads from bottom to top inside its box.
struct TextFrame {
  i64 left, top;      // box corner on the screen
  i64 length;         // along the text
  bool vertical;
  void Map(double u, double v, i64& x, i64& y) const {
    if (vertical) {
      x = left + std::llround(v);
      y = top + length - std::llround(u);
    } else {
      x = left + std::llround(u);
      y = top + std::llround(v);
    }
  }
};

void DrawBitmapText(const TextFrame& f, std::string_view text, int size, int color, const Rect& clip) {
  const BitmapFont& font = DefaultBitmapFont();
  if (font.height <= 0) return;
  const i64 n = size;
  i64 pen = 0;
  for (char32_t c : DecodeUtf8(text)) {
    const i64 cell = 8 * n;
    // The character's box, to skip characters that are wholly clipped away.
    Rect box = f.vertical ? Rect{f.left, f.top + f.length - pen - cell, f.left + font.height * n - 1, f.top + f.length - pen - 1}
                          : Rect{f.left + pen, f.top, f.left + pen + cell - 1, f.top + font.height * n - 1};
    pen += cell;
    if (box.x2 < clip.x1 || box.x1 > clip.x2 || box.y2 < clip.y1 || box.y1 > clip.y2) continue;
    const int glyph = font.Find(c);
    if (glyph < 0) continue;
    const std::uint8_t* rows = font.Rows(glyph);
    if (n == 1 && !f.vertical) {
      // Size 1 across: each set bit is one pixel, written straight where the clip lets it.
      const auto ink = static_cast<std::uint8_t>(color);
      const bool inside = box.x1 >= clip.x1 && box.x2 <= clip.x2;
      for (int gy = 0; gy < font.height; ++gy) {
        const i64 y = box.y1 + gy;
        const unsigned bits = rows[gy];
        if (y < clip.y1 || y > clip.y2 || bits == 0) continue;
        for (int gx = 0; gx < 8; ++gx) {
          const i64 x = box.x1 + gx;
          if ((bits & (0x80u >> gx)) && (inside || (x >= clip.x1 && x <= clip.x2))) SetPixel(x, y, ink);
        }
      }
      continue;
    }
    for (int gy = 0; gy < font.height; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (!(rows[gy] & (0x80 >> gx))) continue;
        Rect px = f.vertical
                      ? Rect{box.x1 + gy * n, box.y2 - (gx + 1) * n + 1, box.x1 + (gy + 1) * n - 1, box.y2 - gx * n}
                      : Rect{box.x1 + gx * n, box.y1 + gy * n, box.x1 + (gx + 1) * n - 1, box.y1 + (gy + 1) * n - 1};
        FillRectAbs(px, color);
      }
    }
  }
}

// The accent a letter carries over (or, for the cedilla, under) its base letter: the stroked
// fonts have plain ASCII glyphs only, and German and French texts need ä, é, ç and the like.
enum class Accent { None, Diaeresis, Acute, Grave, Circumflex, Cedilla };
Accent AccentOf(char32_t c) {
  switch (c) {
    case U'Ä': case U'Ë': case U'Ï': case U'Ö': case U'Ü': case U'ä': case U'ë': case U'ï':
    case U'ö': case U'ü': case U'ÿ': return Accent::Diaeresis;
    case U'Á': case U'É': case U'Í': case U'Ó': case U'Ú': case U'Ý': case U'á': case U'é':
    case U'í': case U'ó': case U'ú': case U'ý': return Accent::Acute;
    case U'À': case U'È': case U'Ì': case U'Ò': case U'Ù': case U'à': case U'è': case U'ì':
    case U'ò': case U'ù': return Accent::Grave;
    case U'Â': case U'Ê': case U'Î': case U'Ô': case U'Û': case U'â': case U'ê': case U'î':
    case U'ô': case U'û': return Accent::Circumflex;
    case U'Ç': case U'ç': return Accent::Cedilla;
    default: return Accent::None;
  }
}

void DrawStrokeText(const TextFrame& f, const StrokeFont& font, std::string_view text, int size, int color) {
  const double scale = StrokeScale(size);
  double pen = 0;
  // One stroke in font units relative to the glyph centre cx (v measured from the cap top).
  auto stroke = [&](double cx, double x1, double y1, double x2, double y2) {
    i64 ax = 0, ay = 0, bx = 0, by = 0;
    f.Map(pen + (cx + x1) * scale, (y1 - StrokeCapTop) * scale, ax, ay);
    f.Map(pen + (cx + x2) * scale, (y2 - StrokeCapTop) * scale, bx, by);
    LineAbs(ax, ay, bx, by, color, CopyPut, NormWidth, 0xFFFF);
  };
  for (char32_t original : DecodeUtf8(text)) {
    const std::u32string folded = FoldToAscii(std::u32string_view(&original, 1));
    for (char32_t c : folded) {
      const StrokeGlyph* g = font.Find(c);
      if (g == nullptr) g = font.Find(U'?');
      if (g == nullptr) continue;
      bool down = false;
      i64 px = 0, py = 0;
      for (std::size_t k = 0; k + 1 < g->points.size(); k += 2) {
        if (g->points[k] == PenUp) {
          down = false;
          continue;
        }
        const double u = pen + (g->points[k] - g->left) * scale;
        const double v = (g->points[k + 1] - StrokeCapTop) * scale;
        i64 x = 0, y = 0;
        f.Map(u, v, x, y);
        if (down) LineAbs(px, py, x, y, color, CopyPut, NormWidth, 0xFFFF);
        px = x, py = y, down = true;
      }
      const Accent accent = AccentOf(original);
      if (accent != Accent::None) {
        const double cx = -g->left;   // glyph centre, measured from the pen
        const bool upper = original < 0xE0 && original != U'ß';
        const double top = upper ? StrokeCapTop - 3 : -8;   // just above capitals / x-height
        switch (accent) {
          case Accent::Diaeresis:
            for (double dx : {-3.0, 3.0}) {
              stroke(cx, dx - 0.5, top, dx + 0.5, top);
              stroke(cx, dx - 0.5, top + 1, dx + 0.5, top + 1);
            }
            break;
          case Accent::Acute: stroke(cx, -1, top + 1, 2, top - 2); break;
          case Accent::Grave: stroke(cx, 1, top + 1, -2, top - 2); break;
          case Accent::Circumflex:
            stroke(cx, -3, top + 1, 0, top - 2);
            stroke(cx, 0, top - 2, 3, top + 1);
            break;
          case Accent::Cedilla:
            stroke(cx, 0, StrokeBaseline, 0, StrokeBaseline + 2);
            stroke(cx, 0, StrokeBaseline + 2, -2, StrokeBaseline + 3);
            break;
          case Accent::None: break;
        }
      }
      pen += (g->right - g->left) * scale;
    }
  }
}

}  // namespace
}  // namespace gfx

using gfx::S;

void OutTextXY(int x, int y, std::string_view text) {
  gfx::Touch();
  const gfx::State& s = S();
  std::int64_t length = 0, height = 0;
  gfx::Measure(text, length, height);
  const bool vertical = s.direction == VertDir;
  // The text's box on the screen: width and height swap for vertical text.
  const std::int64_t boxW = vertical ? height : length, boxH = vertical ? length : height;
  std::int64_t left = gfx::OriginX() + x, top = gfx::OriginY() + y;
  if (s.horiz == CenterText) left -= boxW / 2;
  else if (s.horiz == RightText) left -= boxW;
  if (s.vert == CenterText) top -= boxH / 2;
  else if (s.vert == BottomText) top -= boxH;
  const gfx::Rect clip = gfx::ClipRect();
  if (clip.Empty() || left > clip.x2 || top > clip.y2 || left + boxW < clip.x1 || top + boxH < clip.y1) return;
  const gfx::TextFrame frame{left, top, length, vertical};
  if (const StrokeFont* font = gfx::CurrentStrokeFont()) {
    gfx::DrawStrokeText(frame, *font, text, s.charSize, s.color);
  } else {
    gfx::DrawBitmapText(frame, text, s.charSize, s.color, clip);
  }
}

void OutText(std::string_view text) {
  OutTextXY(S().cpX, S().cpY, text);
  // Only left-justified horizontal text moves the current position on.
  if (S().direction == HorizDir && S().horiz == LeftText) S().cpX = gfx::SaturatingAdd(S().cpX, TextWidth(text));
}

int TextWidth(std::string_view text) {
  std::int64_t length = 0, height = 0;
  gfx::Measure(text, length, height);
  return static_cast<int>(std::min<std::int64_t>(length, INT32_MAX));
}

int TextHeight(std::string_view text) {
  std::int64_t length = 0, height = 0;
  gfx::Measure(text, length, height);
  return static_cast<int>(height);
}

}  // namespace platform
