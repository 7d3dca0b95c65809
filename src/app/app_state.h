// Start settings and the program-control state shared by start-up, main loop, run control and
// experiment mode.
#pragma once

#include <cstdint>

namespace app {

// ---- start settings (values of the program image)
extern std::uint8_t ShowTitle;           // 1: show the title screen during start-up
extern std::uint8_t StartInExperiment;   // 1: enter experiment mode when the screen is ready
extern std::uint8_t StartNonstop;        // 1: start a nonstop run when the screen is ready
extern std::uint8_t ClampReapply;        // 1: the next clamp cycle grips even without a move

// ---- pointer and clamp state
extern std::int16_t ClampX;     // pointer position where the clamp was last drawn
extern std::int16_t ClampY;
extern std::int16_t PointerX;   // pointer position as last read with GetMousePos
extern std::int16_t PointerY;
extern std::int32_t PickIndex;  // chain link under the pointer (clamp, bell, zoom window)
extern std::int32_t PickValue;  // displacement at the pointer's height (clamp)

// Last key read by the main loop and the pointer pickers.
extern char LastKey;

// Restores the values above to those of the program image.
void InitAppState();

}  // namespace app
