// PNG output through libpng, row by row into a safe write (a file of the name is whole or
// absent): a picture of at most 16 colours (every picture of the program's screen) as a 4-bit
// palette image, anything else as 8-bit RGB. Both decode to the RGB given.
#include "platform/png_writer.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/pointer.h"
#include "platform/services.h"

namespace platform {

struct PngRowWriter::Palette {
  png_color colours[16];
  int count = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> rows;
};
using PaletteImage = PngRowWriter::Palette;

struct PngRowWriter::State {
  File* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
  int rowsLeft = 0;
  int ioResult = 0;
  int sysError = 0;   // the system's errno of a failed write, when it gave one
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
  errno = 0;
  s->ioResult = FileWrite(s->file, data, n);
  if (s->ioResult != 0) {
    s->sysError = errno;
    png_error(png, "write failed");
  }
}
void FlushNothing(png_structp) {}

// The picture as palette indices, two pixels a byte (the left one in the high half), with its
// colours in the order they first occur; false when it has more than 16. Pairs of pixels are
// compared whole with the pair before: runs of one colour, most of a picture, take one test.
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

// Why a write failed: the system's words when it said why, else the I/O result's.
std::string FailureText(int ioResult, int sysError) {
  return sysError != 0 ? std::strerror(sysError) : IoText(ioResult);
}

// Why a target was refused before anything was written (sysError: errno right after).
std::string RefusalText(const std::string& path, int ioResult, int sysError) {
  struct stat st;
  if (ioResult == IoAccessDenied && stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
  }
  if (ioResult == IoFileExists) return IoText(ioResult);
  return FailureText(ioResult, sysError);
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
  return OpenAs(path, width, height, replace, nullptr, error);
}

bool PngRowWriter::OpenIndexed(const std::string& path, int width, int height, bool replace, const Palette& palette,
                               std::string* error) {
  return OpenAs(path, width, height, replace, &palette, error);
}

bool PngRowWriter::OpenAs(const std::string& path, int width, int height, bool replace, const Palette* indexed,
                          std::string* error) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  if (width <= 0 || height <= 0 || height > MaxPngRows) return Fail(error, "no image");
  // Only a regular file in a folder that exists: no folders are made, and a FIFO or device of
  // that name is neither waited for nor written.
  errno = 0;
  s.file = replace ? FileCreateAtomic(path, s.ioResult) : FileCreateAtomicNew(path, s.ioResult);
  if (s.file == nullptr) return Fail(error, RefusalText(path, s.ioResult, errno));
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (s.png == nullptr) return Fail(error, "out of memory");
  s.info = png_create_info_struct(s.png);
  if (s.info == nullptr) return Fail(error, "out of memory");
  s.width = width;
  s.rowsLeft = height;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, FailureText(s.ioResult, s.sysError));
  png_set_write_fn(s.png, &s, WriteToFile, FlushNothing);
  png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               indexed != nullptr ? 4 : 8, indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed != nullptr) {
    png_set_PLTE(s.png, s.info, indexed->colours, indexed->count);
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // zlib's level 3 packs a screen within a third of a kilobyte of its default level 6, in
    // two thirds of the time (bench/bench_png.cpp).
    png_set_compression_level(s.png, 3);
  }
  png_write_info(s.png, s.info);
  return true;
}

bool PngRowWriter::WriteRow(const std::uint8_t* rgb, std::string* error) {
  if (!state_ || state_->rowsLeft <= 0) return Fail(error, "no image");
  State& s = *state_;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, FailureText(s.ioResult, s.sysError));
  png_write_row(s.png, const_cast<png_bytep>(rgb));
  --s.rowsLeft;
  return true;
}

bool PngRowWriter::Finish(std::string* error) {
  if (!state_ || state_->rowsLeft != 0) return Fail(error, "no image");
  State& s = *state_;
  if (setjmp(png_jmpbuf(s.png))) return Fail(error, FailureText(s.ioResult, s.sysError));
  png_write_end(s.png, nullptr);
  File* f = s.file;
  s.file = nullptr;
  errno = 0;
  const int rc = FileCommit(f);
  const int sysError = errno;
  state_.reset();
  if (rc != 0) {
    if (error != nullptr) *error = FailureText(rc, sysError);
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
  // A palette image is a sixth of the RGB bytes and needs no row filters: libpng and zlib,
  // nearly all the time of writing, have that much less to do.
  PaletteImage indexed;
  const bool palette = ToPalette(rgb.data(), width, height, indexed);
  PngRowWriter w;
  const bool opened = palette ? w.OpenIndexed(path, width, height, replace, indexed, error)
                              : w.Open(path, width, height, replace, error);
  if (!opened) return false;
  const std::size_t stride = palette ? indexed.stride : static_cast<std::size_t>(width) * 3;
  const std::uint8_t* rows = palette ? indexed.rows.data() : rgb.data();
  for (int y = 0; y < height; ++y) {
    if (!w.WriteRow(rows + static_cast<std::size_t>(y) * stride, error)) return false;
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


bool SaveHardCopy(const std::string& name, std::string* error) {
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = AsShown(ScreenRgb(w, h, false), w, h);
  // A new file only: a name taken meanwhile, by a link too, is never written through.
  return WriteWhole(name, rgb, w, h, false, error);
}

}  // namespace platform
