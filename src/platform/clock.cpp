// Milliseconds since start and the random generator seeded from them. The generator is a plain
// 32-bit linear congruential one, so a run under the headless backend's virtual clock repeats.
#include "platform/backend.h"
#include "platform/services.h"

namespace platform {
namespace {
std::uint32_t gSeed = 0;
}

std::uint64_t Milliseconds() { return CurrentBackend().NowMs(); }

void Randomize() { gSeed = static_cast<std::uint32_t>(Milliseconds() * 2654435761u + 12345u); }

int Random(int range) {
  if (range <= 0) return 0;
  gSeed = gSeed * 134775813u + 1u;
  return static_cast<int>((static_cast<std::uint64_t>(gSeed) * static_cast<std::uint32_t>(range)) >> 32);
}

}  // namespace platform
