// The mouse layer over the driver: detection, show/hide guarded by MouseShown, one shared poll
// record, pointer moves, and the waits for released buttons and an empty keyboard buffer.
#include "ui/mouse.h"

#include "platform/services.h"

namespace ui {

std::uint8_t MousePresent = 0;
std::uint8_t& MouseShown = platform::PointerShown;
TMouseState MouseState = {0, 0, 0, 0};

namespace {
void CallDriver(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx,
                platform::MouseRegs& out) {
  out = platform::MouseRegs{ax, bx, cx, dx};
  platform::MouseInterrupt(out);
}
}  // namespace

void ResetMouseModule() {
  MousePresent = 0;
  MouseShown = 0;
  MouseState = TMouseState{0, 0, 0, 0};
}

void InitMouse() {
  // Our driver is part of the program; its presence is a setting instead of an interrupt vector.
  if (!platform::MouseDriverPresent()) {
    MousePresent = 0;
    return;
  }
  MouseFunction(0);
  MouseFunction(1);
  MousePresent = 1;
  MouseShown = 1;
}

void ShowMouse() { platform::ShowPointer(); }
void HideMouse() { platform::HidePointer(); }

void MouseFunction(int function) {
  platform::MouseRegs regs;
  CallDriver(static_cast<std::uint16_t>(function), 0, 0, 0, regs);
}

void MouseCall(TMouseState& regs) {
  platform::MouseRegs r{regs.Func, regs.Buttons, regs.X, regs.Y};
  platform::MouseInterrupt(r);
  regs.Func = r.ax;
  regs.Buttons = r.bx;
  regs.X = r.cx;
  regs.Y = r.dx;
}

void MouseService(int function, int cx, int dx) {
  platform::MouseRegs regs;
  CallDriver(static_cast<std::uint16_t>(function), 0, static_cast<std::uint16_t>(cx),
             static_cast<std::uint16_t>(dx), regs);
}

void PollMouse() {
  MouseState.Func = 3;
  MouseCall(MouseState);
}

bool MouseButtonDown() {
  PollMouse();
  return MouseState.Buttons != 0;
}

int MouseButtonState() {
  PollMouse();
  return static_cast<std::int16_t>(MouseState.Buttons);
}

void GetMousePos(int& x, int& y) {
  platform::MouseRegs regs;
  CallDriver(3, 0, 0, 0, regs);
  x = static_cast<std::int16_t>(regs.cx);
  y = static_cast<std::int16_t>(regs.dx);
}

void SetMousePos(int x, int y) { MouseService(4, x, y); }

void WaitButtonsReleased() {
  platform::MouseRegs regs;
  do {
    CallDriver(3, 0, 0, 0, regs);
  } while (regs.bx != 0);
}

void ReadKeysUntilNone() {
  while (platform::KeyPressed()) platform::ReadKey();
}

void WaitInputIdle() {
  WaitButtonsReleased();
  ReadKeysUntilNone();
}

}  // namespace ui
