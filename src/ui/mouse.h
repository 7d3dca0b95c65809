// The mouse layer over the driver: detection, counted show/hide with a guard flag, polling into
// one shared record, pointer moves, and the waits for released buttons and keys.
#pragma once

#include <cstdint>

namespace ui {

struct TMouseState {
  std::uint16_t Func;
  std::uint16_t Buttons;   // bit 0 left, bit 1 right, bit 2 middle
  std::uint16_t X;
  std::uint16_t Y;
};

extern std::uint8_t MousePresent;
extern std::uint8_t& MouseShown;   // the platform's pointer guard (platform::PointerShown)
extern TMouseState MouseState;

void InitMouse();
void ShowMouse();
void HideMouse();
void MouseFunction(int function);            // raw call with only AX set (counted hide/show)
void MouseCall(TMouseState& regs);           // AX, BX, CX, DX in and out
void MouseService(int function, int cx, int dx);
void PollMouse();
bool MouseButtonDown();
int MouseButtonState();
void GetMousePos(int& x, int& y);
void SetMousePos(int x, int y);
void WaitButtonsReleased();
// Reads and drops keys one by one until a poll brings none (keys typed meanwhile too).
void ReadKeysUntilNone();
void WaitInputIdle();
void ResetMouseModule();   // initial values (tests)

}  // namespace ui
