// Private to the rasterizer: the one state record, the clip rectangle and the pixel writer
// that every primitive ends in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"

namespace platform::gfx {

enum class Adapter { Vga, Ega, Herc };

struct Rect {   // absolute screen pixels, both corners inclusive; empty when x1 > x2 or y1 > y2
  std::int64_t x1, y1, x2, y2;
  bool Empty() const { return x1 > x2 || y1 > y2; }
};

struct State {
  // adapter and frame
  Adapter adapter = Adapter::Vga;
  int width = 640, height = 480, maxColor = 15;
  int driver = Detect, mode = 0;
  bool active = false;
  bool initialised = false;   // InitGraph succeeded once (SetGraphMode may re-enter)
  std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(640 * 480, 0);
  std::uint64_t version = 0;
  int result = grOk;
  // registration
  bool egaVgaDriver = false, hercDriver = false;
  StrokeFont strokeFonts[5];
  bool fontRegistered[5] = {};
  // drawing settings
  ViewPortType view{0, 0, 639, 479, true};
  int color = 15;
  int fillPattern = SolidFill, fillColor = 15;
  int lineStyle = SolidLn;
  unsigned userPattern = 0xFFFF;
  int thickness = NormWidth;
  int writeMode = CopyPut;
  int font = DefaultFont, direction = HorizDir, charSize = 1;
  int horiz = LeftText, vert = TopText;
  int cpX = 0, cpY = 0;
  // one stamp a pixel: an XOR primitive toggles each of its pixels once
  std::vector<std::uint32_t> stamps = std::vector<std::uint32_t>(640 * 480, 0);
  std::uint32_t stamp = 0;
};

// The state record, made on first use. Inline, so that the pixel writers reach it without a call.
inline State& S() {
  static State state;
  return state;
}

// Drawing defaults of InitGraph / SetGraphMode for the current adapter, screen cleared.
void ApplyDefaults();
// Where drawing may land: the viewport when clipping, always within the screen.
Rect ClipRect();
inline std::int64_t OriginX() { return S().view.x1; }
inline std::int64_t OriginY() { return S().view.y1; }
inline int MaskColor(int c) { return c & S().maxColor; }
inline void Touch() { ++S().version; }

// Pixels of the frame are written only by the writers below: WritePixel for one pixel in a write
// mode (Plot and PutImage go through it), SetPixel and FillSpan in copy mode, ClearFrame for the
// whole screen. Everything else reads through PixelAt.
inline void WritePixel(std::uint8_t& p, int color, int op) {
  const auto c = static_cast<std::uint8_t>(color);
  switch (op) {
    case XORPut: p = static_cast<std::uint8_t>(p ^ c); break;
    case OrPut: p = static_cast<std::uint8_t>(p | c); break;
    case AndPut: p = static_cast<std::uint8_t>(p & c); break;
    case NotPut: p = static_cast<std::uint8_t>(~c & S().maxColor); break;
    default: p = c; break;
  }
}
inline std::uint8_t& PixelAt(std::int64_t x, std::int64_t y) {
  return S().frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(S().width) + static_cast<std::size_t>(x)];
}
// One absolute pixel in copy mode, already clipped.
inline void SetPixel(std::int64_t x, std::int64_t y, int color) { PixelAt(x, y) = static_cast<std::uint8_t>(color); }
// Absolute pixels x1..x2 of row y in copy mode, already clipped (x1 <= x2).
inline void FillSpan(std::int64_t x1, std::int64_t x2, std::int64_t y, int color) {
  std::memset(&PixelAt(x1, y), color, static_cast<std::size_t>(x2 - x1 + 1));
}
// Every pixel of the screen to colour 0.
inline void ClearFrame() { std::fill(S().frame.begin(), S().frame.end(), std::uint8_t{0}); }

// Starts a new XOR primitive: pixels plotted through Plot toggle at most once until the next.
void BeginPrimitive();
// Plots one absolute pixel that the caller has already clipped, in the given mode; in XOR mode
// a pixel already toggled by the current primitive is left alone.
inline void Plot(std::int64_t x, std::int64_t y, int color, int op) {
  State& s = S();
  const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x);
  if (op == XORPut) {
    if (s.stamps[i] == s.stamp) return;
    s.stamps[i] = s.stamp;
  }
  WritePixel(s.frame[i], color, op);
}
// Fills an absolute rectangle (clipped here) with one colour in copy mode.
void FillRectAbs(Rect r, int color);
// Line between absolute points, clipped, with the current style and thickness, in the given mode.
void LineAbs(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int color, int op,
             int thickness, unsigned pattern);
// The 16-bit pattern of the current line style.
unsigned CurrentLinePattern();
// Adds without leaving the int range (coordinates that the caller sums may be anything).
int SaturatingAdd(int a, int b);

}  // namespace platform::gfx
