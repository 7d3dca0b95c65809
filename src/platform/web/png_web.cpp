// The web build has no libpng: screenshots of the headless backend report an error, while the
// screen as RGB stays available; a hard copy becomes a download that the browser encodes, and a
// file in the program's folder, so its number is taken on the next visit too.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/png_writer.h"
#include "platform/pointer.h"

namespace platform {
namespace {

// The page draws the RGBA pixels on a canvas of its own and offers them as a PNG download.
EM_JS(int, orv_download_png, (const char* name, const std::uint8_t* rgba, int w, int h), {
  try {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var ctx = c.getContext('2d');
    var img = ctx.createImageData(w, h);
    img.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    ctx.putImageData(img, 0, 0);
    var file = UTF8ToString(name);
    c.toBlob(function (blob) {
      // Kept in the program's folder as well: the next visit goes on with the next number, and
      // "export" offers the picture again.
      blob.arrayBuffer().then(function (buf) {
        try { FS.writeFile(FS.cwd() + '/' + file, new Uint8Array(buf)); } catch (e) { console.warn('ORVANTE: hard copy not kept:', e); }
      });
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = file;
      document.body.appendChild(a);
      a.click();
      setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    }, 'image/png');
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

struct PngRowWriter::State {};
PngRowWriter::PngRowWriter() = default;
PngRowWriter::~PngRowWriter() = default;
bool PngRowWriter::Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}
bool PngRowWriter::Open(const std::string&, int, int, bool, std::string* error) {
  return Fail(error, "PNG output is not part of the web build");
}
bool PngRowWriter::OpenIndexed(const std::string&, int, int, bool, const Palette&, std::string* error) {
  return Fail(error, "PNG output is not part of the web build");
}
bool PngRowWriter::WriteRow(const std::uint8_t*, std::string* error) { return Fail(error, "no image"); }
bool PngRowWriter::Finish(std::string* error) { return Fail(error, "no image"); }
void PngRowWriter::Abort() {}

bool WritePng(const std::string&, const std::vector<std::uint8_t>&, int, int, std::string* error) {
  if (error != nullptr) *error = "PNG output is not part of the web build";
  return false;
}

std::vector<std::uint8_t> ScreenRgb(int& width, int& height, bool withPointer) {
  width = FrameWidth();
  height = FrameHeight();
  std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(n * 3);
  const std::uint8_t* frame = ShownFrame();
  const Rgb* pal = Palette();
  for (std::size_t i = 0; i < n; ++i) {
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
  const std::vector<std::uint8_t> rgb = AsShown(ScreenRgb(w, h, false), w, h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
    rgba[i * 4] = rgb[i * 3];
    rgba[i * 4 + 1] = rgb[i * 3 + 1];
    rgba[i * 4 + 2] = rgb[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  if (orv_download_png(name.c_str(), rgba.data(), w, h) != 0) return true;
  if (error != nullptr) *error = "the browser refused the download";
  return false;
}

}  // namespace platform
