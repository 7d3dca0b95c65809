// The marks of experiment mode and the pointer picker on the chain's picture: the clamp symbol,
// the bell preview and the frame of the zoom window (the picker draws them twice in XOR mode to
// take them away again).
#pragma once

#include <cstdint>

#include "display/chain_drawing.h"

namespace display {

// The clamp symbol around a pointer position (absolute pixels) in the colour, in the clipped
// viewport of the chain's rows (y 40 .. MaxY - 30); the viewport stays set.
void DrawClamp(int x, int y, int color);
// The bell preview polygon, points -6..6 stored at 0..12, in the current colour and mode.
void DrawBellPreview(const ScreenPoint (&points)[13]);
// The frame of the 21 links around a centre link in the chain view, in colour 13 of the scheme.
void DrawZoomFrame(std::int32_t centre);

}  // namespace display
