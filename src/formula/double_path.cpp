// The compiled formula in double precision with a running error bound, for the user step.
//
// Every value v carries a bound e with |v - x| <= e, x being the value the extended evaluation
// computes for the same phrase (not the exact mathematical value). An operation's bound adds:
// - the propagated bounds of its operands (the operation's slope over the possible operands);
// - the rounding of the double result and of the extended result: 2^-53 + 2^-64 < 2^-52 of |v|;
// - for EXP, LN, SIN, COS and ATAN the errors of both run-time libraries, taken as 2^-48 of
//   the result (many units in the last place of either type);
// - an absolute 2^-500, more than any error near the bottom of the double range;
// and the bound itself is enlarged by DoubleGrowth for the roundings of its own arithmetic.
// Whenever a decision of the extended evaluation (a domain limit, a divisor of 0, the integer
// ROUND, TRUNC or the final R give) is not the same for every value within the bound, or a value
// grows beyond DoubleLimit, the double path gives up and the extended path decides.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "formula/arithmetic.h"
#include "formula/compiled_codes.h"
#include "formula/compiled_formula.h"
#include "sim/numbers.h"

// The interpreter keeps a value and its bound in two registers; packed into one vector register
// they would be taken apart again at every step.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-slp-vectorize")
#endif

namespace formula {

using namespace compiled;

namespace {

constexpr double RoundingShare = 0x1p-52;
constexpr double LibraryShare = 0x1p-48;
// Large enough that bounds multiplied together stay normal numbers: subnormal results cost a
// hundred cycles each on many processors.
constexpr double Tiny = 0x1p-500;
constexpr double Margin = 0x1p-50;   // kept from 1/2 and 1 in the integer decisions

struct Bounded {   // left uninitialised: the spill stack is set up at every link
  double v, e;
};

// Set when a check fails for every value within reach: the extended evaluation reports an
// arithmetic error then, whatever else happens, and its result is 0.
bool CertainError = false;
[[gnu::always_inline]] inline bool Certain() {
  CertainError = true;
  return false;
}

// A result with the rounding share added; false beyond the double path's range (or NaN).
[[gnu::always_inline]] inline bool Finish(double v, double propagated, Bounded& out) {
  // (The shares of v grouped apart from the propagated bound keep the bound's chain of
  // dependent operations from one operation to the next short.)
  const double e = propagated * DoubleGrowth + (std::fabs(v) * RoundingShare + Tiny);
  if (!(std::fabs(v) + e < DoubleLimit)) return false;
  out = Bounded{v, e};
  return true;
}
// A library function's result: the bound (p + (|v| + p) 2^-48) DoubleGrowth + |v| 2^-52 + Tiny
// of Finish with the library share, written as p LibraryGrowth + |v| LibraryRounding + Tiny, so
// that the propagated bound passes through one product and one sum. (Both constants round
// by less than 2^-97 of them; the margins of DoubleGrowth and of 2^-52 over the roundings of
// v, 2^-53 + 2^-64, are far larger than that and than the roundings of these two operations.)
constexpr double LibraryGrowth = (1 + LibraryShare) * DoubleGrowth;
constexpr double LibraryRounding = LibraryShare * DoubleGrowth + RoundingShare;
[[gnu::always_inline]] inline double LibraryBound(double v, double propagated) {
  return propagated * LibraryGrowth + (std::fabs(v) * LibraryRounding + Tiny);
}
[[gnu::always_inline]] inline bool FinishLibrary(double v, double propagated, Bounded& out) {
  const double e = LibraryBound(v, propagated);
  if (!(std::fabs(v) + e < DoubleLimit)) return false;
  out = Bounded{v, e};
  return true;
}
// The same for a function whose values lie within cap / 2 of 0 in both types (SIN, COS, ATAN):
// no two of them are farther apart than cap, so the bound never needs to exceed it, and the
// result is always far inside the double path's range.
[[gnu::always_inline]] inline void FinishBoundedLibrary(double v, double propagated, double cap, Bounded& out) {
  const double e = LibraryBound(v, propagated);
  out = Bounded{v, e < cap ? e : cap};
}

// The interval around a value, enlarged for the roundings of computing it; none around an exact
// value (an integer operand, a constant the double holds).
[[gnu::always_inline]] inline double Reach(const Bounded& x) { return x.e == 0 ? 0 : x.e * DoubleGrowth + Tiny; }

// The bounds of a sum's operands, an exact one adding nothing (the same value, without an
// operation on the bound's chain).
[[gnu::always_inline]] inline double SumOfBounds(const Bounded& a, const Bounded& b) {
  return b.e == 0 ? a.e : a.e == 0 ? b.e : a.e + b.e;
}
[[gnu::always_inline]] inline bool Plus(Bounded a, Bounded b, Bounded& out) { return Finish(a.v + b.v, SumOfBounds(a, b), out); }
[[gnu::always_inline]] inline bool Minus(Bounded a, Bounded b, Bounded& out) { return Finish(a.v - b.v, SumOfBounds(a, b), out); }
// With an exact factor (a constant, an integer) the sum has one term only: the same value, in
// one operation after the other factor's bound.
[[gnu::always_inline]] inline bool Times(Bounded a, Bounded b, Bounded& out) {
  const double propagated = b.e == 0   ? std::fabs(b.v) * a.e
                            : a.e == 0 ? std::fabs(a.v) * b.e
                                       : std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e;
  return Finish(a.v * b.v, propagated, out);
}
// An exact dividend over an exact divisor whose quotient the double holds: the extended
// quotient of the same operands is that value too, so it stays exact (DL/7 for a DL that 7
// divides, and TRUNC of it decides). The product q b is exact when the significands of q and
// b have at most 53 bits together; equal to a dividend of at least 2^-900 it did not round
// below the normal range either, so q is a / b itself.
[[gnu::always_inline]] inline int SignificantBits(double x) {   // at least those of x
  const std::uint64_t m = (std::bit_cast<std::uint64_t>(x) & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return 53 - std::countr_zero(m);
}
// Only quotients of at most 37 significant bits are looked at (a quick test that turns most
// inexact ones away; an exact quotient passed over merely keeps its bound).
[[gnu::always_inline]] inline bool ExactQuotient(double a, double b, double q) {
  if (a == 0) return true;
  if ((std::bit_cast<std::uint64_t>(q) & 0xffff) != 0) return false;
  return SignificantBits(q) + SignificantBits(b) <= 53 && q * b == a && std::fabs(a) >= 0x1p-900 &&
         std::fabs(q) < DoubleLimit;
}
[[gnu::always_inline]] inline bool Quotient(Bounded a, Bounded b, Bounded& out) {
  if (b.e == 0) {   // an exact divisor: only the dividend's bound carries over
    if (b.v == 0) return Certain();
    const double q = a.v / b.v;
    if (a.e != 0) return Finish(q, a.e / std::fabs(b.v), out);
    if (ExactQuotient(a.v, b.v, q)) {
      out = Bounded{q, 0};
      return true;
    }
    return Finish(q, 0, out);
  }
  // The divisor must be away from 0 for every value within its bound.
  const double low = std::fabs(b.v) - Reach(b);
  if (!(low > 0)) return false;
  return Finish(a.v / b.v, (std::fabs(a.v) * b.e + std::fabs(b.v) * a.e) / (std::fabs(b.v) * low), out);
}


// A limit decision that holds for every value within reach r of v, against a limit the double
// holds exactly. A rounded v - r (or v + r) that lands on the limit proves nothing: the rounding
// may have swallowed a reach below half a unit in the last place. Rounding is monotonic, so a
// rounded result strictly beyond the limit proves the exact one is too; with no reach the
// comparison is exact and the limit itself belongs to the domain.
[[gnu::always_inline]] inline bool AllAtLeast(double v, double r, double limit) {
  return r == 0 ? v >= limit : v - r > limit;
}
[[gnu::always_inline]] inline bool AllAtMost(double v, double r, double limit) {
  return r == 0 ? v <= limit : v + r < limit;
}
// Every value within reach lies beyond the limit: a rounded result beyond an exactly held limit
// is enough (and with no reach the comparison is exact).
[[gnu::always_inline]] inline bool AllBelow(double v, double r, double limit) { return v + r < limit; }
[[gnu::always_inline]] inline bool AllAbove(double v, double r, double limit) { return v - r > limit; }

constexpr double ExpBound = 11356.0;            // ExpLimit, held exactly
constexpr double IntegerBound = 1000000000.0;   // IntegerLimit, held exactly
static_assert(ExpBound == 11356.0f && IntegerBound == 1000000000.0f, "the single-precision limits");

// The distance of EXP's and LN's argument from the extended one (both libraries take the
// extended argument as it is).
[[gnu::always_inline]] inline double ArgumentReach(const Bounded& x) { return x.e; }

inline bool Exponential(Bounded x, Bounded& out) {
  const double r = Reach(x);
  // Inside EXP's domain for every value within reach, and far from the double range's ends.
  if (AllBelow(x.v, r, -ExpBound) || AllAbove(x.v, r, ExpBound)) return Certain();
  if (!(AllAtLeast(x.v, r, -ExpBound) && AllAtMost(x.v, r, ExpBound) && x.v + r <= 700)) return false;
  if (!(r <= 1)) return false;
  // The slope over the reach, exp(x.v + r) = exp(x.v) exp(r), with exp(r) <= 1 + 2r for r <= 1;
  // the share 2^-48 covers exp(x.v) against v.
  const double v = std::exp(x.v);
  return FinishLibrary(v, v * (1 + LibraryShare) * (1 + 2 * r) * ArgumentReach(x), out);
}
[[gnu::always_inline]] inline bool Logarithm(Bounded x, Bounded& out) {
  const double low = x.v - Reach(x);
  if (x.v + Reach(x) <= 0) return Certain();
  if (!(low > 0)) return false;
  return FinishLibrary(std::log(x.v), x.e == 0 ? 0 : ArgumentReach(x) / low, out);
}

// Nearest integer, ties to even, of a value below 2^62 in magnitude: one conversion instead of
// a library call (the sign of a zero result is of no account here).
inline double NearestInteger(double v) { return static_cast<double>(std::llrint(v)); }

// Integer results: exact once every value within reach gives the same integer.
[[gnu::always_inline]] inline bool OutsideIntegerDomain(const Bounded& x, double r) {
  return AllBelow(x.v, r, -IntegerBound) || AllAbove(x.v, r, IntegerBound);
}
[[gnu::always_inline]] inline bool InsideIntegerDomain(const Bounded& x, double r) {
  return AllAtLeast(x.v, r, -IntegerBound) && AllAtMost(x.v, r, IntegerBound);
}
[[gnu::always_inline]] inline bool Rounded(Bounded x, Bounded& out) {
  const double r = Reach(x);
  if (OutsideIntegerDomain(x, r)) return Certain();
  if (!InsideIntegerDomain(x, r)) return false;
  const double n = NearestInteger(x.v);
  if (x.e != 0 && !(std::fabs(x.v - n) + r < 0.5 - Margin)) return false;
  out = Bounded{n, 0};
  return true;
}
[[gnu::always_inline]] inline bool Truncated(Bounded x, Bounded& out) {
  const double r = Reach(x);
  if (OutsideIntegerDomain(x, r)) return Certain();
  if (!InsideIntegerDomain(x, r)) return false;
  const double n = static_cast<double>(static_cast<long long>(x.v));   // |x.v| <= 1E9
  if (x.e != 0) {
    const double d = std::fabs(x.v - n);   // exact: n and x.v lie within a factor 2, or n = 0
    const bool inside = n == 0 ? d + r < 1 - Margin : d >= r && d + r < 1 - Margin;
    if (!inside) return false;
  }
  out = Bounded{n, 0};
  return true;
}

[[gnu::always_inline]] inline bool Call(Function f, Bounded x, Bounded& out) {
  switch (f) {
    case Function::Abs: out = Bounded{std::fabs(x.v), x.e}; return true;
    case Function::Atan: FinishBoundedLibrary(std::atan(x.v), x.e, 4, out); return true;
    case Function::Cos: FinishBoundedLibrary(std::cos(x.v), x.e, 2, out); return true;
    case Function::Exp: return Exponential(x, out);
    case Function::Ln: return Logarithm(x, out);
    case Function::Round: return Rounded(x, out);
    case Function::Sin: FinishBoundedLibrary(std::sin(x.v), x.e, 2, out); return true;
    case Function::Sqrt: {
      const double low = x.v - Reach(x);
      if (x.v == 0 && x.e == 0) {
        out = Bounded{0, 0};
        return true;
      }
      if (x.v + Reach(x) < 0) return Certain();
      if (!(low > 0)) return false;
      return Finish(std::sqrt(x.v), x.e == 0 ? 0 : x.e / (2 * std::sqrt(low)), out);
    }
    case Function::Sqr: return Times(x, x, out);   // |x| < DoubleLimit: inside SQR's domain
    case Function::Trunc: return Truncated(x, out);
    case Function::Count: break;
  }
  return false;
}

// An upper bound on |ln v| for a normal v > 0 from its binary exponent: v in [2^k, 2^(k+1)),
// so |ln v| <= (|k| + 1) ln 2.
[[gnu::always_inline]] inline double LogMagnitude(double v) {
  const int k = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff) - 1023;
  return (std::abs(k) + 1) * 0.6932;
}
// LogMagnitude over the double path's range, 2^-1000 <= v < DoubleLimit (below 2^997).
constexpr double MaxLogMagnitude = 694;

// base ^ exponent as the extended path forms it: EXP (LN (base) * exponent), base > 0.
[[gnu::always_inline]] inline bool RaiseByLogarithm(Bounded base, Bounded exponent, Bounded& out) {
  Bounded logarithm, t;
  return Logarithm(base, logarithm) && Times(logarithm, exponent, t) && Exponential(t, out);
}

// The same with an exact exponent c, in one library call (a square root for c = 1/2) and a bound
// taken in the logarithmic domain. With b the double base and P = b^c, the extended path forms
// L = LN (b') with |ln b' - ln b| <= d (from the base's bound), and |L - ln b| <= eL covering
// LN's error on |ln b'| <= B + d; then t = L * c rounded (the bound allows a rounding to
// double), and X = EXP (t).
// So |ln X - ln P| <= ε + 2^-48 with ε bounding |t - c ln b|, and for ε <= 1
// |X - P| <= P (2ε + 2^-48 (1 + 2ε)). The double result is within 2^-48 of P (2^-52 for the
// square root), and P <= v (1 + 2^-47). Far from EXP's domain limits only (|t| <= 700);
// otherwise the step by step form decides.
[[gnu::always_inline]] inline bool Raise(Bounded base, Bounded exponent, Bounded& out) {
  if (exponent.e != 0) return RaiseByLogarithm(base, exponent, out);
  const double c = exponent.v;
  const double reach = Reach(base);
  if (base.v + reach <= 0) return Certain();
  const double low = base.v - reach;
  if (!(low > 0)) return false;
  if (!(base.v >= 0x1p-1000)) return RaiseByLogarithm(base, exponent, out);   // LogMagnitude: normal only
  // An exact base with an exponent of at most 1 in magnitude takes the largest magnitude of the
  // range, which leaves the bound a function of c alone (computed beside the power).
  const bool wholeRange = base.e == 0 && std::fabs(c) <= 1;
  const double d = base.e == 0 ? 0 : ArgumentReach(base) / low;
  const double magnitude = wholeRange ? MaxLogMagnitude : LogMagnitude(base.v) + d;   // >= |ln b'|
  const double eL = (d + magnitude * (LibraryShare + RoundingShare)) * DoubleGrowth + Tiny;
  const double size = std::fabs(c) * (magnitude + eL) * (1 + RoundingShare) * DoubleGrowth;   // >= |t|
  const double epsilon = (std::fabs(c) * eL + size * 2 * RoundingShare) * DoubleGrowth + Tiny;
  if (!(size <= 700 && epsilon <= 1)) return RaiseByLogarithm(base, exponent, out);
  const bool root = c == 0.5;
  const double v = root ? std::sqrt(base.v) : std::pow(base.v, c);
  const double share = root ? RoundingShare : LibraryShare;
  return Finish(v, v * (1 + 2 * LibraryShare) * (2 * epsilon + LibraryShare * (1 + 2 * epsilon) + share), out);
}

template <Source From>
[[gnu::always_inline]] inline bool ReadDouble(double d, double de, const void* where, Bounded& out) {
  if constexpr (From == Source::Constant) {
    out = Bounded{d, de};
  } else if constexpr (From == Source::Record) {
    // Records hold what the program put there, mostly integers; others go the extended way.
    const Extended x = *static_cast<const Extended*>(where);
    const double v = static_cast<double>(x);
    if (!(static_cast<Extended>(v) == x && std::fabs(v) < DoubleLimit)) return false;
    out = Bounded{v, 0};
  } else if constexpr (From == Source::Integer) {
    out = Bounded{static_cast<double>(*static_cast<const std::int32_t*>(where)), 0};
  } else {
    out = Bounded{static_cast<double>(*static_cast<const float*>(where)), 0};
  }
  return true;
}

constexpr double StepLimit = 2147000000.0;

}  // namespace

bool DoubleRecordsValid(const CompiledFormula& f) {
  for (const TVariable* r : f.Records)
    if (r->Invalid != 0 || r->Kind == 0) return false;
  return true;
}

namespace {

// The double path on the link values the form is bound to now, leaving the evaluation flags
// alone.
[[gnu::always_inline]] inline DoubleOutcome Decide(const CompiledFormula& f, std::int32_t& limited) {
  CertainError = false;
  Bounded spill[ParseStackSize + 1];
  int top = 0;
  Bounded acc{0, 0}, x, y;
  for (const CompiledStep* s = f.Steps.data();; ++s) {
    bool ok = true;
    switch (s->Code) {
#define ORV_LEAF_CASES(K)                                                                        \
  case LeafCode(Load, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, acc); break;                 \
  case LeafCode(Add, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Plus(acc, x, acc); break;      \
  case LeafCode(Sub, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Minus(acc, x, acc); break;     \
  case LeafCode(RSub, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Minus(x, acc, acc); break;    \
  case LeafCode(Mul, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Times(acc, x, acc); break;     \
  case LeafCode(Div, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Quotient(acc, x, acc); break;  \
  case LeafCode(RDiv, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Quotient(x, acc, acc); break; \
  case LeafCode(Pow, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Raise(acc, x, acc); break;     \
  case LeafCode(RPow, K): ok = ReadDouble<K>(s->D, s->DE, s->Where, x) && Raise(x, acc, acc); break;
      ORV_EACH_SOURCE(ORV_LEAF_CASES)
#undef ORV_LEAF_CASES
#define ORV_PAIR_CASES(A, B)                                                                      \
  case PairCode(false, Add, A, B):                                                                \
  case PairCode(false, Sub, A, B):                                                                \
  case PairCode(false, Mul, A, B):                                                                \
  case PairCode(true, Add, A, B):                                                                 \
  case PairCode(true, Sub, A, B):                                                                 \
  case PairCode(true, Mul, A, B): {                                                               \
    const int pair = s->Code - PairBase;                                                          \
    const bool push = pair >= PairOps * Kinds * Kinds;                                            \
    const int op = (pair % (PairOps * Kinds * Kinds)) / (Kinds * Kinds);                          \
    if (push) spill[top++] = acc;                                                                 \
    ok = ReadDouble<A>(s->D, s->DE, s->Where, x) && ReadDouble<B>(s->D2, s->DE2, s->Where2, y) && \
         (op == 0 ? Plus(x, y, acc) : op == 1 ? Minus(x, y, acc) : Times(x, y, acc));             \
    break;                                                                                        \
  }
      ORV_EACH_SOURCE_PAIR(ORV_PAIR_CASES)
#undef ORV_PAIR_CASES
#define ORV_DIVIDE_PAIR_CASES(A, B)                                                                        \
  case PairCode(false, Div, A, B):                                                                         \
    ok = ReadDouble<A>(s->D, s->DE, s->Where, x) && ReadDouble<B>(s->D2, s->DE2, s->Where2, y) && Quotient(x, y, acc); \
    break;                                                                                                 \
  case PairCode(true, Div, A, B):                                                                          \
    spill[top++] = acc;                                                                                    \
    ok = ReadDouble<A>(s->D, s->DE, s->Where, x) && ReadDouble<B>(s->D2, s->DE2, s->Where2, y) && Quotient(x, y, acc); \
    break;
      ORV_EACH_SOURCE_PAIR(ORV_DIVIDE_PAIR_CASES)
#undef ORV_DIVIDE_PAIR_CASES
#define ORV_PUSH_LOAD_CASE(K) \
  case PushLoadCode(K): spill[top++] = acc; ok = ReadDouble<K>(s->D, s->DE, s->Where, acc); break;
      ORV_EACH_SOURCE(ORV_PUSH_LOAD_CASE)
#undef ORV_PUSH_LOAD_CASE
      case Push: spill[top++] = acc; break;
      case AddPop: ok = Plus(spill[--top], acc, acc); break;
      case SubPop: ok = Minus(spill[--top], acc, acc); break;
      case MulPop: ok = Times(spill[--top], acc, acc); break;
      case DivPop: ok = Quotient(spill[--top], acc, acc); break;
      case PowPop: ok = Raise(spill[--top], acc, acc); break;
      case LoadPop: acc = spill[--top]; break;
      case Negate: acc.v = -acc.v; break;
      case CheckRange: break;   // every value here is far inside the extended range
      case End: goto done;
#define ORV_CALL_CASE(F) \
  case CallBase + static_cast<int>(F): ok = Call(F, acc, acc); break;
      ORV_CALL_CASE(Function::Abs)
      ORV_CALL_CASE(Function::Atan)
      ORV_CALL_CASE(Function::Cos)
      ORV_CALL_CASE(Function::Exp)
      ORV_CALL_CASE(Function::Ln)
      ORV_CALL_CASE(Function::Round)
      ORV_CALL_CASE(Function::Sin)
      ORV_CALL_CASE(Function::Sqrt)
      ORV_CALL_CASE(Function::Sqr)
      ORV_CALL_CASE(Function::Trunc)
#undef ORV_CALL_CASE
      case RangeSum: return DoubleOutcome::Undecided;   // not taken: the formula is not eligible
      default: __builtin_unreachable();   // the compiler emits no other code
    }
    if (!ok) {
      if (!CertainError) return DoubleOutcome::Undecided;
      limited = 0;
      return DoubleOutcome::ArithmeticError;
    }
  }
done:
  // The limit, then R: the same integer for every value within reach, no tie among them.
  const double r = Reach(acc);
  if (AllBelow(std::fabs(acc.v), r, StepLimit)) {
    const double n = NearestInteger(acc.v);
    if (acc.e != 0 && !(std::fabs(acc.v - n) + r < 0.5 - Margin)) return DoubleOutcome::Undecided;
    limited = static_cast<std::int32_t>(n);
  } else if (AllAbove(acc.v, r, StepLimit)) {
    limited = static_cast<std::int32_t>(StepLimit);
  } else if (AllBelow(acc.v, r, -StepLimit)) {
    limited = -static_cast<std::int32_t>(StepLimit);
  } else {
    return DoubleOutcome::Undecided;
  }
  return DoubleOutcome::Value;
}

}  // namespace

void SetDoubleOutcomeFlags(const CompiledFormula& f, DoubleOutcome outcome) {
  TokenError = false;
  HasVariables = f.HasVariables;
  MathError = outcome == DoubleOutcome::ArithmeticError;
}

DoubleOutcome RunDoubleToStep(const CompiledFormula& f, std::int32_t& limited, bool recordsValid) {
  if (!recordsValid && !DoubleRecordsValid(f)) return DoubleOutcome::Undecided;
  const DoubleOutcome outcome = Decide(f, limited);
  if (outcome != DoubleOutcome::Undecided) SetDoubleOutcomeFlags(f, outcome);
  return outcome;
}

void RunDoubleOverLinks(const CompiledFormula& f, LinkValues& link, const sim::ChainBuffer& cur,
                        const sim::ChainBuffer& old, int n, std::int32_t* values, DoubleOutcome* outcomes) {
  for (int i = 0; i <= n; ++i) {
    link.Y = cur[i];
    link.YA = old[i];
    link.DL = sim::SubSat(cur[i], cur[i - 1]);
    link.DR = sim::SubSat(cur[i + 1], cur[i]);
    outcomes[i] = Decide(f, values[i]);
  }
}

}  // namespace formula
