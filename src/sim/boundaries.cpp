// The boundary conditions of both chain ends, the periodic drives and the single pulses.
#include "sim/boundaries.h"

#include <cmath>

#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/numbers.h"

namespace sim {

std::uint8_t LeftBoundary = 0;
std::uint8_t RightBoundary = 0;
BoundaryProc LeftBoundaryProc = nullptr;
BoundaryProc RightBoundaryProc = nullptr;
std::int16_t Period = 250;
std::int16_t HeatPeriodFactor = 3;
std::int16_t LeftPhase = 0;
std::int16_t RightPhase = 0;
std::int16_t PulseLength = 150;
std::int16_t LeftPulseCounter = 0;
std::int16_t RightPulseCounter = 0;

void ResetBoundariesForTests() {
  LeftBoundary = 0;
  RightBoundary = 0;
  LeftBoundaryProc = nullptr;
  RightBoundaryProc = nullptr;
  Period = 250;
  HeatPeriodFactor = 3;
  LeftPhase = 0;
  RightPhase = 0;
  PulseLength = 150;
  LeftPulseCounter = 0;
  RightPulseCounter = 0;
}

namespace {

// Drives an end: link `inner` and its outer neighbour get s0, s1, s2 in the three levels.
void DriveEnd(int inner, int outer, std::int32_t s0, std::int32_t s1, std::int32_t s2) {
  (*yNew)[outer] = s0;
  (*yNew)[inner] = s0;
  (*yCur)[outer] = s1;
  (*yCur)[inner] = s1;
  (*yOld)[outer] = s2;
  (*yOld)[inner] = s2;
}

// Advances a periodic phase by one step (backwards during a reversed run) and drives the end.
void Periodic(std::int16_t& phase, int inner, int outer) {
  const int t = Period;
  int phi = phase;
  if (calc::RunsBackwards(CalcMode)) {
    phi -= 1;
    if (phi < 1) phi += t;
  } else {
    phi += 1;
    if (phi > t) phi -= t;
  }
  phase = static_cast<std::int16_t>(phi);
  phi = phase;
  const Extended omega = TwoPi / static_cast<Extended>(t);
  const Extended w1 = W1;
  std::int32_t s0 = Round32(w1 * sinl(omega * static_cast<Extended>(phi)));
  std::int32_t s1 = Round32(w1 * sinl(omega * static_cast<Extended>(phi - 1)));
  std::int32_t s2 = Round32(w1 * sinl(omega * static_cast<Extended>(phi - 2)));
  DriveEnd(inner, outer, s0, s1, s2);
}

// The pulse generator of one end; true while the pulse takes the place of the end's condition.
bool Pulse(std::int16_t& counter, int inner, int outer) {
  int c = counter;
  if (c <= 2) return false;
  const int p = PulseLength;
  if (calc::RunsBackwards(CalcMode)) {
    c += 1;
    if (c > p) {
      counter = 0;
      return false;
    }
  } else {
    c -= 1;
  }
  counter = static_cast<std::int16_t>(c);
  const Extended step = Pi / static_cast<Extended>(p);
  const Extended w1 = W1;
  // The phases are 16-bit values in the original arithmetic; both operands fit, so int is exact.
  std::int32_t s0 = Round32(w1 * sinl(step * static_cast<Extended>(p - c)));
  std::int32_t s1 = Round32(w1 * sinl(step * static_cast<Extended>(p - c - 1)));
  std::int32_t s2 = Round32(w1 * sinl(step * static_cast<Extended>(p - c - 2)));
  DriveEnd(inner, outer, s0, s1, s2);
  return true;
}

// One absorbing end: the new value of `target` from the level below and its inner neighbour.
std::int32_t Absorbed(int target, int inner, float k) {
  const std::int32_t cur = (*yCur)[target];
  const std::int32_t old = (*yOld)[target];
  const Extended ke = k;
  const Extended rootK = sqrtl(ke);
  const Extended sum = ke * static_cast<Extended>(SubSat((*yCur)[inner], cur)) +
                       rootK * static_cast<Extended>(SubSat(old, cur));
  return AddSat(SubSat(TwiceSat(cur), old), Round32(sum));
}

void LeftFixedZero() { LeftFixed(0); }
void LeftFixedW1() { LeftFixed(W1); }
void LeftFixedTwiceW1() { LeftFixed(TwiceW1); }
void RightFixedZero() { RightFixed(0); }
void RightFixedW1() { RightFixed(W1); }
void RightFixedTwiceW1() { RightFixed(TwiceW1); }

// The procedure of a kind for one end; nullptr for any other number.
BoundaryProc KindProc(std::uint8_t kind, bool left) {
  switch (kind) {
    case boundary::Absorbing: return left ? LeftAbsorbing : RightAbsorbing;
    case boundary::Open: return left ? LeftOpen : RightOpen;
    case boundary::FixedZero: return left ? LeftFixedZero : RightFixedZero;
    case boundary::FixedW1: return left ? LeftFixedW1 : RightFixedW1;
    case boundary::FixedTwiceW1: return left ? LeftFixedTwiceW1 : RightFixedTwiceW1;
    case boundary::PeriodicLong:
    case boundary::Periodic:
    case boundary::PeriodicShort: return left ? LeftPeriodic : RightPeriodic;
    default: return nullptr;
  }
}

// Installs one end; the periodic kinds also set the shared period and restart the phase.
void InstallEnd(std::uint8_t kind, bool left, BoundaryProc& proc, std::int16_t& phase) {
  BoundaryProc p = KindProc(kind, left);
  if (!p) return;
  if (boundary::IsPeriodic(kind)) {
    static constexpr std::int16_t Periods[3] = {400, 250, 100};   // PeriodicLong .. PeriodicShort
    Period = Periods[kind - boundary::PeriodicLong];
    if (CalcMode == calc::HeatFlow) Period = MulSat16(Period, HeatPeriodFactor);
    phase = 0;
  }
  proc = p;
}

}  // namespace

void LeftFixed(std::int32_t v) {
  (*yOld)[0] = v;
  (*yCur)[0] = v;
  (*yNew)[0] = v;
}

void RightFixed(std::int32_t v) {
  const int n = ActiveLength();
  (*yCur)[n] = v;
  (*yOld)[n] = v;
  (*yNew)[n] = v;
}

void LeftOpen() {
  (*yCur)[-1] = (*yCur)[0];
  (*yNew)[-1] = (*yNew)[0];
}

void RightOpen() {
  const int n = ActiveLength();
  (*yCur)[n + 1] = (*yCur)[n];
  (*yNew)[n + 1] = (*yNew)[n];
}

void LeftAbsorbing() { (*yNew)[0] = Absorbed(0, 1, Coupling); }

void RightAbsorbing() {
  const int n = ActiveLength();
  const float k = MaterialIndex < n ? Coupling2 : Coupling;
  (*yNew)[n + 1] = Absorbed(n + 1, n, k);
}

void LeftPeriodic() { Periodic(LeftPhase, 0, -1); }

void RightPeriodic() {
  const int n = ActiveLength();
  Periodic(RightPhase, n, n + 1);
}

bool LeftPulse() { return Pulse(LeftPulseCounter, 0, -1); }

bool RightPulse() {
  const int n = ActiveLength();
  return Pulse(RightPulseCounter, n, n + 1);
}

void ApplyLeftEnd() {
  if (LeftPulse()) return;
  if (LeftBoundaryProc) LeftBoundaryProc();
}

void ApplyRightEnd() {
  if (RightPulse()) return;
  if (RightBoundaryProc) RightBoundaryProc();
}

void InstallBoundaries() {
  InstallEnd(LeftBoundary, true, LeftBoundaryProc, LeftPhase);
  InstallEnd(RightBoundary, false, RightBoundaryProc, RightPhase);
  ApplyLeftEnd();
  ApplyRightEnd();
}

void StartLeftPulse() { LeftPulseCounter = PulseLength; }
void StartRightPulse() { RightPulseCounter = PulseLength; }

}  // namespace sim
