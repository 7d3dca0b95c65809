// The indexed framebuffer turned into the 32-bit pixels a window or canvas presents, shared by
// the window and browser backends so both show the same colours and pointer.
#pragma once

#include <cstdint>

#include "platform/graphics.h"
#include "platform/input.h"

namespace platform {

// Bit positions of red, green and blue in a presented pixel; the top byte is alpha (0xFF).
struct PixelLayout {
  int red_shift;
  int green_shift;
  int blue_shift;
};
constexpr PixelLayout Xrgb8888{16, 8, 0};     // SDL's RGB888 texture
constexpr PixelLayout CanvasRgba{0, 8, 16};   // R, G, B, A bytes read as little-endian words
constexpr std::uint32_t OpaqueBlack = 0xFF000000u;

// Writes the w x h frame of palette indices (only the low four bits count) into out, w * h
// pixels in the layout, and draws the pointer over it when it is visible.
void ConvertFrame(const std::uint8_t* frame, int w, int h, const Rgb* palette, PixelLayout layout,
                  PointerView pointer, std::uint32_t* out);

// The same from one pointer a row (ShownRows() of overlay.h: the frame as shown).
void ConvertFrameRows(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PixelLayout layout,
                      PointerView pointer, std::uint32_t* out);
// Enlarges a w x h picture k times in each direction (every pixel a k x k block) into out,
// whose rows are out_stride pixels apart.
void ScaleFrame(const std::uint32_t* picture, int w, int h, int k, std::uint32_t* out, int out_stride);
// ConvertFrameRows and ScaleFrame in one pass: the frame as shown, with the pointer, enlarged k
// times into out (rows out_stride pixels apart), with no full-size picture in between.
void ConvertScaledRows(const std::uint8_t* const* rows, int w, int h, const Rgb* palette, PixelLayout layout,
                       PointerView pointer, int k, std::uint32_t* out, int out_stride);

// True when the pointer now looks different from the one last shown: it appeared, vanished or
// moved while visible.
bool PointerChanged(PointerView now, PointerView shown);

}  // namespace platform
