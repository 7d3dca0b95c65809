// Presenting the picture: the end of a finished picture and the present between pictures,
// both through the backend.
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/services.h"

namespace platform {

namespace {
void (*gFrameShownHook)() = nullptr;
}  // namespace

void SetFrameShownHook(void (*hook)()) { gFrameShownHook = hook; }

void EndOfPicture() {
  CurrentBackend().EndOfPicture();
  if (gFrameShownHook != nullptr) gFrameShownHook();
  if (QuitRequested()) PollInput();   // the window was closed while the picture waited
}

void PresentIfDue() {
  CurrentBackend().PresentIfDue();
  if (gFrameShownHook != nullptr) gFrameShownHook();
}

}  // namespace platform
