// The mouse driver as the program reaches it through interrupt 33h: a counted show/hide, the
// pointer position in screen pixels kept inside the movement ranges, and latched buttons.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {
namespace {

struct DriverState {
  int hidden = -1;   // the driver's counter: the pointer shows while it is 0
  int x = 320, y = 240;
  int minX = 0, maxX = 639, minY = 0, maxY = 479;
};

DriverState gDriver;
bool gPresent = true;

int ScreenWidth() { return GraphicsActive() ? FrameWidth() : 640; }
int ScreenHeight() { return GraphicsActive() ? FrameHeight() : 480; }

// Registers carry 16-bit words; coordinates are the driver's signed view of them.
int Signed(std::uint16_t v) { return static_cast<std::int16_t>(v); }
std::uint16_t Word(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); }

void ClampPosition() {
  gDriver.x = std::clamp(gDriver.x, gDriver.minX, gDriver.maxX);
  gDriver.y = std::clamp(gDriver.y, gDriver.minY, gDriver.maxY);
}

void Reset() {
  int w = ScreenWidth(), h = ScreenHeight();
  gDriver = DriverState{};
  gDriver.x = w / 2;
  gDriver.y = h / 2;
  gDriver.maxX = w - 1;
  gDriver.maxY = h - 1;
}

void SetRange(int a, int b, int& lo, int& hi) {
  if (a > b) std::swap(a, b);
  lo = a;
  hi = b;
  int oldX = gDriver.x, oldY = gDriver.y;
  ClampPosition();
  if (gDriver.x != oldX || gDriver.y != oldY) CurrentBackend().WarpPointer(gDriver.x, gDriver.y);
}

}  // namespace

void ResetMouseDriver() { Reset(); }

void LoadMouseSettings() {
  const char* m = std::getenv("ORVANTE_MOUSE");
  gPresent = !(m != nullptr && std::strcmp(m, "none") == 0);
}

bool MouseDriverPresent() { return gPresent; }
void SetMouseDriverPresent(bool present) { gPresent = present; }

void InputPointerMoved(int x, int y) {
  gDriver.x = x;
  gDriver.y = y;
  ClampPosition();
}

PointerView CurrentPointer() {
  return PointerView{gPresent && gDriver.hidden == 0, gDriver.x, gDriver.y};
}

void MouseInterrupt(MouseRegs& regs) {
  switch (regs.ax) {
    case 0:
      Reset();
      CurrentBackend().WarpPointer(gDriver.x, gDriver.y);
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 1:
      if (gDriver.hidden < 0) ++gDriver.hidden;
      break;
    case 2:
      if (gDriver.hidden > -32768) --gDriver.hidden;
      break;
    case 3:
      // Every read of the position is an input poll, as the program's tight loops expect.
      PollInput();
      regs.bx = static_cast<std::uint16_t>(TakeButtons());
      regs.cx = Word(gDriver.x);
      regs.dx = Word(gDriver.y);
      break;
    case 4:
      gDriver.x = Signed(regs.cx);
      gDriver.y = Signed(regs.dx);
      ClampPosition();
      CurrentBackend().WarpPointer(gDriver.x, gDriver.y);
      break;
    case 7:
      SetRange(Signed(regs.cx), Signed(regs.dx), gDriver.minX, gDriver.maxX);
      break;
    case 8:
      SetRange(Signed(regs.cx), Signed(regs.dx), gDriver.minY, gDriver.maxY);
      break;
    default:
      break;   // services the program does not use
  }
}

}  // namespace platform
