// The eight boundary conditions of the two chain ends, the pulses and the periodic drives.
#pragma once

#include <cstdint>

namespace sim {

// The boundary kinds of LeftBoundary and RightBoundary: the items of the "Ränder" menu in their
// order (the menu's choice is the kind). 0 is no kind yet (before NewAll sets the ends).
namespace boundary {
inline constexpr std::uint8_t Absorbing = 1;       // "unendlich (fast)"
inline constexpr std::uint8_t Open = 2;            // "offen"
inline constexpr std::uint8_t FixedZero = 3;       // "fest auf 0"
inline constexpr std::uint8_t FixedW1 = 4;         // "fest auf W1"
inline constexpr std::uint8_t FixedTwiceW1 = 5;    // "fest auf 2*W1"
inline constexpr std::uint8_t PeriodicLong = 6;    // "periodisch (T groß)", T = 400
inline constexpr std::uint8_t Periodic = 7;        // "periodisch", T = 250
inline constexpr std::uint8_t PeriodicShort = 8;   // "periodisch (T klein)", T = 100
inline constexpr std::uint8_t First = Absorbing;
inline constexpr std::uint8_t Last = PeriodicShort;
constexpr bool IsKind(int kind) { return kind >= First && kind <= Last; }
constexpr bool IsPeriodic(int kind) { return kind >= PeriodicLong && kind <= PeriodicShort; }
}  // namespace boundary

using BoundaryProc = void (*)();
extern std::uint8_t LeftBoundary;    // a boundary:: kind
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
