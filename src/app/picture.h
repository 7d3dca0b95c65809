// The pictures: the two picture procedures (the chain, and the zoom view's stretch with its
// force diagram), the one in use, and leaving the zoom view, which switches back to the chain.
// A picture runs the chain's time steps, lets the lesson tools watch them, holds the clamp of
// experiment mode and then draws.
#pragma once

#include <cstdint>

namespace app {

using ShowPictureFn = void (*)(std::int16_t steps, std::int16_t clamp);
extern ShowPictureFn ShowPictureProc;   // ShowPicture, or ShowZoomPicture while zoomed

// Runs sim::StepRule `steps` times (none when steps <= 0); with clamp 1 then holds the chain at
// the clamp (ApplyClamp with PickIndex and PickValue); then draws the chain (DrawChain). The
// pointer is hidden by the drawing and not shown again here.
void ShowPicture(std::int16_t steps, std::int16_t clamp);
// Hides the pointer, selects the zoom view, runs the steps and redraws the zoom stretch from
// ZoomFirst to ZoomLast, then shows the pointer. No clamp while zoomed: clamp is not used.
void ShowZoomPicture(std::int16_t steps, std::int16_t clamp);

// Switches the zoom view off and restores the normal picture; nothing when it is off.
void LeaveZoom();

// Program start: ShowPictureProc := ShowPicture; also gives the simulation its LeaveZoom.
void InitPicture();

}  // namespace app
