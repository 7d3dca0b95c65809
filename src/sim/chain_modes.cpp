// The sine modes of the chain: a table of sines per chain length, a sum a mode.
#include "sim/chain_modes.h"

#include <cmath>
#include <vector>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/numbers.h"

namespace sim {

namespace {

// sin(n pi i / L) for n = 1..ModeCount, i = 0..L, built once a length.
struct SineTable {
  // 0 marks a table not yet built; ModeAmplitudes asks only for lengths of 2 or more, so its first
  // call fills it.
  int length = 0;
  std::vector<double> s;   // [(n - 1) * (L + 1) + i]
};

// One table is shared by all callers: a call with another length refills it, so a returned
// reference serves its length only until then.
const SineTable& SinesFor(int length) {
  static SineTable table;
  if (table.length != length) {
    table.length = length;
    table.s.assign(static_cast<std::size_t>(ModeCount) * static_cast<std::size_t>(length + 1), 0.0);
    for (int n = 1; n <= ModeCount; ++n) {
      for (int i = 0; i <= length; ++i) {
        table.s[static_cast<std::size_t>((n - 1) * (length + 1) + i)] =
            static_cast<double>(std::sin(Pi * n * i / length));
      }
    }
  }
  return table;
}

}  // namespace

std::array<double, ModeCount> ModeAmplitudes(const ChainBuffer& y, int length) {
  std::array<double, ModeCount> a{};
  // Below 2 there is no link between the ends; above MaxChainLength the local array d would
  // overrun.
  if (length < 2 || length > MaxChainLength) return a;
  const SineTable& t = SinesFor(length);
  // Held as double so that the differences below cannot overflow 32 bits.
  const double y0 = y[0];
  const double slope = (static_cast<double>(y[length]) - y0) / length;
  double d[MaxChainLength + 1];
  // For y = 0, 5, 4 and L = 2 the slope is 2, d[1] = 3 and a_1 = 2 * 3 * 1 / 2 = 3. d[0] and
  // d[length] stay unset, so the sum must skip both ends.
  for (int i = 1; i < length; ++i) d[i] = (y[i] - y0) - slope * i;
  for (int n = 1; n <= ModeCount && n < length; ++n) {
    const double* s = t.s.data() + static_cast<std::size_t>((n - 1) * (length + 1));
    double sum = 0;
    for (int i = 1; i < length; ++i) sum += d[i] * s[i];
    a[static_cast<std::size_t>(n - 1)] = 2.0 * sum / length;
  }
  return a;
}

std::array<double, ModeCount> ModeAmplitudes() {
  if (yNew == nullptr) return {};
  return ModeAmplitudes(*yNew, ActiveLength());
}

int LargestMode(const std::array<double, ModeCount>& a) {
  int best = 0;
  double top = 0;
  for (int n = 1; n <= ModeCount; ++n) {
    const double v = std::fabs(a[static_cast<std::size_t>(n - 1)]);
    // Strictly greater, so equal amplitudes give the lowest mode and all zeros leave best at 0.
    if (v > top) {
      top = v;
      best = n;
    }
  }
  return best;
}

double ModePeriodSteps(double coupling, int length, int n) {
  if (coupling <= 0 || length < 1 || n < 1 || n >= length) return 0;
  // With K = 1, L = 100 and n = 1, x is sin(pi / 200), the arcsine gives pi / 200 back and the
  // period is 200 steps.
  const Extended x = std::sqrt(static_cast<Extended>(coupling)) * std::sin(Pi * n / (2.0L * length));
  if (x >= 1) return 0;
  return static_cast<double>(TwoPi / (2 * std::asin(x)));
}

bool SineModesAreStanding() {
  auto fixed = [](int kind) { return kind >= 3 && kind <= 5; };
  const int n = ActiveLength();
  // The material test mirrors WaveStep, which has a second zone only while MaterialIndex < n - 1;
  // equal couplings make that zone behave like the first.
  return calc::ForwardMode(CalcMode) == calc::Waves && fixed(LeftBoundary) && fixed(RightBoundary) &&
         (MaterialIndex >= n - 1 || Coupling2 == Coupling);
}

}  // namespace sim
