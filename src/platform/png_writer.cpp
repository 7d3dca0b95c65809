// PNG output through libpng.
#include "platform/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  }
  if (setjmp(png_jmpbuf(st.png))) return setError("write failed");
  png_init_io(st.png, st.file);
  png_set_IHDR(st.png, st.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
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
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  const std::uint8_t* frame = ShownFrame();
  const Rgb* pal = Palette();
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
    const Rgb& c = pal[frame[i] & 15];
    rgb[i * 3] = c.r;
    rgb[i * 3 + 1] = c.g;
    rgb[i * 3 + 2] = c.b;
  }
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
