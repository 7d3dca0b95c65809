// The chain's sine modes: the amplitudes of the displacement's deviation from the straight line
// between the two end links, on sin(n*pi*i/L) with the fixed points i = 0 and i = L (the discrete
// sine transform of the chain as it is, whatever its ends), and the periods of those modes on a
// chain fixed at both ends.
#pragma once

#include <array>

#include "sim/chain.h"

namespace sim {

constexpr int ModeCount = 16;

// a_n for n = 1..ModeCount (element n - 1), in displacement units, of links 0..length of the
// buffer: d_i = y_i - (y_0 + (y_L - y_0) i / L), a_n = 2/L * sum_{i=1}^{L-1} d_i sin(n pi i / L).
// Modes with n >= L do not exist on the chain and are 0.
std::array<double, ModeCount> ModeAmplitudes(const ChainBuffer& y, int length);
// The same for yNew and the chain's length now.
std::array<double, ModeCount> ModeAmplitudes();

// The mode n (1-based) with the largest |a_n|; 0 when every amplitude is 0.
int LargestMode(const std::array<double, ModeCount>& a);

// T_n = 2 pi / (2 arcsin(sqrt(K) sin(n pi / (2 L)))) in time steps: the period of mode n of a
// uniform chain of coupling K between two fixed links L apart under the wave step. 0 when the
// mode does not oscillate (K <= 0, or sqrt(K) sin(...) >= 1: the explicit step is unstable there).
double ModePeriodSteps(double coupling, int length, int n);

// Whether the sine modes are the chain's own standing waves now: wave mode, both ends fixed
// (at any height) and one material over the whole chain. Only then is ModePeriodSteps the
// period the chain shows.
bool SineModesAreStanding();

}  // namespace sim
