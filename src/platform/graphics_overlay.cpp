// The shown frame: a copy of the framebuffer that the overlay painter draws on, with the
// graphics settings put back afterwards so the program never notices.
#include <utility>
#include <vector>

#include "platform/graphics_internal.h"
#include "platform/overlay.h"

namespace platform {
namespace {

OverlayPainter gPainter;
int gHolds = 0;
std::vector<std::uint8_t> gShown;

bool Painting() { return gHolds <= 0 && gPainter.active != nullptr && gPainter.paint != nullptr && gPainter.active(); }

// Every setting a painter may change; the frame and the XOR stamps are not among them.
struct Settings {
  ViewPortType view;
  int color, fillPattern, fillColor, lineStyle;
  unsigned userPattern;
  int thickness, writeMode, font, direction, charSize, horiz, vert, cpX, cpY, result;
  std::uint64_t version;
};

Settings Save(const gfx::State& s) {
  return {s.view,      s.color,     s.fillPattern, s.fillColor, s.lineStyle, s.userPattern,
          s.thickness, s.writeMode, s.font,        s.direction, s.charSize,  s.horiz,
          s.vert,      s.cpX,       s.cpY,         s.result,    s.version};
}

void Restore(gfx::State& s, const Settings& k) {
  s.view = k.view;
  s.color = k.color;
  s.fillPattern = k.fillPattern;
  s.fillColor = k.fillColor;
  s.lineStyle = k.lineStyle;
  s.userPattern = k.userPattern;
  s.thickness = k.thickness;
  s.writeMode = k.writeMode;
  s.font = k.font;
  s.direction = k.direction;
  s.charSize = k.charSize;
  s.horiz = k.horiz;
  s.vert = k.vert;
  s.cpX = k.cpX;
  s.cpY = k.cpY;
  s.result = k.result;
  s.version = k.version;
}

}  // namespace

void SetOverlayPainter(const OverlayPainter& painter) { gPainter = painter; }

void HoldOverlays() { ++gHolds; }
void ReleaseOverlays() {
  if (gHolds > 0) --gHolds;
}
bool OverlaysHeld() { return gHolds > 0; }

OverlaysShown::OverlaysShown() : saved_(gHolds) { gHolds = 0; }
OverlaysShown::~OverlaysShown() { gHolds = saved_; }

const std::uint8_t* ShownFrame() {
  gfx::State& s = gfx::S();
  if (!Painting()) return s.frame.data();
  gShown = s.frame;
  std::swap(s.frame, gShown);   // the painter draws on the copy
  const Settings kept = Save(s);
  s.writeMode = CopyPut;
  gPainter.paint();
  Restore(s, kept);
  std::swap(s.frame, gShown);   // the framebuffer is back; gShown holds the shown frame
  return gShown.data();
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
