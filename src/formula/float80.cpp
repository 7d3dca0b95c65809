// The software extended real: its arithmetic on the integer significand, one rounding per
// operation, and its library computed in a 128-bit significand (Wide) and rounded once.
#include "formula/float80.h"

#include <utility>
#include <vector>

#include "formula/float80_tables.h"

namespace formula {

namespace {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

constexpr int Bias = 16383;
constexpr int MaxExponent = 16383;    // of a finite value in [2^e, 2^(e + 1))
constexpr int MinNormal = -16382;
constexpr std::uint64_t Top = 1ULL << 63;

constexpr Float80 NaN() { return Float80::FromBits(0xFFFF, 0xC000000000000000ULL); }
constexpr Float80 Infinity(bool negative) { return Float80::FromBits(negative ? 0xFFFF : 0x7FFF, Top); }
constexpr Float80 Zero(bool negative) { return Float80::FromBits(negative ? 0x8000 : 0, 0); }

int Clz128(U128 m) {
  const std::uint64_t hi = static_cast<std::uint64_t>(m >> 64);
  if (hi != 0) return __builtin_clzll(hi);
  return 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

// A finite non-zero value as sig 2^(e - 63), sig with its top bit set.
struct Unpacked {
  bool neg;
  int e;
  std::uint64_t sig;
};
Unpacked Unpack(Float80 x) {
  Unpacked u{x.Negative(), x.BiasedExponent() - Bias, x.Sig};
  if (x.BiasedExponent() == 0) {   // subnormal
    const int shift = __builtin_clzll(x.Sig);
    u.sig = x.Sig << shift;
    u.e = MinNormal - shift;
  }
  return u;
}

// m 2^(e - 127) with m's top bit set, and sticky for anything non-zero below m: rounded once to
// the type, to nearest, ties to even, with gradual underflow and overflow to infinity.
Float80 RoundPack(bool neg, int e, U128 m, bool sticky) {
  const std::uint16_t sign = neg ? 0x8000 : 0;
  if (e > MaxExponent) return Infinity(neg);
  int shift = 64;   // the bits of m below the significand
  if (e < MinNormal) shift += MinNormal - e;
  if (shift > 128) return Zero(neg);   // below half the smallest subnormal
  std::uint64_t keep;
  U128 rest, half;
  if (shift == 128) {
    keep = 0;
    rest = m;
    half = static_cast<U128>(1) << 127;
  } else {
    keep = static_cast<std::uint64_t>(m >> shift);
    rest = m & ((static_cast<U128>(1) << shift) - 1);
    half = static_cast<U128>(1) << (shift - 1);
  }
  if (rest > half || (rest == half && (sticky || (keep & 1)))) {
    ++keep;
    if (keep == 0) {   // carried out of 64 bits
      keep = Top;
      ++e;
      if (e > MaxExponent) return Infinity(neg);
    }
  }
  if (e < MinNormal) {
    // A subnormal, or the smallest normal when the rounding carried into the integer bit.
    return Float80::FromBits(static_cast<std::uint16_t>(sign | ((keep & Top) ? 1 : 0)), keep);
  }
  return Float80::FromBits(static_cast<std::uint16_t>(sign | (e + Bias)), keep);
}

Float80 AddMagnitudes(Float80 a, Float80 b, bool subtract) {
  const bool bNeg = b.Negative() != subtract;
  if (a.IsNaN() || b.IsNaN()) return NaN();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf()) return a.Negative() == bNeg ? a : NaN();
    return a.IsInf() ? a : Infinity(bNeg);
  }
  if (b.IsZero()) {
    if (a.IsZero()) return Zero(a.Negative() && bNeg);
    return a;
  }
  if (a.IsZero()) return Float80::FromBits(static_cast<std::uint16_t>((b.SignExp & 0x7FFF) | (bNeg ? 0x8000 : 0)), b.Sig);
  Unpacked x = Unpack(a), y = Unpack(b);
  y.neg = bNeg;
  if (x.e < y.e || (x.e == y.e && x.sig < y.sig)) std::swap(x, y);
  // Both in 128 bits with a bit of room for the carry; what falls off the smaller one is jammed
  // into the lowest bit, which keeps it below the rounding position.
  const U128 mx = static_cast<U128>(x.sig) << 63;
  U128 my = static_cast<U128>(y.sig) << 63;
  const int d = x.e - y.e;
  if (d >= 127) {
    my = 1;
  } else if (d > 0) {
    const bool lost = (my & ((static_cast<U128>(1) << d) - 1)) != 0;
    my = (my >> d) | (lost ? 1 : 0);
  }
  U128 m = x.neg == y.neg ? mx + my : mx - my;
  if (m == 0) return Zero(false);
  const int lz = Clz128(m);
  return RoundPack(x.neg, x.e + 1 - lz, m << lz, false);
}

Float80 Multiply(Float80 a, Float80 b) {
  const bool neg = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return NaN();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsZero() || b.IsZero()) return NaN();
    return Infinity(neg);
  }
  if (a.IsZero() || b.IsZero()) return Zero(neg);
  const Unpacked x = Unpack(a), y = Unpack(b);
  U128 m = static_cast<U128>(x.sig) * y.sig;
  int e = x.e + y.e + 1;
  if (!(m >> 127)) {
    m <<= 1;
    --e;
  }
  return RoundPack(neg, e, m, false);
}

