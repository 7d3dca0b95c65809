// Experiment mode, the clamp, the pointer picker and the bell placement.
#include "app/experiment.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_state.h"
#include "app/extra_keys.h"
#include "app/overflow_message.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "app/run_speed.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "ui/mouse.h"

namespace app {

// Lets the user grip the running chain with a clamp, or pick a link for the bell or the zoom
// window. ExperimentMode alternates TrackClamp, which turns keys and pointer moves into a held
// link, with the next picture of the run. PointerPicker runs its own loop and moves an XOR-drawn
// mark along the chain; PlaceBell builds on it. Both loops share LastKey, the pointer position,
// PickIndex and ClampX/ClampY, so each sets the values it depends on before it starts.
display::ScreenPoint BellPreviewPoints[13] = {};

namespace {


void ReadPointer() {
  int x = 0;
  int y = 0;
  ui::GetMousePos(x, y);
  PointerX = static_cast<std::int16_t>(x);
  PointerY = static_cast<std::int16_t>(y);
}

// A link of the three latest time levels; links outside the buffers are left alone.
void SetLink(int i, std::int32_t v) {
  if (i < sim::FirstIndex || i > sim::LastIndex) return;
  (*sim::yNew)[i] = v;
  (*sim::yCur)[i] = v;
  (*sim::yOld)[i] = v;
}

// v - nearest(i * slope), with slope = (v - base) / ClampAnchor. A third never ends in a half,
// so this is nearest(v - i * slope), formed in extended precision and limited once to 32 bits.
std::int32_t Transition(std::int32_t v, std::int32_t base, int i) {
  // Widened before subtracting, because the difference of two 32-bit values may not fit in 32
  // bits.
  const sim::Extended slope =
      (static_cast<sim::Extended>(v) - static_cast<sim::Extended>(base)) / ClampAnchor;
  // With v = 300 and base = 0 the slope is 100: link 1 gets 200 and link 2 gets 100, leading
  // evenly down to the untouched anchor at link 3.
  return sim::Round32(static_cast<sim::Extended>(v) - static_cast<sim::Extended>(i) * slope);
}

// The result is not limited to the chain; ApplyClamp clamps it, and the marks test it with
// BellShown or FrameShown.
std::int32_t NearestLink(int screenX) {
  return sim::Round32(display::ScreenToWorldX(screenX, display::ChainView));
}

// Under the picker's XOR mode a second call with the same points removes the polygon, so
// BellPreviewPoints must not change between drawing and removing.
void DrawBellPreview() {
  platform::PointType points[13];
  for (int k = 0; k < 13; ++k) points[k] = {BellPreviewPoints[k].x, BellPreviewPoints[k].y};
  platform::DrawPoly(13, points);
}

// Spans ten links to each side and half the view's height. In XOR mode the same centre and view
// must be used again to remove it.
void DrawZoomFrame(std::int32_t centre) {
  const display::CoordView& v = display::ChainView;
  platform::SetColor(display::ColorScheme.ColorMap[13]);
  display::ViewRectangle(centre - 10, sim::Round32(v.YMax / 2), centre + 10,
                         sim::Round32(v.YMin / 2), v);
}

// The bell reaches six links to each side, so the outermost places allowed, 8 and N - 8, keep it
// within 2..N - 2.
bool BellShown(std::int32_t index) { return index > 7 && index < sim::ActiveLength() - 7; }
bool FrameShown(std::int32_t index) { return index > 10 && index < sim::ActiveLength() - 10; }

// Removes the mark of the kind at PickIndex (where it was drawn, if it was), picks the link
// under the pointer and draws the mark there when it may be shown.
void MoveMark(int kind) {
  if (kind == 1) {
    // The old mark has to go before PickIndex and the preview points are overwritten, since they
    // are the only record of where it stands.
    if (BellShown(PickIndex)) DrawBellPreview();
    PickIndex = NearestLink(PointerX);
    if (BellShown(PickIndex)) {
      ComputeBellPreview(PickIndex);
      DrawBellPreview();
    }
  } else {
    if (FrameShown(PickIndex)) DrawZoomFrame(PickIndex);
    PickIndex = NearestLink(PointerX);
    if (FrameShown(PickIndex)) DrawZoomFrame(PickIndex);
  }
}

}  // namespace

// With dy = 2, dx = 9 is still vertical and dx = 10 is horizontal. A move with dy = 0 is
// horizontal.
bool MoveIsVertical(int dx, int dy) { return std::abs(dx) < 5 * std::abs(dy); }

int StepPointer(int position, int delta) { return std::max(0, position + delta); }

void ApplyClamp(std::int32_t c, std::int32_t v) {
  const int n = sim::ActiveLength();
  // The pointer's range keeps the link within the chain; a view or a length changed under it
  // must still never reach outside the buffers.
  c = std::clamp<std::int32_t>(c, 0, n);
  // From link 4 on there is an anchor inside the chain: c = 4 reads link 1 and sets links 3 and 2.
  // Nearer the end the whole stretch from 0 to c takes the value v instead.
  if (c > ClampAnchor) {
    const std::int32_t base = (*sim::yNew)[c - ClampAnchor];
    for (int i = 1; i <= ClampReach; ++i) SetLink(c - i, Transition(v, base, i));
  } else {
    for (int i = 0; i <= c; ++i) SetLink(i, v);
  }
  // The mirror image for the right end, where the flat stretch also covers link N + 1. The anchor
  // c + 3 has not been touched by the left side.
  if (c < n - ClampAnchor) {
    const std::int32_t base = (*sim::yNew)[c + ClampAnchor];
    for (int i = 1; i <= ClampReach; ++i) SetLink(c + i, Transition(v, base, i));
  } else {
    for (int i = c; i <= n + 1; ++i) SetLink(i, v);
  }
  // The transition loops start one link away from c, so the gripped link itself is set here.
  SetLink(c, v);
}

void DrawClamp(int x, int y, int color) {
  // Clips the symbol to the area between the menu bar and the bottom rows. The viewport and the
  // colour stay set after the call.
  platform::SetViewPort(0, 40, display::MaxX, display::MaxY - 30, true);
  platform::SetColor(color);
  y -= 40;   // the viewport starts 40 rows down
  platform::Rectangle(x - 3, y - 12, x + 3, y - 5);
  platform::Rectangle(x - 4, y - 11, x + 4, y - 6);
  platform::Rectangle(x - 4, y + 6, x + 4, y + 11);
  platform::Rectangle(x - 3, y + 5, x + 3, y + 12);
}

void TrackClamp(std::int32_t& index, std::int32_t& value) {
  if (platform::KeyPressed()) LastKey = platform::ReadKey();
  // Moves the pointer into the top rows, where the test below does not count a move for the clamp.
  if (LastKey == platform::key::Esc) ui::SetMousePos(20, 5);
  if (LastKey == platform::key::Extended) {
    LastKey = platform::ReadKey();
    int x = PointerX;
    int y = PointerY;
    switch (static_cast<std::uint8_t>(LastKey)) {
      case platform::scan::Left: x = StepPointer(x, -5); break;
      case platform::scan::Right: x = StepPointer(x, 5); break;
      case platform::scan::Up: y = StepPointer(y, -15); break;
      case platform::scan::Down: y = StepPointer(y, 15); break;
      default: HandleExtraKey(static_cast<std::uint8_t>(LastKey), KeyPlace::Experiment); break;
    }
    ui::SetMousePos(x, y);
  }
  ReadPointer();
  const bool moved = PointerX != ClampX || PointerY != ClampY;
  // ClampReapply makes the clamp grip even a resting pointer, and then takes its position as it
  // is, without the axis rule.
  if ((moved && PointerY > 24) || ClampReapply != 0) {
    if (ClampReapply == 0) {
      // Only one coordinate of a move counts. From (350, 240), a move to (354, 241) is vertical
      // and x goes back to 350; (355, 241) is horizontal and y stays 240.
      if (MoveIsVertical(PointerX - ClampX, PointerY - ClampY)) {
        PointerX = ClampX;
      } else {
        PointerY = ClampY;
      }
      // Puts the real pointer back on the chosen axis, or the dropped part would count as a new
      // move in the next cycle.
      ui::SetMousePos(PointerX, PointerY);
    }
    PickIndex = NearestLink(PointerX);
    PickValue = sim::Round32(display::ScreenToWorldY(PointerY, display::ChainView));
    ui::HideMouse();
    // ClampX and ClampY still hold the old place here, which is where the symbol must be painted
    // over; they are updated only after that.
    DrawClamp(ClampX, ClampY, display::ColorScheme.BackgroundColor);
    DrawClamp(PointerX, PointerY, display::ColorScheme.ColorMap[13]);
    ApplyClamp(PickIndex, PickValue);
    ClampX = PointerX;
    ClampY = PointerY;
  }
  index = PickIndex;
  value = PickValue;
}

void ExperimentMode() {
  const platform::OverlaysShown tools;   // the lesson tools show while the chain runs here
  BeginRunMessages();   // an overflowing formula reports once, so Esc and clicks still end the mode
  // The clamp is removed by painting it in the background colour, which works only in copy mode.
  platform::SetWriteMode(platform::CopyPut);
  ui::WaitInputIdle();
  // The pointer starts where the clamp was left, so the first cycle sees no move the user did not
  // make.
  ui::SetMousePos(ClampX, ClampY);
  ui::HideMouse();
  DrawClamp(ClampX, ClampY, display::ColorScheme.ColorMap[13]);
  // An Esc left over from earlier would end the loop after its first cycle.
  LastKey = ' ';
  bool done = false;
  BeginPacedRun();
  do {
    if (ui::MouseButtonState() == 2) {
      // The right button opens the clamp: the chain runs freely.
      ShowPictureProc(static_cast<std::int16_t>(RunPictureSteps()), 0);
      ui::HideMouse();
      DrawClamp(ClampX, ClampY, display::ColorScheme.BackgroundColor);
      // TrackClamp does not run while the clamp is open, so the pointer is read here for the
      // loop's top-row test; ClampReapply then lets the clamp grip wherever the pointer is on
      // release.
      ReadPointer();
      ClampReapply = 1;
      ui::ShowMouse();
    } else {
      std::int32_t index = 0;
      std::int32_t value = 0;
      TrackClamp(index, value);
      // Cleared after the forced grip, so later cycles act on moves only.
      ClampReapply = 0;
      ShowPictureProc(static_cast<std::int16_t>(RunPictureSteps()), 1);
      ui::HideMouse();
      DrawClamp(PointerX, PointerY, display::ColorScheme.ColorMap[13]);
      ui::ShowMouse();
    }
    if (LastKey == platform::key::Esc || ui::MouseButtonState() == 1) done = true;
  } while (!(PointerY < 35 || done));
  EndRunMessages();
  ui::HideMouse();
  DrawClamp(ClampX, ClampY, display::ColorScheme.BackgroundColor);
  ui::ShowMouse();
  ui::WaitInputIdle();
  display::ShowStatus(display::MsgContinue);
}

void ComputeBellPreview(int c) {
  const display::CoordView& v = display::ChainView;
  for (int i = 0; i <= 6; ++i) {
    const int left = c - i;
    const int right = c + i;
    std::int32_t yl = 0;
    std::int32_t yr = 0;
    if (left >= sim::FirstIndex && left <= sim::LastIndex) yl = (*sim::yNew)[left];
    if (right >= sim::FirstIndex && right <= sim::LastIndex) yr = (*sim::yNew)[right];
    // Both halves are filled from the middle outwards: i = 0 writes point 6 twice, i = 6 writes
    // points 0 and 12. A link outside the buffers counts as height 0.
    BellPreviewPoints[6 - i] = {display::WorldToScreenX(std::int32_t{left}, v),
                                display::WorldToScreenY(sim::AddSat(yl, sim::BellTable[i]), v)};
    BellPreviewPoints[6 + i] = {display::WorldToScreenX(std::int32_t{right}, v),
                                display::WorldToScreenY(sim::AddSat(yr, sim::BellTable[i]), v)};
  }
}

void PointerPicker(int kind, std::int32_t& index, std::int32_t& value) {
  LastKey = ' ';
  platform::SetWriteMode(platform::XORPut);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::SetColor(display::ColorScheme.ColorMap[13]);
  // Neither mark may be shown at link 1, so the first MoveMark has nothing to remove.
  PickIndex = 1;
  display::SelectView(true, display::ChainView);
  // A position off the screen makes the first reading below the menu bar count as a move, so the
  // mark appears at once. This overwrites the place where the clamp was last left.
  ClampX = -5;
  ClampY = -5;
  ReadPointer();
  for (;;) {
    if (platform::KeyPressed()) {
      LastKey = platform::ReadKey();
      if (LastKey == platform::key::Esc) ui::SetMousePos(210, 10);
      if (LastKey == platform::key::Extended) {
        LastKey = platform::ReadKey();
        int x = PointerX;
        int y = PointerY;
        switch (static_cast<std::uint8_t>(LastKey)) {
          case platform::scan::Left: x = StepPointer(x, -2); break;
          case platform::scan::Right: x = StepPointer(x, 2); break;
          case platform::scan::Up: y = StepPointer(y, -2); break;
          case platform::scan::Down: y = StepPointer(y, 2); break;
          default: break;
        }
        ui::SetMousePos(x, y);
      }
    }
    ReadPointer();
    if ((PointerX != ClampX || PointerY != ClampY) && PointerY > 24) {
      ui::HideMouse();
      // The link depends on x alone, so a purely vertical move leaves the mark standing.
      if (PointerX != ClampX) MoveMark(kind);
      ui::ShowMouse();
      ClampX = PointerX;
      ClampY = PointerY;
    }
    if (PointerY < 25 || ui::MouseButtonDown() || LastKey == platform::key::Esc ||
        LastKey == platform::key::Return || LastKey == '+' || LastKey == '-') {
      break;
    }
  }
  ui::HideMouse();
  // Drawn once more to remove the mark, which has to happen before copy mode returns.
  if (kind == 1 && BellShown(PickIndex)) DrawBellPreview();
  if (kind == 2 && FrameShown(PickIndex)) DrawZoomFrame(PickIndex);
  ui::ShowMouse();
  platform::SetWriteMode(platform::CopyPut);
  index = PickIndex;
  // The picker itself works out only PickIndex; PickValue is passed on as it stood.
  value = PickValue;
}

void PlaceBell() {
  // Starts the pointer well below the menu bar, since the picker ends at once in rows under 25.
  ui::SetMousePos(300, 200);
  ui::WaitInputIdle();
  std::int32_t index = 0;
  std::int32_t value = 0;
  PointerPicker(1, index, value);
  // LastKey and the button still tell how the picker ended. Any other ending adds no bell, but the
  // beep and the redraw follow all the same.
  if (ui::MouseButtonDown() || LastKey == platform::key::Return) sim::AddBell(PickIndex);
  display::Beep();
  ui::WaitInputIdle();
  display::DrawChain();
}


}  // namespace app
