// Wave energy of the chain, summed exactly in 128-bit integers per zone.
#include "sim/chain_energy.h"

namespace sim {

namespace {

// Sums of squared differences reach 2^70; 128 bits hold them exactly.
__extension__ typedef __int128 Int128;

// The link from which the wave step uses the second zone's coupling (n + 1: none).
int SecondZoneBegin(int n) {
  const int m = MaterialIndex;
  if (m < n - 1) return m + 1 < 0 ? 0 : m + 1;
  return n + 1;
}

}  // namespace

Extended EnergyWeight(int i) {
  const int n = ActiveLength();
  if (i < SecondZoneBegin(n) || Coupling2 == 0.0f) return 1;
  return static_cast<Extended>(Coupling) / static_cast<Extended>(Coupling2);
}

Extended WaveEnergy(const ChainBuffer& cur, const ChainBuffer& old) {
  const int n = ActiveLength();
  const int second = SecondZoneBegin(n);
  Int128 kinetic1 = 0;
  Int128 kinetic2 = 0;
  Int128 springs = 0;
  for (int i = 0; i <= n; ++i) {
    const Int128 v = static_cast<Int128>(cur[i]) - old[i];
    if (i < second) {
      kinetic1 += v * v;
    } else {
      kinetic2 += v * v;
    }
    if (i < n) {
      const Int128 a = static_cast<Int128>(cur[i + 1]) - cur[i];
      const Int128 b = static_cast<Int128>(old[i + 1]) - old[i];
      springs += a * b;
    }
  }
  const Extended k1 = Coupling;
  Extended e = static_cast<Extended>(kinetic1) + static_cast<Extended>(springs) * k1;
  if (kinetic2 != 0) e += static_cast<Extended>(kinetic2) * EnergyWeight(n);
  return e / 2;
}

TEnergySplit WaveEnergyByRegion(const ChainBuffer& cur, const ChainBuffer& old) {
  const int n = ActiveLength();
  const int second = SecondZoneBegin(n);
  Int128 kinetic[2] = {0, 0};
  Int128 springs[2] = {0, 0};
  Int128 across = 0;   // the spring between the last link of the first zone and the first of the second
  for (int i = 0; i <= n; ++i) {
    const Int128 v = static_cast<Int128>(cur[i]) - old[i];
    kinetic[i < second ? 0 : 1] += v * v;
    if (i < n) {
      const Int128 a = static_cast<Int128>(cur[i + 1]) - cur[i];
      const Int128 b = static_cast<Int128>(old[i + 1]) - old[i];
      if (i + 1 < second) {
        springs[0] += a * b;
      } else if (i >= second) {
        springs[1] += a * b;
      } else {
        across += a * b;
      }
    }
  }
  const Extended k1 = Coupling;
  const Extended half = static_cast<Extended>(across) * k1 / 2;
  TEnergySplit e;
  e.Left = (static_cast<Extended>(kinetic[0]) + static_cast<Extended>(springs[0]) * k1) / 2 + half / 2;
  e.Right = (static_cast<Extended>(kinetic[1]) * EnergyWeight(n) + static_cast<Extended>(springs[1]) * k1) / 2 +
            half / 2;
  if (second > n) {
    e.Left += e.Right;
    e.Right = 0;
  }
  return e;
}

TEnergySplit WaveEnergyByRegion() {
  if (yCur == nullptr || yOld == nullptr) return {};
  return WaveEnergyByRegion(*yCur, *yOld);
}

Extended WaveEnergy() {
  if (yCur == nullptr || yOld == nullptr) return 0;
  return WaveEnergy(*yCur, *yOld);
}

}  // namespace sim
