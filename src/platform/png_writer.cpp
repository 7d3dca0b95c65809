// PNG output through libpng, row by row into a safe write: a file of the name is whole or absent.
#include "platform/png_writer.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/pointer.h"
#include "platform/services.h"

namespace platform {

struct PngRowWriter::State {
  File* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
  int rowsLeft = 0;
  int ioResult = 0;
  ~State() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (file != nullptr) FileAbort(file);
  }
};

namespace {

// libpng reports errors by longjmp unless told otherwise; we return to setjmp below.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

void WriteToFile(png_structp png, png_bytep data, png_size_t n) {
  auto* s = static_cast<PngRowWriter::State*>(png_get_io_ptr(png));
  s->ioResult = FileWrite(s->file, data, n);
  if (s->ioResult != 0) png_error(png, "write failed");
}
void FlushNothing(png_structp) {}

std::string IoText(int ioResult) {
  switch (ioResult) {
    case IoFileNotFound: return std::strerror(ENOENT);
    case IoPathNotFound: return std::strerror(ENOENT);
    case IoTooManyFiles: return std::strerror(EMFILE);
    case IoAccessDenied: return std::strerror(EACCES);
    case IoFileExists: return std::strerror(EEXIST);
    default: return "write failed";
  }
}

// Why a target was refused before anything was written.
std::string RefusalText(const std::string& path, int ioResult) {
  struct stat st;
  if (ioResult == IoAccessDenied && stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
  }
  return IoText(ioResult);
}

}  // namespace

PngRowWriter::PngRowWriter() = default;
PngRowWriter::~PngRowWriter() = default;

bool PngRowWriter::Fail(std::string* error, const std::string& reason) {
  state_.reset();   // the temporary file goes with it
  if (error != nullptr) *error = reason;
  return false;
}

bool PngRowWriter::Open(const std::string& path, int width, int height, bool replace, std::string* error) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  if (width <= 0 || height <= 0 || height > MaxPngRows) return Fail(error, "no image");
  // Only a regular file in a folder that exists: no folders are made, and a FIFO or device of
  // that name is neither waited for nor written.
  s.file = replace ? FileCreateAtomic(path, s.ioResult) : FileCreateAtomicNew(path, s.ioResult);
  if (s.file == nullptr) return Fail(error, RefusalText(path, s.ioResult));
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (s.png == nullptr) return Fail(error, "out of memory");
  s.info = png_create_info_struct(s.png);
  if (s.info == nullptr) return Fail(error, "out of memory");
  s.width = width;
  s.rowsLeft = height;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, IoText(s.ioResult));
  png_set_write_fn(s.png, &s, WriteToFile, FlushNothing);
  png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(s.png, s.info);
  return true;
}

bool PngRowWriter::WriteRow(const std::uint8_t* rgb, std::string* error) {
  if (!state_ || state_->rowsLeft <= 0) return Fail(error, "no image");
  State& s = *state_;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, IoText(s.ioResult));
  png_write_row(s.png, const_cast<png_bytep>(rgb));
  --s.rowsLeft;
  return true;
}

bool PngRowWriter::Finish(std::string* error) {
  if (!state_ || state_->rowsLeft != 0) return Fail(error, "no image");
  State& s = *state_;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, IoText(s.ioResult));
  png_write_end(s.png, nullptr);
  File* f = s.file;
  s.file = nullptr;
  const int rc = FileCommit(f);
  state_.reset();
  if (rc != 0) {
    if (error != nullptr) *error = IoText(rc);
    return false;
  }
  return true;
}

void PngRowWriter::Abort() { state_.reset(); }

namespace {

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
                bool replace, std::string* error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    if (error != nullptr) *error = "no image";
    return false;
  }
  PngRowWriter w;
  if (!w.Open(path, width, height, replace, error)) return false;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    if (!w.WriteRow(rgb.data() + static_cast<std::size_t>(y) * stride, error)) return false;
  }
  return w.Finish(error);
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string* error) {
  return WriteWhole(path, rgb, width, height, true, error);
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

bool SaveHardCopy(const std::string& name, std::string* error) {
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = AsShown(ScreenRgb(w, h, false), w, h);
  // A new file only: a name taken meanwhile, by a link too, is never written through.
  return WriteWhole(name, rgb, w, h, false, error);
}

}  // namespace platform
