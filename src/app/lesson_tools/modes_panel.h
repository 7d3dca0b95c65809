// The modes panel (F7 shows it, Shift+F7 removes it): a bar for each of the first 16 sine modes
// of the chain, with its scale and, where the sine modes are the chain's standing waves, the
// period of the largest one (the maths in sim/chain_modes.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/extra_keys.h"
#include "sim/chain_modes.h"

namespace app {

extern bool ModesOn;
extern int ModesX;                 // panel's top-left corner, absolute pixels
extern int ModesY;
constexpr int ModesWidth = 176;
constexpr int ModesHeight = 104;

// The amplitudes the panel shows, in W1 (element n - 1 for mode n).
std::array<double, sim::ModeCount> ModeAmplitudesW1();
// The panel's scale in tenths of W1: the smallest of 0.1, 0.2, 0.5, 1, 2, 5, ... W1 that holds
// the largest amplitude (within a thousandth of W1).
std::int64_t ModesScaleTenths(const std::array<double, sim::ModeCount>& a);
// The period line: "T3 = 308,1 Schr." for the largest mode when the sine modes are the chain's
// standing waves, else empty.
std::string ModesPeriodText(const std::array<double, sim::ModeCount>& a);

bool ModesKey(KeyPlace place);
bool RemoveModesKey(KeyPlace place);

// ---- painting
void PlaceModesPanel();
void PaintModesPanel();
void ResetModesPanel();

}  // namespace app
