// The comparison picture: the chain as it was at F8, a faint dotted copy under the running
// chain in the view shown now (the whole chain, or the zoom view's stretch).
#include "app/lesson_tools/comparison_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/view_texts.h"
#include "display/color_scheme.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/overlay.h"

namespace app {

bool ComparisonOn = false;

namespace {

sim::ChainBuffer gKept{};
int gKeptLength = 0;

// The view shown now and the links of the copy it shows.
struct Shown {
  const display::CoordView* view;
  int first, last;
};
Shown ShownView() {
  if (display::Zoomed != 0) {
    return {&display::ZoomView, std::max<int>(display::ZoomFirst, sim::FirstIndex),
            std::min<int>(display::ZoomLast, sim::LastIndex)};
  }
  return {&display::ChainView, 1, gKeptLength};
}

int PointX(const display::CoordView& v, int i) { return v.X1 + display::WorldToScreenX(std::int32_t{i}, v); }
int PointY(const display::CoordView& v, int i) { return v.Y1 + display::WorldToScreenY(gKept[i], v); }

// Cuts the segment to the rectangle (Cohen-Sutherland); false when nothing of it is inside.
bool Clip(long& x1, long& y1, long& x2, long& y2, long left, long top, long right, long bottom) {
  auto code = [&](long x, long y) {
    return (x < left ? 1 : 0) | (x > right ? 2 : 0) | (y < top ? 4 : 0) | (y > bottom ? 8 : 0);
  };
  int c1 = code(x1, y1);
  int c2 = code(x2, y2);
  for (int guard = 0; guard < 8; ++guard) {
    if ((c1 | c2) == 0) return true;
    if ((c1 & c2) != 0) return false;
    const int c = c1 != 0 ? c1 : c2;
    long x = 0;
    long y = 0;
    const double dx = static_cast<double>(x2 - x1);
    const double dy = static_cast<double>(y2 - y1);
    if ((c & 8) != 0) {
      y = bottom;
      x = x1 + std::lround(dx * static_cast<double>(bottom - y1) / dy);
    } else if ((c & 4) != 0) {
      y = top;
      x = x1 + std::lround(dx * static_cast<double>(top - y1) / dy);
    } else if ((c & 2) != 0) {
      x = right;
      y = y1 + std::lround(dy * static_cast<double>(right - x1) / dx);
    } else {
      x = left;
      y = y1 + std::lround(dy * static_cast<double>(left - x1) / dx);
    }
    if (c == c1) {
      x1 = x;
      y1 = y;
      c1 = code(x1, y1);
    } else {
      x2 = x;
      y2 = y;
      c2 = code(x2, y2);
    }
  }
  return false;
}

}  // namespace

const sim::ChainBuffer& ComparisonChain() { return gKept; }
int ComparisonLength() { return gKeptLength; }

void KeepComparison() {
  if (sim::yNew != nullptr) gKept = *sim::yNew;
  gKeptLength = sim::ActiveLength();
  ComparisonOn = true;
  Touched();
}

bool ComparisonRows(int& first, int& last) {
  const Shown s = ShownView();
  const display::CoordView& v = *s.view;
  if (s.first > s.last) return false;
  int lo = v.Y2;
  int hi = v.Y1;
  for (int i = s.first; i <= s.last; ++i) {
    const int y = std::clamp<int>(PointY(v, i), v.Y1, v.Y2);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  first = lo;
  last = hi;
  return lo <= hi;
}

void PaintComparison() {
  std::uint8_t* pixels = platform::OverlayPixels();
  if (pixels == nullptr) return;
  const Shown s = ShownView();
  const display::CoordView& v = *s.view;
  const int stride = platform::FrameWidth();
  const auto background = static_cast<std::uint8_t>(display::ColorScheme.BackgroundColor);
  const auto colour = static_cast<std::uint8_t>(display::ColorScheme.ColorMap[13]);
  const long left = v.X1;
  const long top = v.Y1;
  const long right = std::min<long>(v.X2, stride - 1);
  const long bottom = std::min<long>(v.Y2, platform::FrameHeight() - 1);
  int dot = 0;   // the dotted pattern along the whole copy: two on, two off
  for (int i = s.first; i < s.last; ++i) {
    long x1 = PointX(v, i), y1 = PointY(v, i), x2 = PointX(v, i + 1), y2 = PointY(v, i + 1);
    if (!Clip(x1, y1, x2, y2, left, top, right, bottom)) continue;
    // Bresenham from the first point to the second; the second starts the next segment.
    const long dx = std::labs(x2 - x1);
    const long dy = -std::labs(y2 - y1);
    const long sx = x1 < x2 ? 1 : -1;
    const long sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
      if (x1 == x2 && y1 == y2) break;
      // Under everything: only where the chain's background shows.
      std::uint8_t& p = pixels[static_cast<std::size_t>(y1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x1)];
      if ((dot & 3) < 2 && p == background) p = colour;
      ++dot;
      const long e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x1 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y1 += sy;
      }
    }
  }
  // The copy's last point.
  if (s.first <= s.last) {
    const long x = PointX(v, s.last);
    const long y = PointY(v, s.last);
    if (x >= left && x <= right && y >= top && y <= bottom && (dot & 3) < 2) {
      std::uint8_t& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)];
      if (p == background) p = colour;
    }
  }
}

bool ComparisonKey(KeyPlace) {
  KeepComparison();
  ShowToolNotice(std::string(ViewToolTexts().ComparisonKept), 2000);
  return true;
}

void ResetComparison() { ComparisonOn = false; }

bool RemoveComparisonKey(KeyPlace) {
  ComparisonOn = false;
  Touched();
  return true;
}

}  // namespace app
