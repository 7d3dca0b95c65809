// What the GIF films of the native build and the page share: the rectangle that changed.
#include "platform/gif_writer.h"
#include "platform/png_writer.h"
#include "platform/scaling.h"

namespace platform {

void GifFilm::SetShape(int width, int height) {
  width_ = width;
  screenHeight_ = height;
  height_ = ShownSize(width, height).h;
}

// The result points either at the caller's frame or into shown_, so use it before the next call
// and do not free it.
const std::uint8_t* GifFilm::InFilmShape(const std::uint8_t* pixels) {
  if (height_ == screenHeight_) return pixels;
  StretchRows(pixels, static_cast<std::size_t>(width_), screenHeight_, height_, shown_);
  return shown_.data();
}

// Grows a bounding box over the rows that differ. Differences at (3, 2) and (7, 5) give {3, 2, 5,
// 4}.
GifRect ChangedRect(const std::uint8_t* before, const std::uint8_t* after, int width, int height) {
  int x1 = width, y1 = height, x2 = -1, y2 = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* a = before + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const std::uint8_t* b = after + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int first = 0;
    while (first < width && a[first] == b[first]) ++first;
    if (first == width) continue;
    // This scan needs no lower bound: the row is known to differ at first, so it stops there at
    // the latest.
    int last = width - 1;
    while (a[last] == b[last]) --last;
    if (y1 == height) y1 = y;
    y2 = y;
    if (first < x1) x1 = first;
    if (last > x2) x2 = last;
  }
  if (y2 < 0) return {};
  return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

}  // namespace platform
