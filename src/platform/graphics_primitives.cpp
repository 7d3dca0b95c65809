// Lines, rectangles, circles, polylines, bars, 3-D bars and flood fill. Every primitive clips
// at its top, so inner loops touch only visible pixels and huge coordinates cost nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_internal.h"

namespace platform {
namespace gfx {
namespace {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;   // products of coordinates that may reach 2^66

// Fill patterns, one byte a row, bit 7 = the pixel at x % 8 == 0; aligned to screen pixels.
constexpr std::uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},   // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},   // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // LtSlashFill
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},   // SlashFill
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},   // BkSlashFill
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},   // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},   // InterleaveFill
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},   // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},   // CloseDotFill
};

constexpr unsigned DottedPattern = 0xCCCC;   // 2 on, 2 off
constexpr unsigned CenterPattern = 0xFF18;   // long dash, short dash
constexpr unsigned DashedPattern = 0xF8F8;   // 5 on, 3 off

// Largest radius drawn with the exact midpoint algorithm; larger (never on screen in full)
// circles are drawn row by row over the visible rows only.
constexpr i64 MaxMidpointRadius = 8192;

i64 CeilDiv(i128 a, i128 b) {   // b > 0
  i128 q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return static_cast<i64>(std::clamp<i128>(q, INT64_MIN / 4, INT64_MAX / 4));
}

// One pixel-wide line. Step i along the major axis lands at minor offset
// floor((2*i*B + A) / (2*A)), the rounding of Bresenham's line; the visible range of i is
// solved for first, so only visible pixels are iterated, whatever the end points.
void SingleLine(i64 x0, i64 y0, i64 x1, i64 y1, int color, int op, unsigned pattern) {
  const Rect clip = ClipRect();
  if (clip.Empty() || (pattern & 0xFFFF) == 0) return;
  const i64 dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const i64 a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const i64 da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const i64 sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  const i64 A = std::llabs(da), B = std::llabs(db);
  const i64 ca1 = xMajor ? clip.x1 : clip.y1, ca2 = xMajor ? clip.x2 : clip.y2;
  const i64 cb1 = xMajor ? clip.y1 : clip.x1, cb2 = xMajor ? clip.y2 : clip.x2;

  i64 lo = 0, hi = A;
  // major axis inside the clip
  if (sa > 0) lo = std::max(lo, ca1 - a0), hi = std::min(hi, ca2 - a0);
  else lo = std::max(lo, a0 - ca2), hi = std::min(hi, a0 - ca1);
  // minor offset k inside the clip
  const i64 kMin = sb > 0 ? cb1 - b0 : b0 - cb2;
  const i64 kMax = sb > 0 ? cb2 - b0 : b0 - cb1;
  if (B == 0) {
    if (kMin > 0 || kMax < 0) return;
  } else {
    // first i with k(i) >= kMin, last i with k(i) <= kMax
    lo = std::max(lo, CeilDiv((2 * static_cast<i128>(kMin) - 1) * A, 2 * static_cast<i128>(B)));
    hi = std::min(hi, CeilDiv((2 * static_cast<i128>(kMax) + 1) * A, 2 * static_cast<i128>(B)) - 1);
  }
  if (lo > hi) return;
  if (A == 0) {   // a single point
    if (pattern & 0x8000) Plot(x0, y0, color, op);
    return;
  }
  const i128 num = 2 * static_cast<i128>(lo) * B + A;
  i64 k = static_cast<i64>(num / (2 * static_cast<i128>(A)));
  i64 r = static_cast<i64>(num % (2 * static_cast<i128>(A)));
  const i64 twoA = 2 * A, twoB = 2 * B;
  for (i64 i = lo; i <= hi; ++i) {
    if (pattern & (0x8000u >> (i & 15))) {
      const i64 a = a0 + sa * i, b = b0 + sb * k;
      if (xMajor) Plot(a, b, color, op);
      else Plot(b, a, color, op);
    }
    r += twoB;
    if (r >= twoA) r -= twoA, ++k;
  }
}

