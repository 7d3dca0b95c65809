// Input state shared by the backends (which feed it) and the services (which read it):
// the type-ahead buffer, the pointer and its buttons, and the mouse driver's own state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// ---- fed by backends
void InputKey(std::uint8_t byte);          // a character, code page 437 (13 Return, 27 Esc, 8 BS)
void InputExtendedKey(std::uint8_t scan);  // 0 followed by the scan code
void InputPointerMoved(int x, int y);      // screen pixels, before the driver's ranges apply
void InputButton(int bit, bool down);      // bit 0 left, 1 right, 2 middle; presses are latched
void InputQuit();                          // window closed or SIGTERM: orderly end, exit code 0

// ---- read by backends when presenting
struct PointerView { bool visible; int x; int y; };
PointerView CurrentPointer();

// Scan codes of the extended keys.
namespace scan {
constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                       F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, Home = 0x47, Up = 0x48,
                       PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50,
                       PgDn = 0x51, Ins = 0x52, Del = 0x53;
// Shift with F3 and F4, and the two function keys the PC/AT keyboard added.
constexpr std::uint8_t ShiftF3 = 0x56, ShiftF4 = 0x57, F11 = 0x85, F12 = 0x86;
}

// ---- read by the services (keyboard, mouse driver)
// One input poll: the backend collects its events; a pending quit ends the program here
// (ExitProgram(0)), so every poll is a place where the program can end in order.
void PollInput();
bool KeyWaiting();
bool TakeKey(std::uint8_t& byte);     // false when the buffer is empty
std::size_t KeysWaiting();
void ClearKeys();
// Buttons as one poll of the driver sees them: those held now plus those pressed since the
// last such read (so a press and release between two polls is still seen once); clears the latch.
int TakeButtons();
int HeldButtons();                    // held now, latch untouched
bool QuitRequested();

// Clears keys, buttons, latches and a pending quit (the driver state stays).
void ClearInputEvents();
// Clears everything, the mouse driver's state included (counter -1, centre, full ranges).
void ResetInputForTests();

}  // namespace platform
