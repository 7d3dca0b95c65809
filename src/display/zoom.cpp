// Zoom state and LeaveZoom.
#include "display/zoom.h"

#include "display/chain_drawing.h"
#include "display/layout.h"
#include "platform/services.h"
#include "sim/start_values.h"

namespace display {

std::uint8_t Zoomed = 0;
std::int16_t ZoomFirst = 50;
std::int16_t ZoomLast = 70;

void LeaveZoom() {
  if (Zoomed == 0) return;
  Zoomed = 0;
  ShowPictureProc = ShowPicture;
  platform::HidePointer();
  ClearRegion(1);
  DrawModeTitle();
  DrawChain();
  platform::ShowPointer();
}

void InitZoom() {
  Zoomed = 0;
  ZoomFirst = 50;
  ZoomLast = 70;
  sim::LeaveZoomHook = LeaveZoom;
}

}  // namespace display