void FillPatternRectAbs(Rect r, int pattern, int color) {
  const Rect clip = ClipRect();
  r.x1 = std::max(r.x1, clip.x1), r.y1 = std::max(r.y1, clip.y1);
  r.x2 = std::min(r.x2, clip.x2), r.y2 = std::min(r.y2, clip.y2);
  if (r.Empty()) return;
  const std::uint8_t* rows = FillPatterns[std::clamp(pattern, 0, 11)];
  const auto c = static_cast<std::uint8_t>(color);
  for (i64 y = r.y1; y <= r.y2; ++y) {
    const std::uint8_t bits = rows[y & 7];
    if (bits == 0xFF || bits == 0) {
      FillSpan(r.x1, r.x2, y, bits ? c : 0);
      continue;
    }
    for (i64 x = r.x1; x <= r.x2; ++x) SetPixel(x, y, (bits & (0x80 >> (x & 7))) ? c : 0);
  }
}

// Pixel of the current fill at absolute (x, y).
std::uint8_t FillColorAt(i64 x, i64 y) {
  const State& s = S();
  const std::uint8_t bits = FillPatterns[std::clamp(s.fillPattern, 0, 11)][y & 7];
  return (bits & (0x80 >> (x & 7))) ? static_cast<std::uint8_t>(s.fillColor) : 0;
}

// Circle and ellipse outlines, copy mode, one pixel wide.
struct OutlinePlotter {
  i64 cx, cy;
  Rect clip;
  bool inside;   // the whole outline lies inside the clip: no tests needed
  int color;
  void Put(i64 x, i64 y) const {
    if (!inside && (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2)) return;
    SetPixel(x, y, color);
  }
  void Four(i64 x, i64 y) const {
    Put(cx + x, cy + y), Put(cx - x, cy + y), Put(cx + x, cy - y), Put(cx - x, cy - y);
  }
  void Span(i64 x1, i64 x2, i64 y) const {   // one row, clipped
    x1 = std::max(x1, clip.x1), x2 = std::min(x2, clip.x2);
    if (y < clip.y1 || y > clip.y2 || x1 > x2) return;
    FillSpan(x1, x2, y, color);
  }
};

void MidpointCircle(const OutlinePlotter& p, i64 r) {
  i64 x = 0, y = r, d = 1 - r;
  while (x <= y) {
    p.Four(x, y);
    p.Four(y, x);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// Midpoint ellipse in integers, all decision values scaled by 4.
void MidpointEllipse(const OutlinePlotter& p, i64 rx, i64 ry) {
  const i64 rx2 = rx * rx, ry2 = ry * ry;
  i64 x = 0, y = ry;
  i64 d = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (ry2 * x < rx2 * y) {
    p.Four(x, y);
    ++x;
    if (d < 0) {
      d += 4 * (2 * ry2 * x + ry2);
    } else {
      --y;
      d += 4 * (2 * ry2 * x - 2 * rx2 * y + ry2);
    }
  }
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    p.Four(x, y);
    --y;
    if (d > 0) {
      d += 4 * (rx2 - 2 * rx2 * y);
    } else {
      ++x;
      d += 4 * (2 * ry2 * x - 2 * rx2 * y + rx2);
    }
  }
}

// Outline of a huge ellipse: per visible row, the run of pixels where the outline passes
// through that row (between its half-widths half a row above and below).
void RowEllipse(const OutlinePlotter& p, i64 rx, i64 ry) {
  const i64 yFirst = std::max(p.cy - ry, p.clip.y1), yLast = std::min(p.cy + ry, p.clip.y2);
  auto halfWidth = [&](long double dy) -> i64 {
    if (dy >= static_cast<long double>(ry)) return 0;
    const long double t = dy / static_cast<long double>(ry);
    return std::llround(static_cast<long double>(rx) * std::sqrt(std::max(0.0L, 1.0L - t * t)));
  };
  for (i64 y = yFirst; y <= yLast; ++y) {
    const long double dy = static_cast<long double>(std::llabs(y - p.cy));
    const i64 outer = halfWidth(std::max(0.0L, dy - 0.5L));
    const i64 inner = dy + 0.5L >= static_cast<long double>(ry) ? 0 : std::min(outer, halfWidth(dy + 0.5L) + 1);
    p.Span(p.cx - outer, p.cx - inner, y);
    p.Span(p.cx + inner, p.cx + outer, y);
  }
}

// Two points of a polyline or outline, viewport-relative.
void SegmentRel(i64 x1, i64 y1, i64 x2, i64 y2, int color, int op) {
  LineAbs(OriginX() + x1, OriginY() + y1, OriginX() + x2, OriginY() + y2, color, op,
          S().thickness, CurrentLinePattern());
}

void RectangleOutline(i64 x1, i64 y1, i64 x2, i64 y2, int op) {
  const int c = S().color;
  SegmentRel(x1, y1, x2, y1, c, op);
  SegmentRel(x2, y1, x2, y2, c, op);
  SegmentRel(x2, y2, x1, y2, c, op);
  SegmentRel(x1, y2, x1, y1, c, op);
}

}  // namespace

