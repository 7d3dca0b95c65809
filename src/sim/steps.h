// The step rules: wave, reversed wave and heat flow, and the buffer rotation.
#pragma once

namespace sim {

using StepProc = void (*)();
extern StepProc StepRule;       // the rule in force
extern StepProc UserStepRule;   // the rule for calculation mode 3 (set by the formula module)

// The lesson tools' friction (F5), a force against each link's velocity: 1 is none, and every
// rule is then the program's own, bit for bit. With a factor d below 1, the wave and formula
// steps take the rule's new value y_rule of each link 0..N (rounded as the rule rounds) and
// keep y + R(((1 + d)(y_rule - y) - (1 - d)(y - y_old)) / 2): the friction acts on the link's
// mean velocity across the step, so the swing of every standing wave shrinks by sqrt(d) a step,
// the chain comes to rest where the springs are at rest (never pulled to zero), and the chain's
// energy (sim/chain_energy.h) never grows. What the rounding leaves of each link's term is carried
// into its next step, so even a slow link keeps slowing down instead of the rounding giving its
// velocity back. The reversed wave step undoes it as exactly as the rounding allows. Heat flow
// has nothing that swings: its step ignores the factor.
extern double Friction;
// Sets the factor (1: none) and clears the carried remainders.
void SetFriction(double factor);
// Applies Friction to yNew's links 0..n, from yCur and yOld (nothing when it is 1).
void ApplyFriction(int n);

void WaveStep();
void WaveStepBack();
void HeatStep();
void RotateBuffers();
// Installs the step rule for a calculation mode: 1 wave, 2 heat, 3 UserStepRule, 11 reversed
// wave; any other mode leaves StepRule unchanged.
void SelectStepRule(int mode);

}  // namespace sim
