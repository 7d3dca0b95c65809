// Start of the display subsystem: every display module back to its program-image values.
#pragma once

namespace display {

// Runs each display module's init (graphics start-up globals, colour scheme, views, layout,
// texts with Language from the environment, zoom, chain drawing) and gives the simulation its
// LeaveZoom and DrawChain. Call once before the graphics start-up (and in tests).
void InitDisplayModule();

}  // namespace display
