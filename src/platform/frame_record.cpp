/*
 * Compares a frame with a kept copy and refreshes the copy in the same pass, so the next call
 * compares with this one. Update does not stop at the first difference, because each remaining
 * part of the copy must still be brought up to date. Forget only zeroes the size, which makes the
 * next non-empty frame a change of shape.
 */
#include "platform/frame_record.h"

#include <cstddef>
#include <cstring>

#include "platform/frame_convert.h"

namespace platform {

namespace {

// memcmp of the C library may go a byte at a time (the page's does): eight at a time here.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

bool FrameRecord::Update(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PointerView pointer) {
  const bool shape = w != w_ || h != h_;
  bool changed = shape || PointerChanged(pointer, pointer_);
  for (int i = 0; i < 16; ++i) {
    if (palette[i].r != palette_[i].r || palette[i].g != palette_[i].g || palette[i].b != palette_[i].b) {
      palette_[i] = palette[i];
      changed = true;
    }
  }
  const std::size_t row = static_cast<std::size_t>(w > 0 ? w : 0);
  if (shape) {
    pixels_.resize(row * static_cast<std::size_t>(h > 0 ? h : 0));
    w_ = w;
    h_ = h;
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* kept = pixels_.data() + static_cast<std::size_t>(y) * row;
    // After a change of shape the old bytes sit at the wrong offsets, so rows are copied without
    // comparing.
    if (shape || !SameBytes(kept, rows[y], row)) {
      std::memcpy(kept, rows[y], row);
      changed = true;
    }
  }
  pointer_ = pointer;
  return changed;
}

}  // namespace platform
