// The textbook formulas the ready lessons demonstrate: what a class should measure on the chain.
// Times are in time steps, distances in links.
#pragma once

#include <cmath>
#include <numbers>

namespace lessons {

// A wave on a uniform chain of coupling K runs sqrt(K) links per time step.
inline double WaveSpeed(double coupling) { return std::sqrt(coupling); }

// A wave meeting a change of coupling by the factor a (a > 1: the chain beyond is stiffer):
// reflected and transmitted amplitude as fractions of the incoming one.
inline double ReflectionFactor(double a) { return (std::sqrt(a) - 1) / (std::sqrt(a) + 1); }
inline double TransmissionFactor(double a) { return 2 * std::sqrt(a) / (std::sqrt(a) + 1); }

// Angular frequency per time step of standing wave n on `freeLinks` moving links between two
// fixed ends, and its period in time steps.
inline double ModeOmega(double coupling, int freeLinks, int n) {
  return 2 * std::asin(std::sqrt(coupling) * std::sin(n * std::numbers::pi / (2.0 * (freeLinks + 1))));
}
inline double ModePeriod(double coupling, int freeLinks, int n) {
  return 2 * std::numbers::pi / ModeOmega(coupling, freeLinks, n);
}

// Heat flow with diffusion constant D: the variance (in links squared) of a spreading hot spot
// grows by 2·D per time step; from an end held at a fixed temperature the warmth reaches
// erfc(x / (2·sqrt(D·t))) of that temperature at distance x after t steps.
inline double VarianceGrowth(double diffusion, double steps) { return 2 * diffusion * steps; }
inline double WarmFromEnd(double diffusion, double steps, double distance) {
  return std::erfc(distance / (2 * std::sqrt(diffusion * steps)));
}

// The damped rule y + c·(y − ya) + k·(dr − dl): every wave loses the factor sqrt(c) per step.
inline double DampedAmplitude(double c, double steps) { return std::pow(c, steps / 2); }

// The rule 2·y − ya + k·(dr − dl) − m·y (a chain tied to its rest position by springs): the
// slowest oscillation, of the whole chain together, has this period in time steps.
inline double TiedChainPeriod(double m) { return 2 * std::numbers::pi / std::acos(1 - m / 2); }

}  // namespace lessons
