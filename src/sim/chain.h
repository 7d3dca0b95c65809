// The chain state: four time levels of displacements and the physical settings.
#pragma once

#include <cstdint>

namespace sim {

// 133 displacements for links -1..131; element i is link i.
struct ChainBuffer {
  std::int32_t v[133];
  std::int32_t& operator[](int i) { return v[i + 1]; }
  const std::int32_t& operator[](int i) const { return v[i + 1]; }
};
constexpr int FirstIndex = -1;
constexpr int LastIndex = 131;
constexpr int MaxChainLength = 130;

// The four time levels (allocated once at start-up; ResetForTests points them at static storage).
extern ChainBuffer* yNew;
extern ChainBuffer* yCur;
extern ChainBuffer* yOld;
extern ChainBuffer* yOlder;

extern std::int16_t ChainLength;
extern std::int16_t MaterialIndex;
extern std::uint8_t MaterialDeviation;
extern float Coupling;
extern float Coupling2;
extern float Diffusion;
extern float Diffusion2;
extern double Damping;
extern std::int32_t W1;
extern std::int32_t TwiceW1;
extern std::int16_t CalcMode;   // the step rule in use: sim/calc_mode.h

enum class CouplingLevel { Small, Medium, Large };
enum class Deviation { None, I, II };

void SetCouplingLevel(CouplingLevel level);
void SetMaterialDeviation(Deviation choice);
void DeriveZoneConstants();
void SetChainLength(int n);

// N as the loops use it: ChainLength limited to 1..MaxChainLength, so that link N + 1 always
// lies inside the buffers even when a damaged file has set some other length. Every loop over
// the links (steps, ends, drawing, listing) should take its N from here.
inline int ActiveLength() {
  if (ChainLength < 1) return 1;
  if (ChainLength > MaxChainLength) return MaxChainLength;
  return ChainLength;
}

// Allocates the four buffers (start-up); false when memory cannot be had.
bool AllocateChainBuffers();
// Program-image values of every setting of this module (chain, boundaries, step rule, bell
// table unscaled) and the buffers at rest in static storage (tests; then InitSimulationModule and
// NewAll as start-up does). The links other modules install (UserStepRule, LeaveZoomHook,
// DrawChainHook) are left as they are.
void ResetForTests();

}  // namespace sim
