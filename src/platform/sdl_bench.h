// A hook of the window backend for its benchmark: a present outside the display pacing.
#pragma once

#include "platform/backend.h"

namespace platform {

// Converts and presents the current frame at once in the backend MakeSdlBackend made.
void PresentNowForBench(Backend* sdl_backend);

}  // namespace platform
