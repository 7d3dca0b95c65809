// Writes 8-bit RGB images as PNG files (screenshots of the headless backend).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// rgb holds width*height*3 bytes, row-major. Writes only a regular file in a folder that
// exists (no folders are made). False (with the reason in error) when it cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string* error = nullptr);

// The current screen as RGB through the palette, with the mouse pointer when it is shown.
std::vector<std::uint8_t> ScreenRgb(int& width, int& height);

}  // namespace platform
