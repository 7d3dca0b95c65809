// The shown frame: a copy of the framebuffer that the overlay painter draws on, with the
// graphics settings put back afterwards so the program never notices.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics_internal.h"
#include "platform/overlay.h"

namespace platform {
namespace {

OverlayPainter gPainter;
int gHolds = 0;
constexpr int MaxBands = 8;
std::vector<std::uint8_t> gShown;                 // the painted bands (other rows unused)
std::vector<std::uint8_t> gWhole;                 // the shown frame in one piece
std::vector<const std::uint8_t*> gRows;           // the shown frame, row by row
std::uint8_t* gPainting = nullptr;

bool Painting() { return gHolds <= 0 && gPainter.active != nullptr && gPainter.paint != nullptr && gPainter.active(); }

// Every setting a painter may change, and the frame's version and result (the painter's drawing
// goes to a copy and must not count); the frame and the XOR stamps are not among them.
struct Settings {
  GraphicsSettings drawing;
  int result;
  std::uint64_t version;
};

Settings Save(const gfx::State& s) { return {GetGraphicsSettings(), s.result, s.version}; }

void Restore(gfx::State& s, const Settings& k) {
  SetGraphicsSettings(k.drawing);
  s.result = k.result;
  s.version = k.version;
}

}  // namespace

std::uint8_t* OverlayPixels() { return gPainting; }

void SetOverlayPainter(const OverlayPainter& painter) { gPainter = painter; }

void HoldOverlays() { ++gHolds; }
void ReleaseOverlays() {
  if (gHolds > 0) --gHolds;
}
bool OverlaysHeld() { return gHolds > 0; }

OverlaysShown::OverlaysShown() : saved_(gHolds) { gHolds = 0; }
OverlaysShown::~OverlaysShown() { gHolds = saved_; }

const std::uint8_t* const* ShownRows() {
  gfx::State& s = gfx::S();
  const std::size_t w = static_cast<std::size_t>(s.width);
  const int h = s.height;
  gRows.resize(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) gRows[static_cast<std::size_t>(y)] = s.frame.data() + static_cast<std::size_t>(y) * w;
  if (!Painting()) return gRows.data();
  // Only the painter's bands are copied and painted on; the rest stays the framebuffer's.
  int bands[MaxBands][2];
  int count = MaxBands;
  if (gPainter.bands != nullptr) {
    count = std::clamp(gPainter.bands(bands, MaxBands), 0, MaxBands);
  } else {
    bands[0][0] = 0;
    bands[0][1] = h - 1;
    count = 1;
  }
  if (count == 0) return gRows.data();
  gShown.resize(s.frame.size());
  for (int b = 0; b < count; ++b) {
    const int y1 = std::max(bands[b][0], 0);
    const int y2 = std::min(bands[b][1], h - 1);
    if (y1 > y2) continue;
    std::memcpy(gShown.data() + static_cast<std::size_t>(y1) * w, s.frame.data() + static_cast<std::size_t>(y1) * w,
                static_cast<std::size_t>(y2 - y1 + 1) * w);
    for (int y = y1; y <= y2; ++y) gRows[static_cast<std::size_t>(y)] = gShown.data() + static_cast<std::size_t>(y) * w;
  }
  std::swap(s.frame, gShown);   // the painter draws on the copy
  const Settings kept = Save(s);
  s.writeMode = CopyPut;
  gPainting = s.frame.data();
  gPainter.paint();
  gPainting = nullptr;
  Restore(s, kept);
  std::swap(s.frame, gShown);   // the framebuffer is back; gShown holds the painted bands
  return gRows.data();
}

const std::uint8_t* ShownFrame() {
  const std::uint8_t* const* rows = ShownRows();
  gfx::State& s = gfx::S();
  if (!Painting()) return s.frame.data();
  const std::size_t w = static_cast<std::size_t>(s.width);
  gWhole.resize(s.frame.size());
  for (int y = 0; y < s.height; ++y) std::memcpy(gWhole.data() + static_cast<std::size_t>(y) * w, rows[y], w);
  return gWhole.data();
}

std::uint64_t ShownVersion() {
  std::uint64_t v = FrameVersion();
  if (gPainter.serial != nullptr) v += gPainter.serial() << 40;
  if (Painting()) v ^= std::uint64_t{1} << 63;
  return v;
}

void ResetOverlaysForTests() {
  gPainter = {};
  gHolds = 0;
}

}  // namespace platform
