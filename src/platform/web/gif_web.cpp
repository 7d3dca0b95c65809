// GIF films in the page: the frames go to the browser's encoder (the page's copy of gifenc, an
// MIT-licensed encoder from npm; giflib has no build for the browser here) and the finished
// film is offered as a download.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gif_writer.h"
#include "platform/graphics.h"

namespace platform {
namespace {

// Encodes a film frame by frame in the browser, with at most one film under way in
// Module.orvGifFilm, which all GifFilm objects share. Begin creates that slot with the palette,
// Add passes indexed pixels to it, and Finish empties it and starts the download. Each bridge
// function catches script exceptions and returns 0, which the C++ side turns into an error text.
EM_JS(int, orv_gif_begin, (int w, int h, const std::uint8_t* rgb), {
  try {
    var lib = Module.orvGifenc;
    if (!lib) return 0;
    var palette = [];
    for (var i = 0; i < 16; ++i) palette.push([HEAPU8[rgb + 3 * i], HEAPU8[rgb + 3 * i + 1], HEAPU8[rgb + 3 * i + 2]]);
    Module.orvGifFilm = { enc: lib.GIFEncoder(), palette: palette, w: w, h: h, frames: 0 };
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, orv_gif_frame, (const std::uint8_t* pixels, int delayCs), {
  try {
    var f = Module.orvGifFilm;
    if (!f) return 0;
    // slice copies the pixels out of the program's memory, so the encoder's input no longer
    // depends on the buffer last_.
    var index = HEAPU8.slice(pixels, pixels + f.w * f.h);
    // The delay goes from hundredths of a second to milliseconds: 5 becomes 50.
    f.enc.writeFrame(index, f.w, f.h, { palette: f.palette, delay: delayCs * 10, repeat: 0, colorDepth: 4 });
    f.frames++;
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, orv_gif_finish, (const char* name), {
  try {
    var f = Module.orvGifFilm;
    // The slot is emptied first, so the film is gone even if finishing or the download throws.
    Module.orvGifFilm = null;
    if (!f) return 0;
    f.enc.finish();
    var blob = new Blob([f.enc.bytes()], { type: 'image/gif' });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    // The URL outlives the click by a second, because the browser may still be fetching the blob
    // when click returns.
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, orv_gif_drop, (), { Module.orvGifFilm = null; });

bool Fail(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace

struct GifFilm::Impl {
  std::string name;
};

GifFilm::GifFilm() : impl_(std::make_unique<Impl>()) {}
GifFilm::~GifFilm() { Abandon(); }

void GifFilm::Abandon() {
  // Only an open film clears the shared slot; destroying an idle object leaves another object's
  // film alone.
  if (open_) orv_gif_drop();
  open_ = false;
  frames_ = 0;
  last_.clear();
}

bool GifFilm::Begin(const std::string& name, int screenWidth, int screenHeight, std::string* error) {
  Abandon();
  if (screenWidth <= 0 || screenHeight <= 0) return Fail(error, "no image");
  SetShape(screenWidth, screenHeight);
  const Rgb* pal = Palette();
  std::uint8_t rgb[48];
  for (int i = 0; i < 16; ++i) {
    rgb[3 * i] = pal[i].r;
    rgb[3 * i + 1] = pal[i].g;
    rgb[3 * i + 2] = pal[i].b;
  }
  if (orv_gif_begin(width_, height_, rgb) == 0) return Fail(error, "the page has no GIF encoder");
  impl_->name = name;
  open_ = true;
  frames_ = 0;
  return true;
}

bool GifFilm::Add(const std::uint8_t* screen, int delayCs, std::string* error) {
  if (!open_) return Fail(error, "no film");
  const std::uint8_t* pixels = InFilmShape(screen);
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  last_.assign(pixels, pixels + n);
  // Keeps the index within the 16 palette entries: 0x1F becomes 15.
  for (std::uint8_t& p : last_) p &= 15;
  if (orv_gif_frame(last_.data(), delayCs < 2 ? 2 : delayCs) == 0) {
    // One failed frame gives up the whole film; later calls report "no film" until the next Begin.
    Abandon();
    return Fail(error, "the browser could not encode the frame");
  }
  ++frames_;
  return true;
}

bool GifFilm::Finish(std::string* error) {
  if (!open_) return Fail(error, "no film");
  open_ = false;
  last_.clear();
  if (orv_gif_finish(impl_->name.c_str()) == 0) return Fail(error, "the browser refused the download");
  return true;
}

}  // namespace platform