Float80 DivideValues(Float80 a, Float80 b) {
  const bool neg = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return NaN();
  if (a.IsInf()) return b.IsInf() ? NaN() : Infinity(neg);
  if (b.IsInf()) return Zero(neg);
  if (b.IsZero()) return a.IsZero() ? NaN() : Infinity(neg);
  if (a.IsZero()) return Zero(neg);
  const Unpacked x = Unpack(a), y = Unpack(b);
  const U128 n = static_cast<U128>(x.sig) << 64;
  U128 q = n / y.sig;
  U128 r = n % y.sig;
  int e = x.e - y.e;
  if (!(q >> 64)) {   // x.sig < y.sig: one more quotient bit
    r <<= 1;
    q <<= 1;
    if (r >= y.sig) {
      r -= y.sig;
      q |= 1;
    }
    --e;
  }
  // q has 65 bits: q 2^(e - 64) is the quotient truncated.
  return RoundPack(neg, e, q << 63, r != 0);
}

// ---- Wide: value = m 2^(e - 127), m = 0 or m's top bit set; each operation truncates.

struct Wide {
  U128 m = 0;
  int e = 0;
  bool neg = false;
};

Wide Make(U128 m, int e, bool neg) {
  if (m == 0) return Wide{};
  const int lz = Clz128(m);
  return Wide{m << lz, e - lz, neg};
}
constexpr Wide Constant(const float80_tables::WideConstant& c) {
  return Wide{(static_cast<U128>(c.hi) << 64) | c.lo, c.e, c.neg};
}
Wide ToWide(Float80 x) {
  if (x.IsZero()) return Wide{};
  const Unpacked u = Unpack(x);
  return Wide{static_cast<U128>(u.sig) << 64, u.e, u.neg};
}
Wide FromInt(long long v) {
  const bool neg = v < 0;
  const unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return Make(static_cast<U128>(mag), 127, neg);
}
Float80 ToFloat80(const Wide& w) {
  if (w.m == 0) return Zero(w.neg);
  return RoundPack(w.neg, w.e, w.m, false);
}
Wide Negated(Wide w) {
  w.neg = !w.neg;
  return w;
}

// The upper 128 bits of the 256-bit product.
U128 MulHigh(U128 a, U128 b) {
  const std::uint64_t a1 = static_cast<std::uint64_t>(a >> 64), a0 = static_cast<std::uint64_t>(a);
  const std::uint64_t b1 = static_cast<std::uint64_t>(b >> 64), b0 = static_cast<std::uint64_t>(b);
  const U128 p00 = static_cast<U128>(a0) * b0;
  const U128 p01 = static_cast<U128>(a0) * b1;
  const U128 p10 = static_cast<U128>(a1) * b0;
  const U128 p11 = static_cast<U128>(a1) * b1;
  const U128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  return p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}

