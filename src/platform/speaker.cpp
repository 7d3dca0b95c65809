// The PC speaker and the millisecond wait, both through the backend.
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/services.h"

namespace platform {

void Sound(int hz) { CurrentBackend().Tone(hz > 0 ? hz : 0); }
void NoSound() { CurrentBackend().Tone(0); }

void Delay(int ms) {
  if (ms > 0) CurrentBackend().Delay(ms);
  if (QuitRequested()) PollInput();   // the window was closed during the wait
}

}  // namespace platform
