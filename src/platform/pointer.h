// The mouse pointer as the DOS driver drew it in graphics modes: a white arrow with a black
// rim, hot spot at its tip. Backends draw it over the presented frame, never into the
// framebuffer, so GetImage never captures it.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace platform {

constexpr int PointerWidth = 11;
constexpr int PointerHeight = 19;

// 0 transparent, 1 black rim, 2 white body; row-major PointerWidth x PointerHeight.
std::uint8_t PointerPixel(int column, int row);

// Draws the pointer with its tip at (x, y) into a w x h frame of 32-bit pixels, using the given
// pixel values for black and white (so any 32-bit layout works); parts outside are clipped.
void CompositePointer(std::uint32_t* pixels, int w, int h, int x, int y,
                      std::uint32_t black = 0xFF000000u, std::uint32_t white = 0xFFFFFFFFu);
// The same into a frame of 3 bytes a pixel (R, G, B).
void CompositePointerRgb(std::uint8_t* rgb, int w, int h, int x, int y);

}  // namespace platform
