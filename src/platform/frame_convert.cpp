/*
 * Turns palette indices into 32-bit pixels by building a table of 16 finished pixels first, so the
 * work for each pixel is one masked lookup. The unscaled converters fill the whole output and then
 * composite the pointer over it. The scaled one converts and enlarges row by row, then redoes just
 * the rows under the pointer through a small band. Nothing is kept between calls, and the caller
 * provides the output buffers.
 */
#include "platform/frame_convert.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/pointer.h"

namespace platform {

namespace {

// The palette must hold 16 entries. Red 0xAA, green 0x55, blue 0 becomes 0xFFAA5500 with Xrgb8888
// and 0xFF0055AA with CanvasRgba.
void Colours(const Rgb* palette, PixelLayout layout, std::uint32_t (&colours)[16]) {
  for (int i = 0; i < 16; ++i) {
    colours[i] = OpaqueBlack | (std::uint32_t{palette[i].r} << layout.red_shift) |
                 (std::uint32_t{palette[i].g} << layout.green_shift) |
                 (std::uint32_t{palette[i].b} << layout.blue_shift);
  }
}

}  // namespace

void ConvertFrame(const std::uint8_t* frame, int w, int h, const Rgb* palette, PixelLayout layout,
                  PointerView pointer, std::uint32_t* out) {
  std::uint32_t colours[16];
  Colours(palette, layout, colours);
  // Each side is widened before multiplying, so the product is not limited to int; neither may be
  // negative.
  std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t i = 0; i < n; ++i) out[i] = colours[frame[i] & 15];
  if (pointer.visible) CompositePointer(out, w, h, pointer.x, pointer.y);
}

void ConvertFrameRows(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PixelLayout layout,
                      PointerView pointer, std::uint32_t* out) {
  std::uint32_t colours[16];
  Colours(palette, layout, colours);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = rows[y];
    std::uint32_t* o = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) o[x] = colours[row[x] & 15];
  }
  if (pointer.visible) CompositePointer(out, w, h, pointer.x, pointer.y);
}

// out_stride counts pixels, not bytes, and must be at least w * k. With w = 3, k = 2 and a stride
// of 8, source row 1 starts at out + 16 and fills 6 pixels of two rows.
void ScaleFrame(const std::uint32_t* picture, int w, int h, int k, std::uint32_t* out, int out_stride) {
  const std::size_t stride = static_cast<std::size_t>(out_stride);
  const std::size_t row_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(k) * sizeof(std::uint32_t);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* in = picture + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    std::uint32_t* first = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(k) * stride;
    std::uint32_t* p = first;
    if (k == 2) {
      for (int x = 0; x < w; ++x, p += 2) p[0] = p[1] = in[x];
    } else {
      for (int x = 0; x < w; ++x)
        for (int j = 0; j < k; ++j) *p++ = in[x];
    }
    // Only the first row of a block is built pixel by pixel; the other k - 1 are copies of it.
    // row_bytes stops at w * k pixels, so any padding up to the stride stays untouched.
    for (int r = 1; r < k; ++r) std::memcpy(first + static_cast<std::size_t>(r) * stride, first, row_bytes);
  }
}

void ConvertScaledRows(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PixelLayout layout,
                       PointerView pointer, int k, std::uint32_t* out, int out_stride) {
  std::uint32_t colours[16];
  Colours(palette, layout, colours);
  const std::size_t stride = static_cast<std::size_t>(out_stride);
  const std::size_t row_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(k) * sizeof(std::uint32_t);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = rows[y];
    std::uint32_t* first = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(k) * stride;
    std::uint32_t* p = first;
    if (k == 2) {
      for (int x = 0; x < w; ++x, p += 2) p[0] = p[1] = colours[row[x] & 15];
    } else {
      for (int x = 0; x < w; ++x)
        for (int j = 0; j < k; ++j) *p++ = colours[row[x] & 15];
    }
    for (int r = 1; r < k; ++r) std::memcpy(first + static_cast<std::size_t>(r) * stride, first, row_bytes);
  }
  if (!pointer.visible) return;
  // The rows the pointer covers again, with the pointer, through a picture of just those rows.
  const int top = pointer.y > 0 ? pointer.y : 0;
  // A pointer at y = -3 gives top 0 and bottom PointerHeight - 3 (or h if that is less); one at y
  // = h gives an empty band and nothing to redo.
  const int bottom = pointer.y + PointerHeight < h ? pointer.y + PointerHeight : h;
  if (top >= bottom || w <= 0) return;
  const int n = bottom - top;
  std::vector<std::uint32_t> band(static_cast<std::size_t>(w) * static_cast<std::size_t>(n));
  // Band row 0 is frame row top, so the pointer's y is shifted by the same amount; it stays
  // negative when the pointer sticks out above the frame. Drawing it before the enlargement makes
  // it grow with the picture.
  ConvertFrameRows(rows + top, w, n, palette, layout, PointerView{true, pointer.x, pointer.y - top}, band.data());
  ScaleFrame(band.data(), w, n, k, out + static_cast<std::size_t>(top) * static_cast<std::size_t>(k) * stride,
             out_stride);
}

bool PointerChanged(PointerView now, PointerView shown) {
  if (now.visible != shown.visible) return true;
  // Both visible flags are equal here, so testing one is enough; coordinates of a hidden pointer
  // do not count.
  return now.visible && (now.x != shown.x || now.y != shown.y);
}

}  // namespace platform