Wide Mul(const Wide& a, const Wide& b) {
  if (a.m == 0 || b.m == 0) return Wide{};
  U128 m = MulHigh(a.m, b.m);
  int e = a.e + b.e + 1;
  if (!(m >> 127)) {
    m <<= 1;
    --e;
  }
  return Wide{m, e, a.neg != b.neg};
}

Wide Add(Wide a, Wide b) {
  if (b.m == 0) return a;
  if (a.m == 0) return b;
  if (a.e < b.e || (a.e == b.e && a.m < b.m)) std::swap(a, b);
  const int d = a.e - b.e;
  const U128 bm = d >= 128 ? 0 : b.m >> d;
  if (a.neg == b.neg) {
    U128 m = a.m + bm;
    if (m < a.m) return Wide{(m >> 1) | (static_cast<U128>(1) << 127), a.e + 1, a.neg};
    return Wide{m, a.e, a.neg};
  }
  return Make(a.m - bm, a.e, a.neg);
}
Wide Sub(const Wide& a, const Wide& b) { return Add(a, Negated(b)); }

Wide Scaled(Wide w, int k) {
  if (w.m != 0) w.e += k;
  return w;
}

// 1 / b by Newton's iteration from the double reciprocal: 53, 106, then the full 128 bits.
Wide Reciprocal(const Wide& b) {
  // b = m 2^(e - 127); take the top 64 bits of m as a double in [1, 2).
  const double top = static_cast<double>(static_cast<std::uint64_t>(b.m >> 64)) * 0x1p-63;
  const double r0 = 1.0 / top;   // 1 / (b 2^-e)
  Wide r = ToWide(Float80(r0));
  r.e -= b.e;
  r.neg = b.neg;
  const Wide two = Make(2, 127, false);
  for (int k = 0; k < 2; ++k) r = Mul(r, Sub(two, Mul(b, r)));
  return r;
}
Wide Div(const Wide& a, const Wide& b) { return Mul(a, Reciprocal(b)); }

// Horner's scheme: sum of c[k] x^k for k = 0 .. n - 1.
Wide Polynomial(const float80_tables::WideConstant* c, int n, const Wide& x) {
  Wide p = Constant(c[n - 1]);
  for (int k = n - 2; k >= 0; --k) p = Add(Mul(p, x), Constant(c[k]));
  return p;
}

// ---- exp

Wide ExpReduced(const Wide& r) {   // |r| <= ln 2 / 2 + a little
  // r = j / 64 + s, |s| <= 1/128.
  const double rd = static_cast<double>(ToFloat80(r));
  const int j = static_cast<int>(__builtin_lround(rd * 64));
  const Wide s = Sub(r, Make(static_cast<U128>(j < 0 ? -j : j), 127 - 6, j < 0));
  return Mul(Constant(float80_tables::ExpTable[j + 22]), Polynomial(float80_tables::ExpSeries, 16, s));
}

}  // namespace

Float80 Exp(Float80 x) {
  if (x.IsNaN()) return NaN();
  if (x.IsInf()) return x.Negative() ? Zero(false) : x;
  if (x.IsZero()) return Float80(1.0);
  const double xd = static_cast<double>(x);
  if (xd > 11400) return Infinity(false);
  if (xd < -11500) return Zero(false);
  // x = k ln 2 + r with ln 2 = Ln2High 2^-64 + Ln2Low: k Ln2High is exact in 128 bits, and so
  // is its difference from x (both within 2^15, both multiples of 2^-64 or of x's last place).
  const long long k = __builtin_llround(xd * 1.4426950408889634);
  Wide r = ToWide(x);
  if (k != 0) {
    const bool kneg = k < 0;
    const unsigned long long kmag = kneg ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    const Wide high = Make(static_cast<U128>(kmag) * float80_tables::Ln2High, 127 - 64, kneg);
    r = Sub(Sub(r, high), Mul(FromInt(k), Constant(float80_tables::Ln2Low)));
  }
  const Wide v = ExpReduced(r);
  return ToFloat80(Scaled(v, static_cast<int>(k)));
}

