// The input state the backends feed: type-ahead buffer, held and latched buttons, quit request.
#include "platform/input.h"

#include <deque>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {
namespace {
// Backends push events in through the Input functions, and readers drain them through TakeKey and
// TakeButtons. Keys leave in arrival order, while a quit waits in gQuit until PollInput acts on
// it.
std::deque<std::uint8_t> gKeys;
int gHeld = 0;
int gLatched = 0;
bool gQuit = false;
}  // namespace

void InputKey(std::uint8_t byte) { gKeys.push_back(byte); }

void InputExtendedKey(std::uint8_t scan) {
  gKeys.push_back(0);
  // Readers take single bytes, so the scan code must directly follow its 0.
  gKeys.push_back(scan);
}

void InputButton(int bit, bool down) {
  if (bit < 0 || bit > 2) return;
  int mask = 1 << bit;
  if (down) {
    gHeld |= mask;
    gLatched |= mask;
  } else {
    gHeld &= ~mask;
  }
}

void InputQuit() { gQuit = true; }
bool QuitRequested() { return gQuit; }

void PollInput() {
  CurrentBackend().Poll();
  if (gQuit) {
    // Cleared first, so the request is spent even if ExitProgram leaves by an exception.
    gQuit = false;
    ExitProgram(0);
  }
}

bool KeyWaiting() { return !gKeys.empty(); }
std::size_t KeysWaiting() { return gKeys.size(); }

bool TakeKey(std::uint8_t& byte) {
  if (gKeys.empty()) return false;
  byte = gKeys.front();
  gKeys.pop_front();
  return true;
}

void ClearKeys() { gKeys.clear(); }

int TakeButtons() {
  // A press and release before this read leaves gHeld 0 but gLatched set, so it still counts once.
  int b = gHeld | gLatched;
  gLatched = 0;
  return b;
}

void ClearInputEvents() {
  gKeys.clear();
  gHeld = 0;
  gLatched = 0;
  gQuit = false;
}

void ResetInputForTests() {
  ClearInputEvents();
  ResetMouseDriver();
}

}  // namespace platform
