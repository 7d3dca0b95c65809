// The zoom state and leaving the zoom view (entering it needs the pointer picker of the
// experiment mode and lives with the program control).
#pragma once

#include <cstdint>

namespace display {

extern std::uint8_t Zoomed;      // the zoom view is active
extern std::int16_t ZoomFirst;   // first link of the zoom stretch
extern std::int16_t ZoomLast;    // last link, ZoomFirst + 20 after a pick

// Switches the zoom view off and restores the normal picture; nothing when it is off.
void LeaveZoom();

// Program-image values; also gives the simulation its LeaveZoom.
void InitZoom();

}  // namespace display