// ---- ln

Float80 Log(Float80 x) {
  if (x.IsNaN()) return NaN();
  if (x.IsZero()) return Infinity(true);
  if (x.Negative()) return NaN();
  if (x.IsInf()) return x;
  if (x == Float80(1.0)) return Zero(false);
  Unpacked u = Unpack(x);
  // m = sig 2^-63 in [1, 2); above 1.5 take m / 2 in [0.75, 1) and e + 1.
  int e = u.e;
  int scale = 63;   // m = sig 2^-scale
  if ((u.sig >> 62) == 3) {
    ++e;
    scale = 64;
  }
  // j from the top bits of m: m in [(j + 96) / 128, (j + 97) / 128).
  const int j = static_cast<int>((u.sig >> (scale - 7)) & 0xFF) - 96;
  const std::uint16_t r = float80_tables::LogReciprocal[j];
  // t = m R / 512 - 1, exactly: (sig R - 2^(scale + 9)) 2^-(scale + 9).
  const I128 tn = static_cast<I128>(static_cast<U128>(u.sig) * r) - (static_cast<I128>(1) << (scale + 9));
  const bool tneg = tn < 0;
  const Wide t = Make(static_cast<U128>(tneg ? -tn : tn), 127 - (scale + 9), tneg);
  // ln(1 + t) = t (c1 + c2 t + ...)
  const Wide series = Mul(t, Polynomial(float80_tables::LogSeries, 19, t));
  Wide v = Add(Constant(float80_tables::LogTable[j]), series);
  if (e != 0) v = Add(Mul(FromInt(e), Constant(float80_tables::Ln2)), v);
  return ToFloat80(v);
}

namespace {

// ---- sin and cos: x = (q + f) pi / 2 with the bits of 2/pi, then the series on |y| <= pi/4.

struct Reduced {
  Wide y;
  int quadrant;
};

// x > 0, finite.
Reduced ReduceQuarterTurns(Float80 x) {
  const Unpacked u = Unpack(x);
  if (u.e < -1 || (u.e == -1 && u.sig <= 0xC90FDAA22168C234ULL)) return Reduced{ToWide(x), 0};   // x <= pi/4
  // x 2/pi = sig 2^P sum b_i 2^-i (P = e - 63); bits with P - i >= 2 add multiples of 4.
  const int p = u.e - 63;
  const int first = p - 1 > 1 ? p - 1 : 1;   // the first bit of 2/pi taken
  // Four words of 2/pi from bit `first` on (bits before 1 are zero).
  std::uint64_t w[4];
  for (int k = 0; k < 4; ++k) {
    const int bit = first + 64 * k;    // weight 2^-bit, the word's top bit
    const int index = (bit - 1) / 64;  // TwoOverPi[index] holds bits 64 index + 1 .. 64 index + 64
    const int offset = (bit - 1) % 64;
    const std::uint64_t hi = float80_tables::TwoOverPi[index];
    const std::uint64_t lo = float80_tables::TwoOverPi[index + 1];
    w[k] = offset == 0 ? hi : (hi << offset) | (lo >> (64 - offset));
  }
  // S = sig (w0 w1 w2 w3), five words, least significant first; S 2^(P - first - 255) is x 2/pi
  // modulo 4 (less what the later bits add, below 2^-190).
  std::uint64_t s[5] = {};
  U128 carry = 0;
  for (int k = 3; k >= 0; --k) {
    const U128 prod = static_cast<U128>(u.sig) * w[k] + carry;
    s[3 - k] = static_cast<std::uint64_t>(prod);
    carry = prod >> 64;
  }
  s[4] = static_cast<std::uint64_t>(carry);
  // The unit bit of x 2/pi lies at position first + 255 - P of S.
  const int unit = first + 255 - p;
  auto bitAt = [&s](int pos) -> std::uint64_t { return pos >= 0 && pos < 320 ? (s[pos / 64] >> (pos % 64)) & 1 : 0; };
  int quadrant = static_cast<int>(bitAt(unit) | (bitAt(unit + 1) << 1));
  // The fraction f: the bits of S below the unit. From 1/2 on, take 1 - f and the next quadrant.
  for (int k = 0; k < 5; ++k) {
    const int low = 64 * k;
    if (low >= unit) s[k] = 0;
    else if (unit - low < 64) s[k] &= (1ULL << (unit - low)) - 1;
  }
  const bool upper = bitAt(unit - 1) != 0;
  if (upper) {   // 2^unit - F, in the same words
    std::uint64_t borrow = 0;
    for (int k = 0; k < 5; ++k) {
      const std::uint64_t v = 0 - s[k] - borrow;
      borrow = (s[k] != 0 || borrow != 0) ? 1 : 0;
      s[k] = v;
    }
    for (int k = 0; k < 5; ++k) {
      const int low = 64 * k;
      if (low >= unit) s[k] = 0;
      else if (unit - low < 64) s[k] &= (1ULL << (unit - low)) - 1;
    }
    quadrant = (quadrant + 1) & 3;
  }
  int topBit = -1;
  for (int k = 4; k >= 0 && topBit < 0; --k)
    if (s[k] != 0) topBit = 64 * k + 63 - __builtin_clzll(s[k]);
  if (topBit < 0) return Reduced{Wide{}, quadrant};
  // 128 bits from the top bit down: F' = m 2^(topBit - 127), so f' = m 2^(topBit - unit - 127).
  U128 m = 0;
  for (int i = 0; i < 128; ++i) m = (m << 1) | bitAt(topBit - i);
  const Wide frac{m, topBit - unit, upper};
  return Reduced{Mul(frac, Constant(float80_tables::HalfPi)), quadrant};
}

Wide SinKernel(const Wide& y) { return Mul(y, Polynomial(float80_tables::SinSeries, 18, Mul(y, y))); }
Wide CosKernel(const Wide& y) { return Polynomial(float80_tables::CosSeries, 18, Mul(y, y)); }

}  // namespace

