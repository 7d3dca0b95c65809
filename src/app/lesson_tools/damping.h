// The damping levels (F5 steps through them): the friction of the wave and formula steps
// (sim::Friction). Level 0 is none (the program's own rules); at the others every standing wave
// keeps sqrt(d) of its swing a step.
#pragma once

#include <array>

#include "app/extra_keys.h"

namespace app {

extern int DampingLevel;   // 0 none (the program's own factor), 1 weak, 2 medium, 3 strong
constexpr std::array<double, 4> DampingFactors = {1.0, 0.9999, 0.999, 0.99};
void SetDampingLevel(int level);   // 0..3; other values are ignored

bool DampingKey(KeyPlace place);

}  // namespace app
