// A headless screenshot read back into palette indices, for tests that look at what was shown
// (the overlays included) rather than at the framebuffer.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace testsupport {

// A screenshot read back: palette index of each pixel (-1 where the RGB is no palette colour).
struct Shot {
  int width = 0, height = 0;
  std::vector<int> index;
  int At(int x, int y) const { return index[static_cast<std::size_t>(y * width + x)]; }
};

inline bool ReadShot(const std::string& path, Shot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.index.assign(static_cast<std::size_t>(shot.width * shot.height), -1);
  const platform::Rgb* pal = platform::Palette();
  const int colours = platform::GetMaxColor() + 1;
  for (std::size_t i = 0; i < shot.index.size(); ++i) {
    for (int c = 0; c < colours; ++c) {
      if (rgb[3 * i] == pal[c].r && rgb[3 * i + 1] == pal[c].g && rgb[3 * i + 2] == pal[c].b) {
        shot.index[i] = c;
        break;
      }
    }
  }
  return true;
}

}  // namespace testsupport
