// Writes RGB images as PNG files: the hard copy, the batch program's pictures, the headless
// backend's screenshots. Every file is written whole or not at all: the bytes go to a temporary
// file beside the target, which takes its name only once the last byte is written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The most rows a picture may have (libpng's default limit, which readers keep too).
constexpr int MaxPngRows = 1000000;

// A PNG of known size written row by row, so a tall picture never needs to be held whole. The
// target is the safe write's (services.h): replace true replaces a regular file (a link: the file
// it names), false writes a new file only and never replaces anything. Until Finish succeeds no
// file of the name is touched; a failure, Abort or the destructor removes what was written.
class PngRowWriter {
 public:
  PngRowWriter();
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;
  // False (with the reason in error) when the file cannot be made. Rows of 8-bit RGB.
  bool Open(const std::string& path, int width, int height, bool replace, std::string* error = nullptr);
  // Rows of 4-bit indices into a palette of at most 16 colours (png_writer.cpp makes them).
  struct Palette;
  bool OpenIndexed(const std::string& path, int width, int height, bool replace, const Palette& palette,
                   std::string* error = nullptr);
  bool WriteRow(const std::uint8_t* row, std::string* error = nullptr);   // one row's bytes
  bool Finish(std::string* error = nullptr);   // every row written: the file takes its name
  void Abort();
  struct State;

 private:
  bool OpenAs(const std::string& path, int width, int height, bool replace, const Palette* palette,
              std::string* error);
  bool Fail(std::string* error, const std::string& reason);
  std::unique_ptr<State> state_;
};

// rgb holds width*height*3 bytes, row-major; a picture of at most 16 colours is written as a
// 4-bit palette image, any other as 8-bit RGB, both decoding to exactly these pixels. Writes
// only a regular file in a folder that exists (no folders are made), replacing an old one only
// when the new one is complete. False (with the reason in error) when it cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string* error = nullptr);

// The screen as shown (overlays included) as RGB through the palette, with the mouse pointer
// when it is shown and wanted.
std::vector<std::uint8_t> ScreenRgb(int& width, int& height, bool withPointer = true);

// An RGB picture of the screen in the 4:3 shape a monitor showed it (ShownSize of scaling.h):
// EGA's 640x350 rows stretched to 640x480, Hercules' 720x348 to 720x540, each pixel's colour
// kept (every row of the result is one of the screen's rows). VGA comes back unchanged.
std::vector<std::uint8_t> AsShown(std::vector<std::uint8_t> rgb, int& width, int& height);
// The same for any pixel size: the height rows of stride bytes at pixels, stretched into out
// as shownHeight rows (ShownSize's height).
void StretchRows(const std::uint8_t* pixels, std::size_t stride, int height, int shownHeight,
                 std::vector<std::uint8_t>& out);
// The rows of the AsShown picture that come from screen rows firstRow..lastRow (First > Last
// when none do).
struct ShownRowRange { int First, Last; };
ShownRowRange ShownRows(int firstRow, int lastRow, int width, int height);

// A hard copy of the screen without the pointer under the file name given, in the shape shown
// (AsShown): written as a new PNG that never replaces a file or writes through a link (native),
// offered as a download (the page). False with a reason when that fails.
bool SaveHardCopy(const std::string& name, std::string* error = nullptr);

}  // namespace platform
