// Input state shared by the backends (which feed it) and the services (which read it):
// the type-ahead buffer, the pointer and its buttons, and the mouse driver's own state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/keys.h"   // the key bytes and scan codes fed and read here

namespace platform {

// ---- fed by backends
void InputKey(std::uint8_t byte);          // a character, code page 437 (control keys: keys.h)
void InputExtendedKey(std::uint8_t scan);  // 0 followed by the scan code
void InputPointerMoved(int x, int y);      // screen pixels, before the driver's ranges apply
void InputButton(int bit, bool down);      // bit 0 left, 1 right, 2 middle; presses are latched
void InputQuit();                          // window closed or SIGTERM: orderly end, exit code 0

// ---- read by backends when presenting
struct PointerView { bool visible; int x; int y; };
PointerView CurrentPointer();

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
bool QuitRequested();

// Clears keys, buttons, latches and a pending quit (the driver state stays).
void ClearInputEvents();
// Clears everything, the mouse driver's state included (counter -1, centre, full ranges).
void ResetInputForTests();

}  // namespace platform
