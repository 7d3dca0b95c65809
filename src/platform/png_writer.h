// Writes RGB images as PNG files: the hard copy, the batch program's pictures, the headless
// backend's screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// rgb holds width*height*3 bytes, row-major; a picture of at most 16 colours is written as a
// 4-bit palette image, any other as 8-bit RGB, both decoding to exactly these pixels. Writes
// only a regular file in a folder that exists (no folders are made). False (with the reason in
// error) when it cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string* error = nullptr);

// The screen as shown (overlays included) as RGB through the palette, with the mouse pointer
// when it is shown and wanted.
std::vector<std::uint8_t> ScreenRgb(int& width, int& height, bool withPointer = true);

// A hard copy of the screen without the pointer under the file name given: written as a PNG
// (native), offered as a download (the page). False with a reason when that fails.
bool SaveHardCopy(const std::string& name, std::string* error = nullptr);

}  // namespace platform
