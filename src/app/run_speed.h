// The speed of the running chain (F6): how many pictures a second the nonstop run and experiment
// mode step the chain. The first level is the display's own pace, one picture each display
// slot, as the program always ran; the slower ones keep the pictures in between without a step
// (the clamp still follows the pointer in every slot). Not saved: a configuration file keeps its
// 2810 bytes.
#pragma once

#include <array>

#include "app/extra_keys.h"

namespace app {

constexpr std::array<int, 4> SpeedLevels = {60, 20, 6, 2};   // pictures per second
extern int SpeedLevel;                                      // index into SpeedLevels

int PicturesPerSecond();
// The steps of the next picture of a run: StepsPerPicture when a stepped picture is due at the
// chosen speed (always at the first level), 0 for a picture that only redraws.
int RunPictureSteps();
// A run starts: its first picture steps at once.
void BeginPacedRun();

// F6: the next level, shown for two seconds on the status line.
bool SpeedKey(KeyPlace place);

// The first level, no run under way.
void InitRunSpeed();

}  // namespace app
