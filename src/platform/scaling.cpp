// Window geometry of the emulated screen: start-up scale, letterboxing, pointer mapping.
#include "platform/scaling.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Floor division for a positive divisor (positions left of the picture are negative).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

// Ceiling division for non-negative a and positive b.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// a * b / c rounded to nearest, for non-negative a, b and positive c.
int MulDivRound(std::int64_t a, std::int64_t b, std::int64_t c) {
  return static_cast<int>((a * b + c / 2) / c);
}

}  // namespace

SizePx ShownSize(int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) return {0, 0};
  return {screen_w, MulDivRound(screen_w, 3, 4)};
}

int WindowScale(SizePx shown, int usable_w, int usable_h) {
  if (shown.w <= 0 || shown.h <= 0) return 1;
  std::int64_t scale = std::min(std::max(usable_w, 0) / shown.w, std::max(usable_h, 0) / shown.h);
  // No window manager accepts absurd sizes; 16 already covers 8K desktops.
  return static_cast<int>(std::clamp<std::int64_t>(scale, 1, 16));
}

SizePx WindowSize(int screen_w, int screen_h, int usable_w, int usable_h) {
  constexpr SizePx Common{640, 480};
  int scale = WindowScale(Common, usable_w, usable_h);
  SizePx size{Common.w * scale, Common.h * scale};
  SizePx own = ShownSize(screen_w, screen_h);
  if (own.w > size.w || own.h > size.h) return own;
  return size;
}

RectPx PictureRect(SizePx shown, int window_w, int window_h) {
  if (shown.w <= 0 || shown.h <= 0 || window_w <= 0 || window_h <= 0) return {0, 0, 0, 0};
  int w = window_w;
  int h = window_h;
  // Compare the aspect ratios exactly: window_w / window_h against shown.w / shown.h.
  if (static_cast<std::int64_t>(window_w) * shown.h > static_cast<std::int64_t>(window_h) * shown.w) {
    w = std::max(1, MulDivRound(window_h, shown.w, shown.h));   // too wide: bars left and right
  } else {
    h = std::max(1, MulDivRound(window_w, shown.h, shown.w));   // too tall: bars above and below
  }
  return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

PointPx WindowToScreen(RectPx picture, int screen_w, int screen_h, int window_x, int window_y) {
  if (picture.w <= 0 || picture.h <= 0 || screen_w <= 0 || screen_h <= 0) return {0, 0};
  std::int64_t x = FloorDiv((static_cast<std::int64_t>(window_x) - picture.x) * screen_w, picture.w);
  std::int64_t y = FloorDiv((static_cast<std::int64_t>(window_y) - picture.y) * screen_h, picture.h);
  return {static_cast<int>(std::clamp<std::int64_t>(x, 0, screen_w - 1)),
          static_cast<int>(std::clamp<std::int64_t>(y, 0, screen_h - 1))};
}

PointPx ScreenToWindow(RectPx picture, int screen_w, int screen_h, int screen_x, int screen_y) {
  if (picture.w <= 0 || picture.h <= 0 || screen_w <= 0 || screen_h <= 0) return {0, 0};
  std::int64_t sx = std::clamp(screen_x, 0, screen_w - 1);
  std::int64_t sy = std::clamp(screen_y, 0, screen_h - 1);
  // The window pixels that show screen pixel s are those from ceil(s*W/S) to ceil((s+1)*W/S)-1;
  // take the middle one. A picture smaller than the screen may have none for s: stay inside.
  auto centre = [](std::int64_t s, std::int64_t size, std::int64_t shown) {
    std::int64_t lo = CeilDiv(s * shown, size);
    std::int64_t hi = std::max(lo, CeilDiv((s + 1) * shown, size) - 1);
    return std::min((lo + hi) / 2, shown - 1);
  };
  std::int64_t x = picture.x + centre(sx, screen_w, picture.w);
  std::int64_t y = picture.y + centre(sy, screen_h, picture.h);
  return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace platform
