// The zoom state (entering the zoom view needs the pointer picker of the experiment mode and
// leaving it switches the picture procedure: both live with the program control, app/).
#pragma once

#include <cstdint>

namespace display {

extern std::uint8_t Zoomed;      // the zoom view is active
extern std::int16_t ZoomFirst;   // first link of the zoom stretch
extern std::int16_t ZoomLast;    // last link, ZoomFirst + 20 after a pick
// The zoom view is on the screen: set on entering it, cleared on leaving it. (A loaded file's
// Zoomed alone shows no zoom view.)
extern bool ZoomShown;

// Program-image values.
void InitZoom();

}  // namespace display
