// A screen picture stretched to the 4:3 shape the monitor showed, row by row.
#include <cstring>

#include "platform/png_writer.h"
#include "platform/scaling.h"

namespace platform {

namespace {

// The screen row under the centre of a shown row.
int ScreenRowOf(int shownRow, int height, int shownHeight) {
  // The centre y + 1/2 is scaled in doubled integers: with 350 rows shown as 480, rows 1 and 2
  // both give 1 (1050/960, 1750/960) and row 479 gives 349, still below height.
  return static_cast<int>((2LL * shownRow + 1) * height / (2LL * shownHeight));
}

}  // namespace

void StretchRows(const std::uint8_t* pixels, std::size_t stride, int height, int shownHeight,
                 std::vector<std::uint8_t>& out) {
  // Resizing may move the storage, so pixels must not point into out.
  out.resize(stride * static_cast<std::size_t>(shownHeight));
  for (int y = 0; y < shownHeight; ++y) {
    const int from = ScreenRowOf(y, height, shownHeight);
    std::memcpy(out.data() + static_cast<std::size_t>(y) * stride,
                pixels + static_cast<std::size_t>(from) * stride, stride);
  }
}

std::vector<std::uint8_t> AsShown(std::vector<std::uint8_t> rgb, int& width, int& height) {
  const SizePx shown = ShownSize(width, height);
  // Nothing to stretch or no picture: rgb and height go back as they came.
  if (shown.h == height || width <= 0 || height <= 0) return rgb;
  std::vector<std::uint8_t> out;
  StretchRows(rgb.data(), static_cast<std::size_t>(width) * 3, height, shown.h, out);
  height = shown.h;
  return out;
}

}  // namespace platform

namespace platform {

ShownRowRange ShownRows(int firstRow, int lastRow, int width, int height) {
  const SizePx shown = ShownSize(width, height);
  ShownRowRange r{-1, -2};
  for (int y = 0; y < shown.h; ++y) {
    const int from = ScreenRowOf(y, height, shown.h);
    if (from < firstRow || from > lastRow) continue;
    // The negative start value marks that no row has matched yet.
    if (r.First < 0) r.First = y;
    // The source row never decreases with y, so the matches are contiguous: screen row 1 of 350
    // gives {1, 2} at 480.
    r.Last = y;
  }
  return r;
}

}  // namespace platform
