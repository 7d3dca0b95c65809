// Zoom state.
#include "display/zoom.h"

namespace display {

// Defines the shared zoom globals, which InitZoom returns to these same initial values.
std::uint8_t Zoomed = 0;
std::int16_t ZoomFirst = 50;
std::int16_t ZoomLast = 70;
bool ZoomShown = false;

void InitZoom() {
  Zoomed = 0;
  ZoomFirst = 50;
  ZoomLast = 70;
  ZoomShown = false;
}

}  // namespace display
