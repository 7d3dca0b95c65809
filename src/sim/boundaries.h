// The eight boundary conditions of the two chain ends, the pulses and the periodic drives.
#pragma once

#include <cstdint>

namespace sim {

using BoundaryProc = void (*)();
extern std::uint8_t LeftBoundary;
extern std::uint8_t RightBoundary;
extern BoundaryProc LeftBoundaryProc;
extern BoundaryProc RightBoundaryProc;
extern std::int16_t Period;
extern std::int16_t HeatPeriodFactor;
extern std::int16_t LeftPhase;
extern std::int16_t RightPhase;
extern std::int16_t PulseLength;
extern std::int16_t LeftPulseCounter;
extern std::int16_t RightPulseCounter;

void LeftFixed(std::int32_t v);
void RightFixed(std::int32_t v);
void LeftOpen();
void RightOpen();
void LeftAbsorbing();
void RightAbsorbing();
void LeftPeriodic();
void RightPeriodic();
bool LeftPulse();
bool RightPulse();
// The pulse if one is under way, else the installed condition (none installed: nothing).
void ApplyLeftEnd();
void ApplyRightEnd();
// Procedures from the kinds (a kind outside 1..8 keeps the end's procedure), the shared period
// of the periodic kinds (times HeatPeriodFactor in heat-flow mode, limited to 16 bits), the
// phases restarted; then ApplyLeftEnd and ApplyRightEnd.
void InstallBoundaries();
void StartLeftPulse();
void StartRightPulse();

}  // namespace sim
