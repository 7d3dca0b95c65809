// PNG output through libpng: a picture of at most 16 colours (every picture of the program's
// screen) as a 4-bit palette image, anything else as 8-bit RGB. Both decode to the RGB given.
#include "platform/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/pointer.h"

namespace platform {
namespace {

struct PngWriteState {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteState() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

// libpng reports errors by longjmp unless told otherwise; we return to setjmp below.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// The picture as palette indices, two pixels a byte (the left one in the high half), with its
// colours in the order they first occur; false when it has more than 16. Pairs of pixels are
// compared whole with the pair before: runs of one colour, most of a picture, take one test.
struct PaletteImage {
  png_color colours[16];
  int count = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> rows;
};
class PaletteBuilder {
 public:
  explicit PaletteBuilder(PaletteImage& out) : out_(out) { out_.count = 0; }
  // The index of the colour at p, or -1 when a 17th colour turns up.
  int Index(const std::uint8_t* p) {
    const std::uint32_t key = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    if (key == lastKey_) return lastIndex_;
    int i = 0;
    while (i < out_.count && keys_[i] != key) ++i;
    if (i == out_.count) {
      if (out_.count == 16) return -1;
      keys_[i] = key;
      out_.colours[i] = png_color{p[0], p[1], p[2]};
      ++out_.count;
    }
    lastKey_ = key;
    lastIndex_ = i;
    return i;
  }

 private:
  PaletteImage& out_;
  std::uint32_t keys_[16] = {};
  std::uint32_t lastKey_ = 0xffffffffu;
  int lastIndex_ = 0;
};
bool ToPalette(const std::uint8_t* rgb, int width, int height, PaletteImage& out) {
  PaletteBuilder colours(out);
  out.stride = (static_cast<std::size_t>(width) + 1) / 2;
  out.rows.resize(out.stride * static_cast<std::size_t>(height));
  std::uint8_t* row = out.rows.data();
  std::uint64_t lastPair = ~std::uint64_t{0};   // no pair of 24-bit colours looks like this
  std::uint8_t lastByte = 0;
  for (int y = 0; y < height; ++y, row += out.stride) {
    int x = 0;
    for (; x + 1 < width; x += 2, rgb += 6) {
      std::uint32_t first;
      std::uint16_t second;
      std::memcpy(&first, rgb, 4);
      std::memcpy(&second, rgb + 4, 2);
      const std::uint64_t pair = first | (std::uint64_t{second} << 32);
      if (pair != lastPair) {
        const int left = colours.Index(rgb), right = colours.Index(rgb + 3);
        if (left < 0 || right < 0) return false;
        lastPair = pair;
        lastByte = static_cast<std::uint8_t>(left << 4 | right);
      }
      row[x >> 1] = lastByte;
    }
    if (x < width) {   // an odd width: the last pixel alone in the high half
      const int last = colours.Index(rgb);
      if (last < 0) return false;
      row[x >> 1] = static_cast<std::uint8_t>(last << 4);
      rgb += 3;
    }
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string* error) {
  auto setError = [&](const std::string& e) {
    if (error != nullptr) *error = e;
    return false;
  };
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return setError("no image");
  }
  // Only a regular file in a folder that exists: no folders are made, and a FIFO or device of
  // that name is neither waited for nor written.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return setError(std::strerror(errno));
  struct stat sb;
  if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    close(fd);
    return setError("not a regular file");
  }
  if (ftruncate(fd, 0) != 0) {
    const int err = errno;
    close(fd);
    return setError(std::strerror(err));
  }
  PngWriteState st;
  st.file = fdopen(fd, "wb");
  if (st.file == nullptr) {
    close(fd);
    return setError(std::strerror(errno));
  }
  st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (st.png == nullptr) return setError("out of memory");
  st.info = png_create_info_struct(st.png);
  if (st.info == nullptr) return setError("out of memory");
  // A palette image is a sixth of the RGB bytes and needs no row filters: libpng and zlib,
  // nearly all the time of writing, have that much less to do.
  PaletteImage indexed;
  const bool palette = ToPalette(rgb.data(), width, height, indexed);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        palette ? indexed.rows.data() + static_cast<std::size_t>(y) * indexed.stride
                : const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  }
  if (setjmp(png_jmpbuf(st.png))) return setError("write failed");
  png_init_io(st.png, st.file);
  png_set_IHDR(st.png, st.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               palette ? 4 : 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_set_PLTE(st.png, st.info, indexed.colours, indexed.count);
    png_set_filter(st.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // zlib's level 3 packs a screen within a third of a kilobyte of its default level 6, in
    // two thirds of the time (bench/bench_png.cpp).
    png_set_compression_level(st.png, 3);
  }
  png_write_info(st.png, st.info);
  png_write_image(st.png, rows.data());
  png_write_end(st.png, nullptr);
  std::FILE* f = st.file;
  st.file = nullptr;
  if (std::fflush(f) != 0 || std::ferror(f) != 0) {
    std::fclose(f);
    return setError("write failed");
  }
  if (std::fclose(f) != 0) return setError("write failed");
  return true;
}

std::vector<std::uint8_t> ScreenRgb(int& width, int& height, bool withPointer) {
  width = FrameWidth();
  height = FrameHeight();
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(n * 3);
  const std::uint8_t* frame = ShownFrame();
  const Rgb* pal = Palette();
  // Each pixel as four bytes, the fourth overwritten by the next pixel; the last one apart.
  std::uint8_t quads[16][4];
  for (int c = 0; c < 16; ++c) quads[c][0] = pal[c].r, quads[c][1] = pal[c].g, quads[c][2] = pal[c].b, quads[c][3] = 0;
  std::uint8_t* out = rgb.data();
  for (std::size_t i = 0; i + 1 < n; ++i, out += 3) std::memcpy(out, quads[frame[i] & 15], 4);
  if (n > 0) std::memcpy(out, quads[frame[n - 1] & 15], 3);
  PointerView pv = CurrentPointer();
  if (withPointer && pv.visible) CompositePointerRgb(rgb.data(), width, height, pv.x, pv.y);
  return rgb;
}

}  // namespace platform

namespace platform {

bool SaveHardCopy(const std::string& name, std::string* error) {
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = ScreenRgb(w, h, false);
  return WritePng(name, rgb, w, h, error);
}

}  // namespace platform