unsigned CurrentLinePattern() {
  switch (S().lineStyle) {
    case DottedLn: return DottedPattern;
    case CenterLn: return CenterPattern;
    case DashedLn: return DashedPattern;
    case UserBitLn: return S().userPattern & 0xFFFFu;
    default: return 0xFFFF;
  }
}

void FillRectAbs(Rect r, int color) {
  Touch();
  FillPatternRectAbs(r, SolidFill, color);
}

void LineAbs(i64 x1, i64 y1, i64 x2, i64 y2, int color, int op, int thickness, unsigned pattern) {
  if (thickness != ThickWidth) {
    SingleLine(x1, y1, x2, y2, color, op, pattern);
    return;
  }
  // Three parallel lines, side by side across the line's main direction.
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  for (i64 o = -1; o <= 1; ++o) {
    if (xMajor) SingleLine(x1, y1 + o, x2, y2 + o, color, op, pattern);
    else SingleLine(x1 + o, y1, x2 + o, y2, color, op, pattern);
  }
}

}  // namespace gfx

using gfx::S;

void Line(int x1, int y1, int x2, int y2) {
  gfx::Touch();
  gfx::BeginPrimitive();
  gfx::SegmentRel(x1, y1, x2, y2, S().color, S().writeMode);
}

void LineTo(int x, int y) {
  Line(S().cpX, S().cpY, x, y);
  S().cpX = x;
  S().cpY = y;
}

void LineRel(int dx, int dy) { LineTo(gfx::SaturatingAdd(S().cpX, dx), gfx::SaturatingAdd(S().cpY, dy)); }

void Rectangle(int x1, int y1, int x2, int y2) {
  gfx::Touch();
  gfx::BeginPrimitive();
  gfx::RectangleOutline(x1, y1, x2, y2, S().writeMode);
}

void DrawPoly(int numPoints, const PointType* points) {
  if (numPoints <= 0 || points == nullptr) return;
  gfx::Touch();
  gfx::BeginPrimitive();
  if (numPoints == 1) {
    gfx::SegmentRel(points[0].x, points[0].y, points[0].x, points[0].y, S().color, S().writeMode);
    return;
  }
  for (int i = 1; i < numPoints; ++i) {
    gfx::SegmentRel(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, S().color, S().writeMode);
  }
}

void Circle(int x, int y, int radius) {
  if (radius < 0) return;
  gfx::Touch();
  const gfx::State& s = S();
  const std::int64_t rx = radius;
  // Vertical radius for round circles on a 4:3 screen: r * (4 * height) / (3 * width), rounded.
  const std::int64_t num = 4 * static_cast<std::int64_t>(s.height), den = 3 * static_cast<std::int64_t>(s.width);
  std::int64_t ry = (rx * num + den / 2) / den;
  if (rx >= 1 && ry < 1) ry = 1;
  gfx::OutlinePlotter p{gfx::OriginX() + x, gfx::OriginY() + y, gfx::ClipRect(), false, s.color};
  if (p.clip.Empty() || p.cx + rx < p.clip.x1 || p.cx - rx > p.clip.x2 || p.cy + ry < p.clip.y1 ||
      p.cy - ry > p.clip.y2) {
    return;
  }
  p.inside = p.cx - rx >= p.clip.x1 && p.cx + rx <= p.clip.x2 && p.cy - ry >= p.clip.y1 && p.cy + ry <= p.clip.y2;
  if (rx > gfx::MaxMidpointRadius) gfx::RowEllipse(p, rx, ry);
  else if (rx == ry) gfx::MidpointCircle(p, rx);
  else gfx::MidpointEllipse(p, rx, ry);
}

