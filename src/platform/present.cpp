// Presenting the picture: the end of a finished picture and the present between pictures,
// both through the backend.
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/services.h"

namespace platform {

void EndOfPicture() {
  CurrentBackend().EndOfPicture();
  if (QuitRequested()) PollInput();   // the window was closed while the picture waited
}

void PresentIfDue() { CurrentBackend().PresentIfDue(); }

}  // namespace platform
