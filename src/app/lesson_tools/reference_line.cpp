// The reference line: a dotted line across the simulation area at a row the teacher chose.
#include "app/lesson_tools/reference_line.h"

#include <algorithm>

#include "app/lesson_tools/lesson_tools.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "ui/mouse.h"

namespace app {

bool ReferenceLineOn = false;
int ReferenceRow = 0;

namespace {

// The simulation area's rows (region 1 of the screen layout).
int SimTop() { return display::ScreenRegions[1].Y1; }
int SimBottom() { return display::ScreenRegions[1].Y2; }

}  // namespace

void PaintReferenceLine() {
  const display::TColorScheme& s = display::ColorScheme;
  const int y = ReferenceRow;
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  const bool titleShown = display::Zoomed == 0;
  const int colour = s.ColorMap[4];
  for (int x = 0; x <= display::MaxX; ++x) {
    if ((x & 3) >= 2) continue;   // the dotted pattern: two on, two off
    // Under everything: only where the chain's background shows (the mode title's box, whose
    // inside is background too, stays clear).
    if (titleShown && x >= 200 && x <= 410 && y >= 20 && y <= 39) continue;
    if (platform::GetPixel(x, y) == s.BackgroundColor) platform::PutPixel(x, y, colour);
  }
}

// ---- key handlers

bool ReferenceLineKey(KeyPlace) {
  int x = 0;
  int y = 0;
  ui::GetMousePos(x, y);
  ReferenceRow = std::clamp(y, SimTop(), SimBottom());
  ReferenceLineOn = true;
  Touched();
  return true;
}

bool RemoveReferenceLineKey(KeyPlace) {
  ReferenceLineOn = false;
  Touched();
  return true;
}

}  // namespace app