Float80 Sin(Float80 x) {
  if (x.IsNaN() || x.IsInf()) return NaN();
  if (x.IsZero()) return x;
  const Reduced r = ReduceQuarterTurns(Abs(x));
  Wide v;
  switch (r.quadrant) {
    case 0: v = SinKernel(r.y); break;
    case 1: v = CosKernel(r.y); break;
    case 2: v = Negated(SinKernel(r.y)); break;
    default: v = Negated(CosKernel(r.y)); break;
  }
  if (x.Negative()) v = Negated(v);
  return ToFloat80(v);
}

Float80 Cos(Float80 x) {
  if (x.IsNaN() || x.IsInf()) return NaN();
  if (x.IsZero()) return Float80(1.0);
  const Reduced r = ReduceQuarterTurns(Abs(x));
  Wide v;
  switch (r.quadrant) {
    case 0: v = CosKernel(r.y); break;
    case 1: v = Negated(SinKernel(r.y)); break;
    case 2: v = Negated(CosKernel(r.y)); break;
    default: v = SinKernel(r.y); break;
  }
  return ToFloat80(v);
}

// ---- atan: atan a = atan c + atan u with c = j / 32 near a (or near 1 / a above 1).

Float80 Atan(Float80 x) {
  if (x.IsNaN()) return NaN();
  if (x.IsZero()) return x;
  const bool neg = x.Negative();
  const Float80 a = Abs(x);
  Wide v;
  if (a.IsInf()) {
    v = Constant(float80_tables::HalfPi);
  } else {
    const Wide w = ToWide(a);
    const bool above = a > Float80(1.0);
    const double ad = static_cast<double>(a);
    const int j = static_cast<int>(__builtin_lround(above ? 32 / ad : ad * 32));
    const Wide c = Make(static_cast<U128>(j), 127 - 5, false);
    const Wide one = Make(1, 127, false);
    const Wide u = above ? Div(Sub(one, Mul(c, w)), Add(w, c)) : Div(Sub(w, c), Add(one, Mul(w, c)));
    const Wide series = Mul(u, Polynomial(float80_tables::AtanSeries, 14, Mul(u, u)));
    v = Add(Constant(float80_tables::AtanTable[j]), series);
    if (above) v = Sub(Constant(float80_tables::HalfPi), v);
  }
  if (neg) v = Negated(v);
  return ToFloat80(v);
}

