// GIF films through giflib: a temporary file beside the target, renamed when the film is done.
#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/gif_writer.h"

namespace platform {

struct GifFilm::Impl {
  GifFileType* gif = nullptr;
  std::string target;
  std::string temp;
};

namespace {

std::string GifError(int code) {
  const char* s = GifErrorString(code);
  return s != nullptr ? s : "GIF error";
}

// The mask can only be read by setting it, so it is set to 0 and put back at once.
mode_t CurrentUmask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

// Gives callers one statement to report and return false; error may be null.
bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace

GifFilm::GifFilm() : impl_(std::make_unique<Impl>()) {}
GifFilm::~GifFilm() { Abandon(); }

// Works at any stage of a film, including none: a null gif means nothing to close, an empty temp
// means no file to remove. Begin, Add and Finish use it to clean up when they fail midway.
void GifFilm::Abandon() {
  if (impl_->gif != nullptr) {
    int err = 0;
    EGifCloseFile(impl_->gif, &err);
    impl_->gif = nullptr;
  }
  if (!impl_->temp.empty()) unlink(impl_->temp.c_str());
  impl_->temp.clear();
  open_ = false;
  frames_ = 0;
  last_.clear();
}

bool GifFilm::Begin(const std::string& name, int screenWidth, int screenHeight, std::string* error) {
  // An earlier film is dropped before the arguments are checked, so even a Begin that fails ends
  // it.
  Abandon();
  // GIF stores width and height as 16-bit numbers, hence the upper limit.
  if (screenWidth <= 0 || screenHeight <= 0 || screenWidth > 65535 || screenHeight > 65535) return Fail(error, "no image");
  SetShape(screenWidth, screenHeight);
  const int width = width_;
  const int height = height_;
  // The temporary file goes into the target's folder, so the rename never crosses file systems.
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return Fail(error, "no file name");
  // Only a regular file (or no file) is replaced: a FIFO or device of that name is left alone.
  struct stat sb;
  if (lstat(name.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) return Fail(error, "not a regular file");
  // For "films/a.gif" this is "films/.a.gif.XXXXXX"; a name without a slash leaves dir empty and
  // puts the file in the current folder.
  std::string pattern = dir + "." + base + ".XXXXXX";
  // mkstemp writes the chosen name into its argument, so it needs a writable, terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = mkstemp(buf.data());
  if (fd < 0) return Fail(error, std::strerror(errno));
  // With a umask of 022 the mode becomes 0644.
  fchmod(fd, 0666 & ~CurrentUmask());   // mkstemp makes it private; a picture is not
  // From here on Abandon can remove the file, so this comes before the steps that may fail.
  impl_->temp = buf.data();
  impl_->target = name;
  int err = 0;
  impl_->gif = EGifOpenFileHandle(fd, &err);
  if (impl_->gif == nullptr) {
    close(fd);
    Abandon();
    return Fail(error, GifError(err));
  }
  const Rgb* pal = Palette();
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {pal[i].r, pal[i].g, pal[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  if (map == nullptr) {
    Abandon();
    return Fail(error, "out of memory");
  }
  EGifSetGifVersion(impl_->gif, true);
  const int put = EGifPutScreenDesc(impl_->gif, width, height, 4, 0, map);
  // giflib keeps its own copy of the map. The result waits in put so that the map is freed on
  // success and failure alike.
  GifFreeMapObject(map);
  // Looping for ever: the application extension every browser and slide program reads.
  static const GifByteType Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // The block's id 1, then the loop count as a little-endian 16-bit number; 0 means without end.
  static const GifByteType Loop[] = {1, 0, 0};
  if (put != GIF_OK || EGifPutExtensionLeader(impl_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(impl_->gif, sizeof Netscape, Netscape) != GIF_OK ||
      EGifPutExtensionBlock(impl_->gif, sizeof Loop, Loop) != GIF_OK || EGifPutExtensionTrailer(impl_->gif) != GIF_OK) {
    // Read before Abandon, which closes the film and frees the object holding the code.
    const int code = impl_->gif->Error;
    Abandon();
    return Fail(error, GifError(code));
  }
  open_ = true;
  frames_ = 0;
  return true;
}

bool GifFilm::Add(const std::uint8_t* screen, int delayCs, std::string* error) {
  if (!open_ || impl_->gif == nullptr) return Fail(error, "no film");
  const std::uint8_t* pixels = InFilmShape(screen);
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  GifRect r{0, 0, width_, height_};
  if (frames_ > 0) {
    r = ChangedRect(last_.data(), pixels, width_, height_);
    if (r.w == 0) r = {0, 0, 1, 1};   // nothing changed: one pixel, so the frame still stands
  }
  GraphicsControlBlock gcb{};
  // Each frame stays on the canvas under the next one; storing only the changed rectangle depends
  // on this.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  // A delay of 0 becomes 2; the upper limit is what the 16-bit field holds.
  gcb.DelayTime = std::clamp(delayCs, 2, 65535);
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  bool ok = EGifPutExtension(impl_->gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
            EGifPutImageDesc(impl_->gif, r.x, r.y, r.w, r.h, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<std::size_t>(r.w));
  for (int y = r.y; ok && y < r.y + r.h; ++y) {
    const std::uint8_t* src = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + r.x;
    // The colour table has 16 entries, so only the low four bits are stored.
    for (int x = 0; x < r.w; ++x) line[static_cast<std::size_t>(x)] = src[x] & 15;
    ok = EGifPutLine(impl_->gif, line.data(), r.w) == GIF_OK;
  }
  if (!ok) {
    const int code = impl_->gif->Error;
    Abandon();
    return Fail(error, GifError(code));
  }
  // Keeps the whole frame, not just the rectangle, as the base for the next comparison; this
  // happens only once every line is written.
  last_.assign(pixels, pixels + n);
  ++frames_;
  return true;
}

bool GifFilm::Finish(std::string* error) {
  if (!open_ || impl_->gif == nullptr) return Fail(error, "no film");
  int err = 0;
  const int closed = EGifCloseFile(impl_->gif, &err);   // writes the trailer, closes the file
  // Cleared before the result is looked at, so Abandon does not close the film a second time.
  impl_->gif = nullptr;
  if (closed != GIF_OK) {
    Abandon();
    return Fail(error, GifError(err));
  }
  // (asked again: the name may have changed meanwhile)
  struct stat sb;
  if (lstat(impl_->target.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) {
    Abandon();
    return Fail(error, "not a regular file");
  }
  // The rename replaces an existing target in one step; until then the old file stays as it was.
  if (rename(impl_->temp.c_str(), impl_->target.c_str()) != 0) {
    // Saved first, because the unlink in Abandon may change errno.
    const int e = errno;
    Abandon();
    return Fail(error, std::strerror(e));
  }
  // The file now belongs to the target name, so a later Abandon has nothing to delete. frames_ is
  // kept, and Frames() still gives the count after Finish.
  impl_->temp.clear();
  open_ = false;
  last_.clear();
  return true;
}

}  // namespace platform
