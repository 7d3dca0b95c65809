// The calculation modes of sim::CalcMode: which step rule runs. A mode above BackwardsOffset is
// the same rule run backwards ("-" key); only the wave rule has a backward form.
#pragma once

#include <cstdint>

namespace sim::calc {

inline constexpr std::int16_t Waves = 1;          // the wave equation
inline constexpr std::int16_t HeatFlow = 2;       // heat flow / diffusion
inline constexpr std::int16_t UserFormula = 3;    // the typed formula (sim::UserStepRule)
inline constexpr std::int16_t BackwardsOffset = 10;
inline constexpr std::int16_t WavesBack = Waves + BackwardsOffset;

constexpr bool RunsBackwards(int mode) { return mode > BackwardsOffset; }
// The forward mode of a mode (itself when it runs forwards).
constexpr int ForwardMode(int mode) { return RunsBackwards(mode) ? mode - BackwardsOffset : mode; }

}  // namespace sim::calc
