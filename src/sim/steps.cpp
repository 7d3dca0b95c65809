// The wave, reversed-wave and heat-flow steps and the rotation of the time levels.
#include "sim/steps.h"

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/numbers.h"

namespace sim {

StepProc StepRule = WaveStep;
StepProc UserStepRule = nullptr;
double Friction = 1.0;

namespace {
// What the rounding of the friction's step left of each link, in displacement units (|r| <= 1/2).
Extended gFrictionRest[LastIndex - FirstIndex + 1] = {};
Extended& FrictionRest(int i) { return gFrictionRest[i - FirstIndex]; }
}  // namespace

void SetFriction(double factor) {
  Friction = factor;
  for (Extended& r : gFrictionRest) r = 0;
}

void ResetStepsForTests() {
  StepRule = WaveStep;
  SetFriction(1.0);
}

namespace {

// The links a zone covers: first..last inclusive, empty when first > last.
struct Zones {
  int firstEnd;     // first zone is 0 .. firstEnd (K1, D1)
  int secondBegin;  // second zone is secondBegin .. n (K2, D2)
};

// The rule's test (m < limit) decides whether the second zone exists; the zones never reach
// below link 0, whatever MaterialIndex a damaged file brought in.
inline Zones SplitZones(int m, int n, int limit) {
  if (m < limit) {
    int begin = m + 1 < 0 ? 0 : m + 1;
    return Zones{m, begin};
  }
  return Zones{n, n + 1};
}

// True when a 64-bit value lies in the signed 32-bit range; or-ing the offset values of several
// results tests them all at once.
constexpr std::uint64_t Offset32 = 0x80000000ULL;
inline std::uint64_t OutOf32(std::int64_t t) { return (static_cast<std::uint64_t>(t) + Offset32) >> 32; }

// One forward wave link: R((2 y - y_old + R(lap K)) d). The common link takes one branch: when no
// doubling, sum or difference leaves the 32-bit range, |lap| < 2^29 and the damping keeps the
// value, the exact 64-bit sums are the checked ones and RoundProduct's double path applies.
// Any other link takes the checked path, step by step as written.
inline void WaveLinks(int first, int last, float k, const DampingRule& d) {
  const std::int32_t* cur = &(*yCur)[0];
  const std::int32_t* old = &(*yOld)[0];
  std::int32_t* out = &(*yNew)[0];
  const double kd = k;
  const std::int64_t kept = d.KeptMagnitude;
  for (int i = first; i <= last; ++i) {
    const std::int64_t twice = 2 * static_cast<std::int64_t>(cur[i]);
    const std::int64_t lap = (cur[i - 1] - twice) + cur[i + 1];
    const std::int64_t a = std::llrint(static_cast<double>(lap) * kd);
    // A product beyond the 32-bit range marks the link as bad; its 32 low bits keep y defined.
    const std::int64_t y = (twice - old[i]) + static_cast<std::int32_t>(a);
    const std::uint64_t bad = OutOf32(twice) | OutOf32(cur[i - 1] - twice) | OutOf32(twice - old[i]) |
                              OutOf32(a) | OutOf32(y) | ((static_cast<std::uint64_t>(lap) + ((1 << 29) - 1)) >> 30) |
                              (static_cast<std::uint64_t>(y + kept) > static_cast<std::uint64_t>(2 * kept));
    if (bad == 0) [[likely]] {
      out[i] = static_cast<std::int32_t>(y);
      continue;
    }
    std::int32_t ac = RoundProduct(Lap(cur[i - 1], cur[i], cur[i + 1]), k);
    std::int32_t yc = AddSat(SubSat(TwiceSat(cur[i]), old[i]), ac);
    out[i] = Damp(yc, d);
  }
}

// One reversed wave link: the older level from the two newer ones.
inline void WaveLinksBack(int first, int last, float k) {
  const std::int32_t* cur = &(*yCur)[0];
  const std::int32_t* nw = &(*yNew)[0];
  std::int32_t* out = &(*yOld)[0];
  for (int i = first; i <= last; ++i) {
    std::int32_t a = RoundProduct(Lap(cur[i - 1], cur[i], cur[i + 1]), k);
    out[i] = AddSat(SubSat(TwiceSat(cur[i]), nw[i]), a);
  }
}

// The older level under friction. The forward step kept c = a + R(x) with
// x = d (a - b) + (1 + d) F / 2 + r_before from a = yCur, b = yOld, F = R(lap K) and the carried
// remainder, and carried r = x - R(x). Back: a - b is the integer nearest to
// (c - a + r - (1 + d) F / 2) / d, and the remainder before is what that choice leaves.
inline void WaveLinksBackWithFriction(int first, int last, float k, Extended d) {
  const std::int32_t* cur = &(*yCur)[0];
  const std::int32_t* nw = &(*yNew)[0];
  std::int32_t* out = &(*yOld)[0];
  for (int i = first; i <= last; ++i) {
    const std::int32_t f = RoundProduct(Lap(cur[i - 1], cur[i], cur[i + 1]), k);
    const Extended x = static_cast<Extended>(static_cast<std::int64_t>(nw[i]) - cur[i]) + FrictionRest(i);
    const std::int32_t velocity = Round32((x - (1 + d) * f / 2) / d);
    FrictionRest(i) = x - (1 + d) * f / 2 - d * velocity;
    out[i] = SubSat(cur[i], velocity);
  }
}

inline void HeatLinks(int first, int last, float dk) {
  const std::int32_t* cur = &(*yCur)[0];
  std::int32_t* out = &(*yNew)[0];
  for (int i = first; i <= last; ++i) {
    std::int32_t a = RoundProduct(Lap(cur[i - 1], cur[i], cur[i + 1]), dk);
    out[i] = AddSat(cur[i], a);
  }
}

}  // namespace

void ApplyFriction(int n) {
  if (Friction == 1.0) return;
  const Extended d = Friction;
  const std::int32_t* cur = &(*yCur)[0];
  const std::int32_t* old = &(*yOld)[0];
  std::int32_t* out = &(*yNew)[0];
  for (int i = 0; i <= n; ++i) {
    const Extended change = static_cast<Extended>(static_cast<std::int64_t>(out[i]) - cur[i]);
    const Extended velocity = static_cast<Extended>(static_cast<std::int64_t>(cur[i]) - old[i]);
    const Extended x = ((1 + d) * change - (1 - d) * velocity) / 2 + FrictionRest(i);
    const std::int32_t kept = Round32(x);
    FrictionRest(i) = x - kept;
    out[i] = AddSat(cur[i], kept);
  }
}

void RotateBuffers() {
  *yOlder = *yOld;
  *yOld = *yCur;
  *yCur = *yNew;
}

void WaveStep() {
  const int n = ActiveLength();
  const DampingRule d = MakeDampingRule(Damping);
  Zones z = SplitZones(MaterialIndex, n, n - 1);
  WaveLinks(z.secondBegin, n, Coupling2, d);
  WaveLinks(0, z.firstEnd, Coupling, d);
  ApplyFriction(n);
  ApplyRightEnd();
  ApplyLeftEnd();
  RotateBuffers();
}

void WaveStepBack() {
  const int n = ActiveLength();
  *yNew = *yCur;
  *yCur = *yOld;
  *yOld = *yOlder;
  const DampingRule d = MakeUndampingRule(Damping);
  std::int32_t* nw = &(*yNew)[0];
  for (int i = -1; i <= n + 1; ++i) nw[i] = Undamp(nw[i], d);
  Zones z = SplitZones(MaterialIndex, n, n - 2);
  if (Friction != 1.0) {
    WaveLinksBackWithFriction(z.secondBegin, n, Coupling2, Friction);
    WaveLinksBackWithFriction(0, z.firstEnd, Coupling, Friction);
  } else {
    WaveLinksBack(z.secondBegin, n, Coupling2);
    WaveLinksBack(0, z.firstEnd, Coupling);
  }
  ApplyRightEnd();
  ApplyLeftEnd();
}

void HeatStep() {
  const int n = ActiveLength();
  Zones z = SplitZones(MaterialIndex, n, n);
  HeatLinks(z.secondBegin, n, Diffusion2);
  HeatLinks(0, z.firstEnd, Diffusion);
  ApplyRightEnd();
  ApplyLeftEnd();
  RotateBuffers();
}

void SelectStepRule(int mode) {
  switch (mode) {
    case calc::Waves: StepRule = WaveStep; break;
    case calc::HeatFlow: StepRule = HeatStep; break;
    case calc::UserFormula:
      // Until the formula module has installed its step there is nothing to switch to.
      if (UserStepRule) StepRule = UserStepRule;
      break;
    case calc::WavesBack: StepRule = WaveStepBack; break;
    default: break;
  }
}

}  // namespace sim