// ---- the rest of the type

Float80::operator double() const {
  if (IsNaN()) return __builtin_nan("");
  const bool neg = Negative();
  if (IsInf()) return neg ? -__builtin_inf() : __builtin_inf();
  if (IsZero()) return neg ? -0.0 : 0.0;
  const Unpacked u = Unpack(*this);
  const std::uint64_t sign = neg ? 1ULL << 63 : 0;
  if (u.e > 1023) return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
  // Keep 53 bits (fewer below the normal range), round to nearest even.
  const int shift = u.e >= -1022 ? 11 : 11 + (-1022 - u.e);
  std::uint64_t keep, rest, half;
  if (shift >= 65) return std::bit_cast<double>(sign);
  if (shift == 64) {
    keep = 0;
    rest = u.sig;
    half = Top;
  } else {
    keep = u.sig >> shift;
    rest = u.sig & ((1ULL << shift) - 1);
    half = 1ULL << (shift - 1);
  }
  if (rest > half || (rest == half && (keep & 1))) ++keep;
  // keep holds the significand with its integer bit at bit 52 (or less for a subnormal); the
  // exponent field added below takes the carry of a rounding into the next binade.
  std::uint64_t bits;
  if (u.e >= -1022) bits = (static_cast<std::uint64_t>(u.e + 1022) << 52) + keep;
  else bits = keep;
  if (bits >= 0x7FF0000000000000ULL) bits = 0x7FF0000000000000ULL;
  return std::bit_cast<double>(sign | bits);
}

Float80& Float80::operator+=(Float80 o) { return *this = *this + o; }
Float80& Float80::operator-=(Float80 o) { return *this = *this - o; }
Float80& Float80::operator*=(Float80 o) { return *this = *this * o; }
Float80& Float80::operator/=(Float80 o) { return *this = *this / o; }

Float80 operator+(Float80 a, Float80 b) { return AddMagnitudes(a, b, false); }
Float80 operator-(Float80 a, Float80 b) { return AddMagnitudes(a, b, true); }
Float80 operator*(Float80 a, Float80 b) { return Multiply(a, b); }
Float80 operator/(Float80 a, Float80 b) { return DivideValues(a, b); }

int Compare(Float80 a, Float80 b) {
  if (a.IsNaN() || b.IsNaN()) return 2;
  if (a.IsZero() && b.IsZero()) return 0;
  // Magnitudes order as their bits (exponent, then significand); subnormals included.
  const U128 ma = (static_cast<U128>(a.BiasedExponent()) << 64) | a.Sig;
  const U128 mb = (static_cast<U128>(b.BiasedExponent()) << 64) | b.Sig;
  const bool na = a.Negative() && !a.IsZero(), nb = b.Negative() && !b.IsZero();
  if (na != nb) return na ? -1 : 1;
  if (ma == mb) return 0;
  return (ma < mb) != na ? -1 : 1;
}

Float80 Sqrt(Float80 x) {
  if (x.IsNaN()) return NaN();
  if (x.IsZero()) return x;
  if (x.Negative()) return NaN();
  if (x.IsInf()) return x;
  const Unpacked u = Unpack(x);
  // x = sig 2^t, t = e - 63; N = sig 2^s with t - s even, N in [2^126, 2^128).
  const int t = u.e - 63;
  const int s = (t % 2 == 0) ? 64 : 63;
  const U128 n = static_cast<U128>(u.sig) << s;
  // The integer root of N: from the double root, one Newton step, then exact.
  U128 root = static_cast<U128>(__builtin_sqrt(static_cast<double>(n)));
  if (root >> 64) root = ~0ULL;
  if (root == 0) root = 1;
  root = (root + n / static_cast<std::uint64_t>(root)) >> 1;
  if (root >> 64) root = ~0ULL;
  while (root * root > n) --root;
  while (n - root * root >= 2 * root + 1) ++root;
  // Round: up when N - root^2 > root (no ties: N is an integer, (root + 1/2)^2 is not).
  const U128 rem = n - root * root;
  std::uint64_t r = static_cast<std::uint64_t>(root);
  int e = (t - s) / 2 + 63;
  if (rem > root) {
    ++r;
    if (r == 0) {
      r = Top;
      ++e;
    }
  }
  return Float80::FromBits(static_cast<std::uint16_t>(e + Bias), r);
}

