// Start values and resets: the complete reset, the reset of the displacements, the bell.
#pragma once

#include <cstdint>

namespace sim {

extern std::int32_t BellTable[11];

void InitSimulationModule();
void ResetChain();
void NewAll();
// Superposes the bell on links centre-6 .. centre+6 of yNew, yCur and yOld (saturating sums);
// links outside -1..131 are skipped, so a centre near the buffer ends places what fits.
void AddBell(int centre);
// Hooks filled in by the program: leaving the zoom view and drawing the chain belong to the
// display, which this module does not include.
extern void (*LeaveZoomHook)();
extern void (*DrawChainHook)();
void ResetStartValues();   // ResetChain; LeaveZoomHook; InstallBoundaries; DrawChainHook

}  // namespace sim