void Bar(int x1, int y1, int x2, int y2) {
  gfx::Touch();
  const std::int64_t ox = gfx::OriginX(), oy = gfx::OriginY();
  gfx::Rect r{ox + std::min(x1, x2), oy + std::min(y1, y2), ox + std::max(x1, x2), oy + std::max(y1, y2)};
  gfx::FillPatternRectAbs(r, S().fillPattern, S().fillColor);
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Bar(x1, y1, x2, y2);
  gfx::BeginPrimitive();
  // The outline is always copied: the front face has just been filled over anyway.
  gfx::RectangleOutline(x1, y1, x2, y2, CopyPut);
  if (depth <= 0) return;
  const std::int64_t dx = depth, dy = -(static_cast<std::int64_t>(depth) * 3 / 4);
  const std::int64_t bx = static_cast<std::int64_t>(x2) + dx;
  const int c = S().color;
  gfx::SegmentRel(x2, y2, bx, y2 + dy, c, CopyPut);
  gfx::SegmentRel(bx, y2 + dy, bx, y1 + dy, c, CopyPut);
  gfx::SegmentRel(x2, y1, bx, y1 + dy, c, CopyPut);
  if (top) {
    gfx::SegmentRel(x1, y1, x1 + dx, y1 + dy, c, CopyPut);
    gfx::SegmentRel(x1 + dx, y1 + dy, bx, y1 + dy, c, CopyPut);
  }
}

void FloodFill(int x, int y, int border) {
  gfx::Touch();
  const gfx::Rect clip = gfx::ClipRect();
  const std::int64_t sx = gfx::OriginX() + x, sy = gfx::OriginY() + y;
  if (clip.Empty() || sx < clip.x1 || sx > clip.x2 || sy < clip.y1 || sy > clip.y2) return;
  const auto b = static_cast<std::uint8_t>(gfx::MaskColor(border));
  if (gfx::PixelAt(sx, sy) == b) return;
  // The stamps mark visited pixels, so the fill ends whatever colour it paints.
  gfx::BeginPrimitive();
  gfx::State& s = S();
  const auto w = static_cast<std::size_t>(s.width);
  auto index = [w](std::int64_t px, std::int64_t py) { return static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px); };
  auto open = [&](std::int64_t px, std::int64_t py) {
    const std::size_t i = index(px, py);
    return s.stamps[i] != s.stamp && s.frame[i] != b;
  };
  std::vector<std::pair<std::int64_t, std::int64_t>> stack{{sx, sy}};
  while (!stack.empty()) {
    const auto [px, py] = stack.back();
    stack.pop_back();
    if (!open(px, py)) continue;
    std::int64_t left = px, right = px;
    while (left > clip.x1 && open(left - 1, py)) --left;
    while (right < clip.x2 && open(right + 1, py)) ++right;
    for (std::int64_t qx = left; qx <= right; ++qx) s.stamps[index(qx, py)] = s.stamp;
    for (std::int64_t ny : {py - 1, py + 1}) {
      if (ny < clip.y1 || ny > clip.y2) continue;
      bool inRun = false;
      for (std::int64_t qx = left; qx <= right; ++qx) {
        const bool o = open(qx, ny);
        if (o && !inRun) stack.emplace_back(qx, ny);
        inRun = o;
      }
    }
    for (std::int64_t qx = left; qx <= right; ++qx) gfx::SetPixel(qx, py, gfx::FillColorAt(qx, py));
  }
}

}  // namespace platform
