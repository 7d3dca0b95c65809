// Saving and restoring screen rectangles: a 4-byte header (width - 1, height - 1, each
// little-endian 16-bit), then one byte a pixel, row by row.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/graphics_internal.h"

namespace platform {
namespace {

using i64 = std::int64_t;

// Width and height of a corner pair; false when no image of it fits the header or 32 bits.
bool ImageExtent(int x1, int y1, int x2, int y2, i64& w, i64& h) {
  // Widened before subtracting, since corners far apart would overflow int. Both corners are
  // inclusive: 3 and 10, in either order, give 8.
  w = static_cast<i64>(std::max(x1, x2)) - std::min(x1, x2) + 1;
  h = static_cast<i64>(std::max(y1, y2)) - std::min(y1, y2) + 1;
  // The sides alone are not enough: 65536 x 65536 passes both limits, but its byte count does not
  // fit 32 bits.
  return w <= 65536 && h <= 65536 && 4 + w * h <= 0xFFFFFFFFLL;
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  i64 w = 0, h = 0;
  if (!ImageExtent(x1, y1, x2, y2, w, h)) return 0;
  return static_cast<unsigned>(4 + w * h);
}

// The buffer must have room for ImageSize bytes of the same corners.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  i64 w = 0, h = 0;
  if (bitmap == nullptr || !ImageExtent(x1, y1, x2, y2, w, h)) return;
  auto* out = static_cast<std::uint8_t*>(bitmap);
  // A width of 300 is stored as 299, the bytes 0x2B and 0x01; storing one less lets 65536 fit.
  out[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  out[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* pixels = out + 4;
  const gfx::State& s = gfx::S();
  const i64 left = gfx::OriginX() + std::min(x1, x2), top = gfx::OriginY() + std::min(y1, y2);
  for (i64 row = 0; row < h; ++row) {
    std::uint8_t* line = pixels + row * w;
    const i64 y = top + row;
    if (y < 0 || y >= s.height) {
      // Rows off the screen are written as zeros rather than skipped, so the image keeps its full
      // size and row spacing.
      std::fill(line, line + w, std::uint8_t{0});
      continue;
    }
    for (i64 col = 0; col < w; ++col) {
      const i64 x = left + col;
      line[col] = (x < 0 || x >= s.width) ? 0 : gfx::PixelAt(x, y);
    }
  }
}

void PutImage(int x, int y, const void* bitmap, int op) {
  if (bitmap == nullptr) return;
  gfx::Touch();
  const auto* in = static_cast<const std::uint8_t*>(bitmap);
  // The size comes from the header alone, so the bitmap must hold 4 + w * h bytes.
  const i64 w = (in[0] | (in[1] << 8)) + 1;
  const i64 h = (in[2] | (in[3] << 8)) + 1;
  const std::uint8_t* pixels = in + 4;
  if (op < CopyPut || op > NotPut) op = CopyPut;
  const gfx::Rect clip = gfx::ClipRect();
  const i64 left = gfx::OriginX() + x, top = gfx::OriginY() + y;
  // The part of the image inside the clip rectangle, in screen coordinates. If they do not meet,
  // the start lies past the end and the loops do not run.
  const i64 c1 = std::max(left, clip.x1), c2 = std::min(left + w - 1, clip.x2);
  const i64 r1 = std::max(top, clip.y1), r2 = std::min(top + h - 1, clip.y2);
  for (i64 yy = r1; yy <= r2; ++yy) {
    // Skips the clipped rows and columns: with left = -5 and clip.x1 = 0, reading starts 5 bytes
    // into the row.
    const std::uint8_t* src = pixels + (yy - top) * w + (c1 - left);
    for (i64 xx = c1; xx <= c2; ++xx) gfx::WritePixel(gfx::PixelAt(xx, yy), gfx::MaskColor(*src++), op);
  }
}

}  // namespace platform
