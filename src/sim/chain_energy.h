// The energy of the chain in wave mode, from the integer state: what the explicit wave step
// keeps constant (up to its roundings) when the ends neither take nor give energy.
#pragma once

#include "sim/chain.h"
#include "sim/numbers.h"

namespace sim {

// E = 1/2 sum_i w_i (cur_i - old_i)^2 + 1/2 K1 sum_i (cur_i+1 - cur_i)(old_i+1 - old_i), over the
// links 0..N and the N springs between them, with w_i = K1 / K_i (1 in the first zone, K1/K2
// in the second, where the wave step uses Coupling2). The kinetic part is taken between the two
// latest levels and the coupling part across them, so for fixed or open ends the sum is the
// step's exact invariant. Units: displacement squared per time step squared, mass 1.
Extended WaveEnergy(const ChainBuffer& cur, const ChainBuffer& old);
// The same for the chain's two latest levels, yCur and yOld.
Extended WaveEnergy();

// The weight w_i of link i as WaveEnergy uses it.
Extended EnergyWeight(int i);

// WaveEnergy split at the material change: Left holds links 0..MaterialIndex and the springs
// between them, Right the links after it and theirs; the spring across the change counts half
// to each side, so Left + Right is WaveEnergy. Without a second zone inside the chain, Right is 0.
struct TEnergySplit {
  Extended Left = 0;
  Extended Right = 0;
};
TEnergySplit WaveEnergyByRegion(const ChainBuffer& cur, const ChainBuffer& old);
TEnergySplit WaveEnergyByRegion();

}  // namespace sim