Float80 Trunc(Float80 x) {
  if (!IsFinite(x) || x.IsZero()) return x;
  const int e = x.BiasedExponent() - Bias;
  if (e >= 63) return x;
  if (e < 0) return Zero(x.Negative());
  return Float80::FromBits(x.SignExp, x.Sig & ~((1ULL << (63 - e)) - 1));
}

Float80 Nearbyint(Float80 x) {
  if (!IsFinite(x) || x.IsZero()) return x;
  const int e = x.BiasedExponent() - Bias;
  if (e >= 63) return x;
  if (e < -1) return Zero(x.Negative());   // below 1/2
  // Round the significand at the units bit: 63 - e bits go.
  const int shift = 63 - e;
  const U128 sig = x.Sig;
  U128 keep = sig >> shift;
  const U128 rest = sig & ((static_cast<U128>(1) << shift) - 1);
  const U128 half = static_cast<U128>(1) << (shift - 1);
  if (rest > half || (rest == half && (keep & 1))) ++keep;
  if (keep == 0) return Zero(x.Negative());
  return Float80::FromInteger(x.Negative(), static_cast<unsigned long long>(keep));
}

long long NearestInt64(Float80 x) {
  constexpr long long Indefinite = static_cast<long long>(0x8000000000000000ULL);
  if (!IsFinite(x)) return Indefinite;
  const Float80 n = Nearbyint(x);
  if (n.IsZero()) return 0;
  const int e = n.BiasedExponent() - Bias;
  if (e >= 63) return Indefinite;   // -2^63, the one value there that fits, is that pattern too
  const unsigned long long mag = n.Sig >> (63 - e);
  return n.Negative() ? static_cast<long long>(0ULL - mag) : static_cast<long long>(mag);
}

// ---- decimal conversion, exact in big integers

namespace {

// A non-negative big integer, 32-bit limbs, least significant first, no leading zero limbs.
struct Big {
  std::vector<std::uint32_t> limb;

