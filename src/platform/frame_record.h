// What a backend last presented: the frame as shown (its rows of palette indices), the palette,
// the size and the pointer. The program redraws unchanged pictures all the time (experiment mode
// with the chain at rest erases and draws the same circles sixty times a second), and every
// write counts the frame's version up; a backend asks the record whether the picture really
// differs before it converts, uploads and presents it again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"

namespace platform {

class FrameRecord {
 public:
  // True when the picture differs from the one recorded (or nothing is recorded); then records
  // it. Compares and copies in one pass, a row at a time.
  bool Update(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PointerView pointer);
  // Forgets the picture: the next Update reports a change (the window lost its content).
  void Forget() { w_ = 0; h_ = 0; }

 private:
  std::vector<std::uint8_t> pixels_;
  int w_ = 0;
  int h_ = 0;
  Rgb palette_[16] = {};
  PointerView pointer_{false, -1, -1};
};

}  // namespace platform
