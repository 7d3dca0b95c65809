// The step rules: wave, reversed wave and heat flow, and the buffer rotation.
#pragma once

namespace sim {

using StepProc = void (*)();
extern StepProc StepRule;       // the rule in force
extern StepProc UserStepRule;   // the rule for calculation mode 3 (set by the formula module)

void WaveStep();
void WaveStepBack();
void HeatStep();
void RotateBuffers();
// Installs the step rule for a calculation mode: 1 wave, 2 heat, 3 UserStepRule, 11 reversed
// wave; any other mode leaves StepRule unchanged.
void SelectStepRule(int mode);

}  // namespace sim
