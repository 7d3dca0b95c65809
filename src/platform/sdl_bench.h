// A hook of the window backend for its benchmark: a present outside the display pacing.
#pragma once

#include "platform/backend.h"

namespace platform {

// Converts and presents the current frame at once in the backend MakeSdlBackend made.
void PresentNowForBench(Backend* sdl_backend);
// Presents the current frame as the end of a picture does, outside the pacing: nothing is
// presented again when the picture is the one the window shows.
void PresentPictureForBench(Backend* sdl_backend);

}  // namespace platform
