// The double-precision and one-branch paths of the wave and heat steps give the results of the
// extended products and the checked sums, near ties, range limits and the damping threshold.
#include <cmath>
#include <random>
#include <vector>

#include "sim_fixture.h"

namespace simtest {
namespace {

using sim::Extended;

// The links as written: every sum checked, every product extended, rounded once.
std::int32_t WaveLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, std::int32_t o,
                               float k, double d) {
  std::int32_t a = sim::Round32(static_cast<Extended>(sim::Lap(l, m, r)) * k);
  std::int32_t y = sim::AddSat(sim::SubSat(sim::TwiceSat(m), o), a);
  return sim::Round32(static_cast<Extended>(y) * d);
}
std::int32_t HeatLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, float dk) {
  return sim::AddSat(m, sim::Round32(static_cast<Extended>(sim::Lap(l, m, r)) * dk));
}

// Values that sit at the edges: the 32-bit limits, 2^29 (the double path's bound), 2^30
// (doubling overflows), the damping threshold near 5E7, and plain bell amplitudes.
std::int32_t EdgeValue(std::mt19937& rng) {
  const std::int64_t centres[] = {0, 1 << 28, 1 << 29, 1 << 30, INT32_MAX, 50000000, 25000000,
                                  10000000, 3, 1073741823};
  std::uniform_int_distribution<int> pick(0, std::size(centres) - 1), jitter(-40, 40), sign(0, 1);
  if (pick(rng) == 0) return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng);
  std::int64_t v = centres[pick(rng)] + jitter(rng);
  if (sign(rng)) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<std::int32_t>(v);
}

TEST(FastProducts, RoundProductAndDampAgreeWithTheExtendedProducts) {
  std::mt19937 rng(1812);
  // Constants whose products with small integers land on halves: ties must go to even.
  const float constants[] = {0.5f, 0.25f, 0.03f, 0.01f, 1.5f, 0.1f, 2.0f, 0.2f, 1e30f, -0.75f, 0.0f};
  const double dampings[] = {0.99999999, 1.0, 0.5, 0.75, 1.00000001, 0.9999999999999999, 0.0};
  for (int n = 0; n < 2000000; ++n) {
    const std::int32_t x = EdgeValue(rng);
    const float k = constants[n % std::size(constants)];
    ASSERT_EQ(sim::RoundProduct(x, k), sim::Round32(static_cast<Extended>(x) * k)) << x << " " << k;
    const double d = dampings[n % std::size(dampings)];
    ASSERT_EQ(sim::Damp(x, sim::MakeDampingRule(d)), sim::Round32(static_cast<Extended>(x) * d))
        << x << " " << d;
    ASSERT_EQ(sim::Undamp(x, sim::MakeUndampingRule(d)), sim::Round32(static_cast<Extended>(x) / d))
        << x << " " << d;
  }
}

class FastStepTest : public SimTest {};

// Whole steps on random chains of edge values: every interior link as the reference computes it.
TEST_F(FastStepTest, WaveAndHeatStepsAgreeWithTheCheckedLinks) {
  std::mt19937 rng(7);
  sim::SetChainLength(128);
  sim::SetMaterialDeviation(sim::Deviation::I);
  const int n = sim::ActiveLength();
  for (int round = 0; round < 4000; ++round) {
    for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
      (*sim::yCur)[i] = EdgeValue(rng);
      (*sim::yOld)[i] = EdgeValue(rng);
    }
    const sim::ChainBuffer cur = *sim::yCur, old = *sim::yOld;
    const bool heat = round % 2 == 1;
    if (heat) sim::HeatStep(); else sim::WaveStep();
    // The ends may overwrite links 0 and N; the links between are the rule's alone.
    for (int i = 1; i < n; ++i) {
      const bool second = i > sim::MaterialIndex;
      const std::int32_t expected =
          heat ? HeatLinkReference(cur[i - 1], cur[i], cur[i + 1], second ? sim::Diffusion2 : sim::Diffusion)
               : WaveLinkReference(cur[i - 1], cur[i], cur[i + 1], old[i],
                                   second ? sim::Coupling2 : sim::Coupling, sim::Damping);
      ASSERT_EQ((*sim::yCur)[i], expected) << (heat ? "heat" : "wave") << " link " << i;
    }
  }
}

// A laplacian of at least 2^29 whose product with k, rounded to double first, lands on a
// different integer: k = m 2^-s with m odd; L m = 2^(s-1) + 1 (mod 2^s) puts the exact product
// just above a half, which the double product cannot hold.
std::int32_t DoubleRoundingTrap(float k) {
  int e = 0;
  const double f = std::frexp(static_cast<double>(k), &e);
  std::int64_t m = static_cast<std::int64_t>(std::ldexp(f, 24));
  int s = 24 - e;
  while (m % 2 == 0) m /= 2, --s;
  const std::int64_t modulus = std::int64_t{1} << s;
  // Arithmetic mod 2^s in unsigned 64 bits, where wrapping is defined.
  const std::uint64_t mask = static_cast<std::uint64_t>(modulus) - 1;
  const std::uint64_t um = static_cast<std::uint64_t>(m);
  std::uint64_t inverse = 1;   // m^-1 mod 2^s by Newton's iteration
  for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - um * inverse)) & mask;
  const std::int64_t residue =
      static_cast<std::int64_t>((((static_cast<std::uint64_t>(modulus) / 2 + 1) & mask) * inverse) & mask);
  // Large enough that the double product has lost the last bit of the exact one, which then
  // rounds to the half, and with an even integer part, so that the tie goes the other way.
  for (std::int64_t lap = residue; lap < (std::int64_t{1} << 30); lap += modulus) {
    if (lap < (std::int64_t{1} << 29)) continue;
    if (sim::Round32Double(static_cast<double>(lap) * k) != sim::Round32(static_cast<Extended>(lap) * k))
      return static_cast<std::int32_t>(lap);
  }
  return 0;   // none below 2^30
}

TEST_F(FastStepTest, LargeLaplaciansTakeTheExtendedProduct) {
  sim::SetChainLength(128);
  int traps = 0;
  for (const float k : {sim::Coupling, 0.03f, 0.1f, 0.7f, 0.9f, 0.2f, 0.4f, 0.6f, 0.8f, 0.13f, 0.17f}) {
    const std::int32_t lap = DoubleRoundingTrap(k);
    if (lap == 0) continue;
    ++traps;
    for (bool heat : {false, true}) {
      sim::NewAll();
      sim::SetChainLength(128);
      sim::Coupling = k;
      sim::Diffusion = k;
      sim::MaterialIndex = 1000;
      sim::Damping = 1.0;   // else the damping of these large values takes the checked path anyway
      (*sim::yCur)[60] = lap;
      (*sim::yCur)[61] = 0;
      (*sim::yCur)[62] = 0;
      (*sim::yOld)[61] = 3;
      if (heat) sim::HeatStep(); else sim::WaveStep();
      const std::int32_t expected = heat ? HeatLinkReference(lap, 0, 0, k)
                                         : WaveLinkReference(lap, 0, 0, 3, k, sim::Damping);
      EXPECT_EQ((*sim::yCur)[61], expected) << (heat ? "heat " : "wave ") << k;
    }
  }
  EXPECT_GE(traps, 2);
}

}  // namespace
}  // namespace simtest