  bool Zero() const { return limb.empty(); }
  int Bits() const { return limb.empty() ? 0 : 32 * static_cast<int>(limb.size()) - __builtin_clz(limb.back()); }
  void Trim() {
    while (!limb.empty() && limb.back() == 0) limb.pop_back();
  }
  void MulAdd(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (std::uint32_t& l : limb) {
      const std::uint64_t v = static_cast<std::uint64_t>(l) * factor + carry;
      l = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limb.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }
  void ShiftLeft(int n) {
    const int words = n / 32, bits = n % 32;
    if (limb.empty()) return;
    std::vector<std::uint32_t> r(limb.size() + static_cast<std::size_t>(words) + 1, 0);
    for (std::size_t i = 0; i < limb.size(); ++i) {
      const std::uint64_t v = static_cast<std::uint64_t>(limb[i]) << bits;
      r[i + static_cast<std::size_t>(words)] |= static_cast<std::uint32_t>(v);
      r[i + static_cast<std::size_t>(words) + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    limb = std::move(r);
    Trim();
  }
  void ShiftRight1() {
    for (std::size_t i = 0; i < limb.size(); ++i) {
      limb[i] >>= 1;
      if (i + 1 < limb.size()) limb[i] |= limb[i + 1] << 31;
    }
    Trim();
  }
  bool Bit(int i) const {
    const std::size_t w = static_cast<std::size_t>(i / 32);
    return i >= 0 && w < limb.size() && ((limb[w] >> (i % 32)) & 1);
  }
  bool AnyBelow(int n) const {   // a bit below position n set
    for (int i = 0; i < n && i < Bits(); ++i)
      if (Bit(i)) return true;
    return false;
  }
};
int CompareBig(const Big& a, const Big& b) {
  if (a.limb.size() != b.limb.size()) return a.limb.size() < b.limb.size() ? -1 : 1;
  for (std::size_t i = a.limb.size(); i-- > 0;)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}
void SubtractBig(Big& a, const Big& b) {   // a >= b
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.limb.size(); ++i) {
    std::int64_t v = static_cast<std::int64_t>(a.limb[i]) - borrow - (i < b.limb.size() ? b.limb[i] : 0);
    borrow = v < 0;
    if (v < 0) v += 1LL << 32;
    a.limb[i] = static_cast<std::uint32_t>(v);
  }
  a.Trim();
}
void MulPowerOfTen(Big& a, int k) {
  for (; k >= 9; k -= 9) a.MulAdd(1000000000u, 0);
  static constexpr std::uint32_t Small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  if (k > 0) a.MulAdd(Small[k], 0);
}

// The value n 2^scale (plus a sticky part below it), rounded once.
Float80 RoundBig(const Big& n, int scale, bool sticky) {
  const int bits = n.Bits();
  U128 m = 0;
  for (int i = 0; i < 128; ++i) m = (m << 1) | (n.Bit(bits - 1 - i) ? 1 : 0);
  sticky = sticky || n.AnyBelow(bits - 128);
  return RoundPack(false, bits - 1 + scale, m, sticky);
}

}  // namespace

bool Float80FromDecimal(std::string_view text, Float80& out) {
  out = Float80();
  std::size_t p = 0;
  const std::size_t n = text.size();
  Big digits;
  int significant = 0, fraction = 0;
  bool point = false, any = false;
  for (; p < n; ++p) {
    const char c = text[p];
    if (c >= '0' && c <= '9') {
      any = true;
      if (point) ++fraction;
      if (c != '0' || significant > 0) {   // leading zeros do not count
        ++significant;
        digits.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any) return false;
  long exponent = 0;
  if (p < n && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    bool negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const std::size_t first = p;
    for (; p < n && text[p] >= '0' && text[p] <= '9'; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
    if (p == first) return false;
    if (negative) exponent = -exponent;
  }
  if (p != n) return false;
  if (digits.Zero()) return true;   // +0
  // value = digits 10^k
  const long k = exponent - fraction;
  const long magnitude = k + static_cast<long>(significant);   // value < 10^magnitude
  if (magnitude > 4934) {
    out = Infinity(false);
    return true;
  }
  if (magnitude < -4952) return true;   // below half the smallest subnormal: +0
  if (k >= 0) {
    MulPowerOfTen(digits, static_cast<int>(k));
    out = RoundBig(digits, 0, false);
    return true;
  }
  // digits / 10^-k: a quotient of some 130 bits, and whether a remainder is left.
  Big divisor;
  divisor.limb.push_back(1);
  MulPowerOfTen(divisor, static_cast<int>(-k));
  const int shift = 130 + divisor.Bits() - digits.Bits();
  Big rem = digits;
  if (shift > 0) rem.ShiftLeft(shift);
  const int quotientBits = rem.Bits() - divisor.Bits() + 1;
  Big d = divisor;
  if (quotientBits > 1) d.ShiftLeft(quotientBits - 1);
  Big quotient;
  for (int i = quotientBits - 1; i >= 0; --i) {   // restoring division, one bit at a time
    quotient.ShiftLeft(1);
    if (CompareBig(rem, d) >= 0) {
      SubtractBig(rem, d);
      if (quotient.Zero()) quotient.limb.push_back(1);
      else quotient.limb[0] |= 1;
    }
    d.ShiftRight1();
  }
  out = RoundBig(quotient, -(shift > 0 ? shift : 0), !rem.Zero());
  return true;
}

}  // namespace formula
