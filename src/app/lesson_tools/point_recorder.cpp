// The point recorder: a running trace of one link's displacement over the last time steps, in
// a small panel in the link's colour with its zero line and scale.
#include "app/lesson_tools/point_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/lesson_texts.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "ui/mouse.h"

namespace app {

bool RecorderOn = false;
int RecorderLink = 1;
int RecorderX = 0;
int RecorderY = 0;

namespace {

constexpr int TitleRows = 12;   // the panel's title line above the trace

std::array<std::int32_t, RecorderSteps> gTrace{};
int gHead = 0;    // where the next sample goes
int gCount = 0;

std::int32_t LinkValue(int link) {
  if (sim::yNew == nullptr || link < sim::FirstIndex || link > sim::LastIndex) return 0;
  return (*sim::yNew)[link];
}

void Push(std::int32_t v) {
  gTrace[static_cast<std::size_t>(gHead)] = v;
  gHead = (gHead + 1) % RecorderSteps;
  gCount = std::min(gCount + 1, RecorderSteps);
}

// The link's colour as the chain drawing gives it.
int LinkColour(int link) {
  const display::TColorScheme& s = display::ColorScheme;
  return link <= sim::MaterialIndex ? s.ChainColor1 : s.ChainColor2;
}

// The links drawn now, in absolute screen pixels: the chain, or the zoom view's stretch.
template <typename Fn>
void ForEachDrawnLink(Fn fn) {
  if (display::Zoomed != 0) {
    const display::CoordView& v = display::ZoomView;
    for (int i = std::max<int>(display::ZoomFirst, 0); i <= std::min<int>(display::ZoomLast, sim::ActiveLength()); ++i) {
      fn(v.X1 + display::WorldToScreenX(std::int32_t{i}, v), v.Y1 + display::WorldToScreenY(LinkValue(i), v));
    }
  } else {
    const display::CoordView& v = display::ChainView;
    for (int i = 1; i <= sim::ActiveLength(); ++i) {
      fn(v.X1 + display::WorldToScreenX(std::int32_t{i}, v), v.Y1 + display::WorldToScreenY(LinkValue(i), v));
    }
  }
}

// The panel's corner kept inside the simulation area.
void KeepInside(int& x, int& y) {
  const display::TRegion& r = display::ScreenRegions[1];
  x = std::clamp<int>(x, r.X1 + 2, std::max<int>(r.X1 + 2, r.X2 - 2 - RecorderWidth));
  y = std::clamp<int>(y, r.Y1 + 2, std::max<int>(r.Y1 + 2, r.Y2 - 2 - RecorderHeight));
}

// The link under screen column x in the view shown now.
int LinkAt(int x) {
  const bool zoomed = display::Zoomed != 0;
  const display::CoordView& v = zoomed ? display::ZoomView : display::ChainView;
  int link = sim::Round32(display::ScreenToWorldX(x, v));
  if (zoomed) link = std::clamp<int>(link, display::ZoomFirst, display::ZoomLast);
  return std::clamp(link, 1, sim::ActiveLength());
}

// Waits for a left click in the simulation area (true, with its position) or Esc (false); the pointer is shown
// meanwhile and as it was afterwards.
bool WaitForClick(int& x, int& y) {
  const bool shown = ui::MouseShown != 0;
  ui::ShowMouse();
  ui::WaitInputIdle();
  bool clicked = false;
  for (;;) {
    if (platform::KeyPressed()) {
      const char k = platform::ReadKey();
      if (k == platform::key::Esc) break;
      if (k == platform::key::Extended) platform::ReadKey();   // other keys wait for the click
    }
    ui::PollMouse();
    if ((ui::MouseState.Buttons & 1) != 0) {
      ui::GetMousePos(x, y);
      const display::TRegion& r = display::ScreenRegions[1];
      if (y >= r.Y1 && y <= r.Y2) {
        clicked = true;
        break;
      }
      ui::WaitButtonsReleased();   // a click outside the simulation area chooses nothing
    }
    platform::PresentIfDue();
  }
  ui::WaitButtonsReleased();
  if (!shown) ui::HideMouse();
  return clicked;
}

}  // namespace

int DrawnLinksIn(int x1, int y1, int x2, int y2) {
  int n = 0;
  ForEachDrawnLink([&](int x, int y) {
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) ++n;
  });
  return n;
}

