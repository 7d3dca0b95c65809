// The arrow pointer sprite and its compositing onto a frame.
#include "platform/pointer.h"

namespace platform {
namespace {

// X black rim, o white body.
constexpr const char* Arrow[PointerHeight] = {
    "X          ",
    "XX         ",
    "XoX        ",
    "XooX       ",
    "XoooX      ",
    "XooooX     ",
    "XoooooX    ",
    "XooooooX   ",
    "XoooooooX  ",
    "XooooooooX ",
    "XoooooXXXXX",
    "XooXooX    ",
    "XoX XooX   ",
    "XX  XooX   ",
    "X    XooX  ",
    "     XooX  ",
    "      XooX ",
    "      XooX ",
    "       XX  ",
};

// Calls put with the row-major index of each opaque pixel and whether it is white, so both pixel
// formats share one clipping. For a tip at (10, 5) in a frame 640 wide, column 1 of row 2 gives 7
// * 640 + 11 = 4491 and true.
template <typename Put>
void Draw(int w, int h, int x, int y, Put put) {
  for (int r = 0; r < PointerHeight; ++r) {
    int py = y + r;
    if (py < 0 || py >= h) continue;
    for (int c = 0; c < PointerWidth; ++c) {
      int px = x + c;
      // Without this test a column left of the frame would land at the end of the row above.
      if (px < 0 || px >= w) continue;
      std::uint8_t v = PointerPixel(c, r);
      if (v != 0) put(static_cast<long>(py) * w + px, v == 2);
    }
  }
}

}  // namespace

std::uint8_t PointerPixel(int column, int row) {
  // Places outside the sprite count as transparent, which also keeps the indices inside Arrow.
  if (column < 0 || column >= PointerWidth || row < 0 || row >= PointerHeight) return 0;
  char c = Arrow[row][column];
  return c == 'X' ? 1 : c == 'o' ? 2 : 0;
}

void CompositePointer(std::uint32_t* pixels, int w, int h, int x, int y, std::uint32_t black,
                      std::uint32_t white) {
  if (pixels == nullptr) return;
  Draw(w, h, x, y, [&](long i, bool isWhite) { pixels[i] = isWhite ? white : black; });
}

void CompositePointerRgb(std::uint8_t* rgb, int w, int h, int x, int y) {
  if (rgb == nullptr) return;
  Draw(w, h, x, y, [&](long i, bool isWhite) {
    std::uint8_t v = isWhite ? 255 : 0;
    // The index counts pixels, not bytes: pixel 4491 starts at byte 13473.
    rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = v;
  });
}

}  // namespace platform
