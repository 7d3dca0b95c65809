// The chain state: buffers, physical settings and the rules that keep them consistent.
#include "sim/chain.h"

#include <memory>
#include <new>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace sim {

ChainBuffer* yNew = nullptr;
ChainBuffer* yCur = nullptr;
ChainBuffer* yOld = nullptr;
ChainBuffer* yOlder = nullptr;

std::int16_t ChainLength = 80;
std::int16_t MaterialIndex = 1000;
std::uint8_t MaterialDeviation = 1;
float Coupling = 0.03f;
float Coupling2 = 0.0f;
float Diffusion = 0.005f;
float Diffusion2 = 0.0f;
double Damping = 0.99999999;
std::int32_t W1 = 10000000;
std::int32_t TwiceW1 = 20000000;
std::int16_t CalcMode = calc::Waves;

void SetCouplingLevel(CouplingLevel level) {
  switch (level) {
    case CouplingLevel::Small:
      Coupling = 0.015f;
      Diffusion = 0.005f;
      break;
    case CouplingLevel::Medium:
      Coupling = 0.03f;
      Diffusion = 0.01f;
      break;
    case CouplingLevel::Large:
      Coupling = 0.06f;
      Diffusion = 0.02f;
      break;
  }
  DeriveZoneConstants();
}

void SetMaterialDeviation(Deviation choice) {
  switch (choice) {
    case Deviation::None:
      MaterialDeviation = 1;
      MaterialIndex = 1000;
      break;
    case Deviation::I:
      MaterialDeviation = 2;
      MaterialIndex = 40;
      break;
    case Deviation::II:
      MaterialDeviation = 3;
      MaterialIndex = 40;
      break;
  }
  DeriveZoneConstants();
}

// The product and quotient are formed in extended precision and rounded once to single on
// assignment: 3 * 0.03f becomes 0.0899999961..., one unit below the single value of 0.09.
// A deviation value other than 1, 2 or 3 (only a damaged file sets one) leaves both alone.
void DeriveZoneConstants() {
  Extended f;
  switch (MaterialDeviation) {
    case 1:
      Coupling2 = Coupling;
      Diffusion2 = Diffusion;
      return;
    case 2: f = 2.0L; break;
    case 3: f = 3.0L; break;
    default: return;
  }
  Coupling2 = static_cast<float>(static_cast<Extended>(Coupling) * f);
  Diffusion2 = static_cast<float>(static_cast<Extended>(Diffusion) / f);
}

// The buffers are left as they are: links beyond a shortened end keep their values.
void SetChainLength(int n) { ChainLength = static_cast<std::int16_t>(n); }

namespace {
// The set the last allocation made. The four pointers trade places as the steps go, but always
// among these four, so a new set (a program that opens a second lesson in one process, as the
// batch program's tests do) gives the old one back.
std::unique_ptr<ChainBuffer> Allocated[4];
}  // namespace

bool AllocateChainBuffers() {
  ChainBuffer** slots[4] = {&yNew, &yCur, &yOld, &yOlder};
  std::unique_ptr<ChainBuffer> fresh[4];
  for (auto& b : fresh) b.reset(new (std::nothrow) ChainBuffer{});
  if (!fresh[0] || !fresh[1] || !fresh[2] || !fresh[3]) {
    // Half a set is no use: give back what was had and leave no pointer dangling.
    for (auto& b : Allocated) b.reset();
    for (ChainBuffer** slot : slots) *slot = nullptr;
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    *slots[i] = fresh[i].get();
    Allocated[i] = std::move(fresh[i]);
  }
  return true;
}

namespace {
ChainBuffer TestBuffers[4];
}

// Defined beside the state they restore.
void ResetBoundariesForTests();
void ResetStepsForTests();
void ResetStartValuesForTests();

void ResetForTests() {
  for (ChainBuffer& b : TestBuffers) b = ChainBuffer{};
  yNew = &TestBuffers[0];
  yCur = &TestBuffers[1];
  yOld = &TestBuffers[2];
  yOlder = &TestBuffers[3];
  ChainLength = 80;
  MaterialIndex = 1000;
  MaterialDeviation = 1;
  Coupling = 0.03f;
  Coupling2 = 0.0f;
  Diffusion = 0.005f;
  Diffusion2 = 0.0f;
  Damping = 0.99999999;
  W1 = 10000000;
  TwiceW1 = 20000000;
  CalcMode = calc::Waves;
  ResetBoundariesForTests();
  ResetStepsForTests();
  ResetStartValuesForTests();
}

}  // namespace sim