int RecorderCount() { return gCount; }

std::int32_t RecorderSample(int age) {
  if (age < 0 || age >= gCount) return 0;
  return gTrace[static_cast<std::size_t>((gHead - 1 - age + 2 * RecorderSteps) % RecorderSteps)];
}

void RecordLink(int link) {
  RecorderLink = link;
  gHead = 0;
  gCount = 0;
  Push(LinkValue(link));
  Touched();
}

void RecorderStep() { Push(LinkValue(RecorderLink)); }

void RecorderPictureEnd() {
  // The clamp acts after the steps; the trace ends with the value the picture shows.
  if (gCount > 0) gTrace[static_cast<std::size_t>((gHead - 1 + RecorderSteps) % RecorderSteps)] = LinkValue(RecorderLink);
}

void ResetRecorder() {
  RecorderOn = false;
  RecorderLink = 1;
  RecorderX = 0;
  RecorderY = 0;
  gHead = 0;
  gCount = 0;
}

std::int64_t RecorderScaleTenths() {
  std::int64_t peak = 0;
  for (int a = 0; a < gCount; ++a) peak = std::max<std::int64_t>(peak, std::llabs(RecorderSample(a)));
  const std::int64_t tenth = sim::W1 / 10;
  static constexpr int Steps125[] = {1, 2, 5};
  for (std::int64_t decade = 1;; decade *= 10) {
    for (int m : Steps125) {
      const std::int64_t tenths = m * decade;
      if (tenths * tenth >= peak || tenths * tenth > std::numeric_limits<std::int32_t>::max()) return tenths;
    }
  }
}

void FewestLinksCorner(int w, int h, const TPanelRect& avoid, int& x, int& y) {
  const display::TRegion& r = display::ScreenRegions[1];
  const bool zoomed = display::ZoomShown;
  // In the zoom view the corners lie inside its frame, clear of the info strip along its top.
  const display::CoordView& z = display::ZoomView;
  const int left = zoomed ? z.X1 + 4 : r.X1 + 4;
  const int right = (zoomed ? z.X2 : r.X2) - 4 - w;
  const int top = zoomed ? (InfoStripOn ? InfoStripBottom() : z.Y1) + 4 : display::ChainView.Y1 + 4;
  const int bottom = (zoomed ? z.Y2 : InfoStripOn ? InfoStripTop() : r.Y2) - 4 - h;
  const int corners[4][2] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
  int best = 0;
  long fewest = std::numeric_limits<long>::max();
  for (int c = 0; c < 4; ++c) {
    const int x0 = corners[c][0];
    const int y0 = corners[c][1];
    // The force diagram's box is never covered.
    if (zoomed) {
      const display::TBoxRect f = display::ForceDiagramBox();
      if (x0 <= f.X2 && x0 + w - 1 >= f.X1 && y0 <= f.Y2 && y0 + h - 1 >= f.Y1) continue;
    }
    long covered = DrawnLinksIn(x0 - 4, y0 - 4, x0 + w + 4, y0 + h + 4);
    if (avoid.W > 0 && x0 < avoid.X + avoid.W && avoid.X < x0 + w && y0 < avoid.Y + avoid.H && avoid.Y < y0 + h) {
      covered += std::numeric_limits<int>::max();
    }
    if (covered < fewest) {
      fewest = covered;
      best = c;
    }
  }
  x = corners[best][0];
  y = corners[best][1];
}

void PlaceRecorderPanel() {
  FewestLinksCorner(RecorderWidth, RecorderHeight, {}, RecorderX, RecorderY);
  KeepInside(RecorderX, RecorderY);
  Touched();
}

