// Experiment mode: a clamp that follows the pointer grips the running chain and holds the link
// under it; the pointer picker chooses a link (for the bell and for the zoom window).
#pragma once

#include <cstdint>

#include "display/chain_drawing.h"

namespace app {

constexpr int ClampAnchor = 3;   // links from the clamp to the anchor of each transition
constexpr int ClampReach = 2;    // links on each side of the clamp set on the transition

// The bell preview polygon, points -6..6 stored at 0..12.
extern display::ScreenPoint BellPreviewPoints[13];

// Runs the experiment loop until the left button alone, Esc or the pointer in the top rows.
void ExperimentMode();
// One cycle of clamp tracking; returns PickIndex and PickValue.
void TrackClamp(std::int32_t& index, std::int32_t& value);
// Holds the chain at link c with value v (links -1..131 only; c is limited to 0..N first).
void ApplyClamp(std::int32_t c, std::int32_t v);
// The clamp symbol around a pointer position, in copy mode.
void DrawClamp(int x, int y, int color);
// Lets the user choose a link: kind 1 shows the bell preview, kind 2 the zoom frame.
void PointerPicker(int kind, std::int32_t& index, std::int32_t& value);
void ComputeBellPreview(int c);
// The "'Glocke'" choice: pick a link, add the bell there when confirmed, beep, redraw.
void PlaceBell();

// The axis rule of clamp tracking: a move counts as vertical unless its horizontal part is at
// least five times its vertical part. Returns true for vertical.
bool MoveIsVertical(int dx, int dy);
// An arrow-key move of the pointer: the sum, never below 0, so a move past the left or top edge
// stops at the driver's range instead of wrapping round to the far side.
int StepPointer(int position, int delta);

}  // namespace app
