// Start values and resets: module start-up, the complete reset, the reset of the chain, the bell.
#include "sim/start_values.h"

#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/numbers.h"

namespace sim {

namespace {
// The bell profile as the program image holds it, a hundredth of the values in use.
constexpr std::int32_t BellImage[11] = {100000, 92161, 72142, 47965, 27087, 10992,
                                        2293,   1832,  538,   134,   28};
}  // namespace

std::int32_t BellTable[11] = {100000, 92161, 72142, 47965, 27087, 10992, 2293, 1832, 538, 134, 28};

void (*LeaveZoomHook)() = nullptr;
void (*DrawChainHook)() = nullptr;

// The hooks belong to the display and stay as it installed them.
void ResetStartValuesForTests() {
  for (int i = 0; i < 11; ++i) BellTable[i] = BellImage[i];
}

void InitSimulationModule() {
  Diffusion2 = Diffusion;
  Coupling2 = Coupling;
  for (std::int32_t& v : BellTable) v = MulSat(v, 100);
}

void ResetChain() {
  for (int i = FirstIndex; i <= LastIndex; ++i) (*yNew)[i] = 0;
  *yCur = *yNew;
  *yOld = *yNew;
  *yOlder = *yNew;
  LeftPhase = 0;
  RightPhase = 0;
  LeftPulseCounter = 0;
  RightPulseCounter = 0;
}

void NewAll() {
  ResetChain();
  MaterialIndex = 1000;
  Coupling = 0.03f;
  Diffusion = 0.01f;
  MaterialDeviation = 1;
  Diffusion2 = Diffusion;
  Coupling2 = Coupling;
  LeftBoundary = boundary::Open;
  RightBoundary = boundary::Absorbing;
  InstallBoundaries();
}

void ResetStartValues() {
  ResetChain();
  if (LeaveZoomHook) LeaveZoomHook();
  InstallBoundaries();
  if (DrawChainHook) DrawChainHook();
}

namespace {
// Adds one bell value to a link in the three levels; links outside the buffers are skipped,
// so a centre picked near the ends of the chain places the part of the bell that fits.
void AddToLink(long long link, std::int32_t value) {
  if (link < FirstIndex || link > LastIndex) return;
  const int i = static_cast<int>(link);
  (*yNew)[i] = AddSat((*yNew)[i], value);
  (*yCur)[i] = AddSat((*yCur)[i], value);
  (*yOld)[i] = AddSat((*yOld)[i], value);
}
}  // namespace

void AddBell(int centre) {
  const long long c = centre;
  for (int i = 0; i <= 6; ++i) AddToLink(c - i, BellTable[i]);
  for (int j = 1; j <= 6; ++j) AddToLink(c + j, BellTable[j]);
}

}  // namespace sim