void PaintRecorder() {
  const display::TColorScheme& s = display::ColorScheme;
  const int colour = LinkColour(RecorderLink);
  const int w = RecorderWidth;
  const int h = RecorderHeight;
  platform::SetViewPort(RecorderX, RecorderY, RecorderX + w - 1, RecorderY + h - 1, true);
  platform::SetFillStyle(platform::SolidFill, s.BackgroundColor);
  platform::Bar(0, 0, w - 1, h - 1);
  // The frame in the link's colour, as four one-pixel bars.
  platform::SetFillStyle(platform::SolidFill, colour);
  platform::Bar(0, 0, w - 1, 0);
  platform::Bar(0, h - 1, w - 1, h - 1);
  platform::Bar(0, 0, 0, h - 1);
  platform::Bar(w - 1, 0, w - 1, h - 1);
  platform::SetColor(colour);
  // Title: the link and the scale (the trace's top and bottom edges are plus and minus it).
  const std::int64_t tenths = RecorderScaleTenths();
  const std::string scale = FormatDecimal(static_cast<long double>(tenths) / 10.0L, 1);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  platform::OutTextXY(4, 3, std::string(LessonTexts().Link) + " " + std::to_string(RecorderLink) + "  \xC2\xB1" + scale + " W1");
  // Trace area: rows TitleRows+1 .. h-3, zero in its middle.
  const int y1 = TitleRows + 1;
  const int y2 = h - 3;
  const int zero = (y1 + y2) / 2;
  const long double half = (y2 - y1) / 2.0L;
  const long double full = static_cast<long double>(tenths) * (sim::W1 / 10);
  const double perUnit = static_cast<double>(half / full);   // pixels a unit of displacement
  // Oldest sample at the left, newest at the right edge; two steps a pixel column, each joined
  // to the one before by a vertical run, written straight into the shown frame.
  std::uint8_t* pixels = platform::OverlayPixels();
  if (pixels == nullptr) return;
  const int stride = platform::FrameWidth();
  const auto c = static_cast<std::uint8_t>(colour);
  // The zero line, dotted (two on, two off) in grey.
  const auto grey = static_cast<std::uint8_t>(s.ColorMap[7]);
  std::uint8_t* zeroRow = pixels + static_cast<std::size_t>(RecorderY + zero) * stride + RecorderX;
  for (int x = 2; x <= w - 3; ++x) {
    if (((x - 2) & 3) < 2) zeroRow[x] = grey;
  }
  const int n = gCount;
  int lastY = 0;
  int slot = (gHead - n + RecorderSteps) % RecorderSteps;   // the oldest sample
  for (int k = 0; k < n; ++k, slot = slot + 1 == RecorderSteps ? 0 : slot + 1) {
    const int age = n - 1 - k;
    const int x = RecorderX + w - 3 - age / 2;
    const double v = gTrace[static_cast<std::size_t>(slot)];
    const int y = std::clamp(zero - static_cast<int>(std::lrint(v * perUnit)), y1, y2);
    const int from = k == 0 ? y : std::min(lastY, y);
    const int to = k == 0 ? y : std::max(lastY, y);
    for (int r = from; r <= to; ++r) pixels[static_cast<std::size_t>(RecorderY + r) * stride + x] = c;
    lastY = y;
  }
}

bool RecorderKey(KeyPlace place) {
  const TLessonTexts& t = LessonTexts();
  int keepX = 0;
  int keepY = 0;
  ui::GetMousePos(keepX, keepY);
  ShowToolNotice(std::string(RecorderOn ? t.PlacePanel : t.PickLink), 0);
  int x = 0;
  int y = 0;
  const bool clicked = WaitForClick(x, y);
  ClearToolNotice();
  if (clicked) {
    if (RecorderOn) {
      RecorderX = x - RecorderWidth / 2;
      RecorderY = y - RecorderHeight / 2;
      KeepInside(RecorderX, RecorderY);
    } else {
      RecordLink(LinkAt(x));
      RecorderOn = true;
      PlaceRecorderPanel();
    }
    Touched();
  }
  // Experiment mode and the nonstop run go on where their pointer was.
  if (place != KeyPlace::MainScreen) ui::SetMousePos(keepX, keepY);
  return true;
}

bool RemoveRecorderKey(KeyPlace) {
  RecorderOn = false;
  Touched();
  return true;
}

}  // namespace app
