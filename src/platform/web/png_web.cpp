// The web build has no libpng: screenshots of the headless backend report an error, while the
// screen as RGB stays available.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/png_writer.h"
#include "platform/pointer.h"

namespace platform {

bool WritePng(const std::string&, const std::vector<std::uint8_t>&, int, int, std::string* error) {
  if (error != nullptr) *error = "PNG output is not part of the web build";
  return false;
}

std::vector<std::uint8_t> ScreenRgb(int& width, int& height) {
  width = FrameWidth();
  height = FrameHeight();
  std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(n * 3);
  const std::uint8_t* frame = FrameBuffer();
  const Rgb* pal = Palette();
  for (std::size_t i = 0; i < n; ++i) {
    const Rgb& c = pal[frame[i] & 15];
    rgb[i * 3] = c.r;
    rgb[i * 3 + 1] = c.g;
    rgb[i * 3 + 2] = c.b;
  }
  PointerView pv = CurrentPointer();
  if (pv.visible) CompositePointerRgb(rgb.data(), width, height, pv.x, pv.y);
  return rgb;
}

}  // namespace platform
