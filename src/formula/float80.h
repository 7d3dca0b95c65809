// The 80-bit extended real in software: the processor's extended format (a 64-bit significand
// with its explicit integer bit, a 15-bit exponent, subnormals) with every operation rounded as
// the processor rounds at its default precision: to nearest, ties to even, once. The page uses it
// where its own long double is another type; natively it is tested against the processor.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace formula {

struct Float80 {
  std::uint64_t Sig = 0;       // the significand, integer bit included
  std::uint16_t SignExp = 0;   // the sign bit and the biased exponent

  constexpr Float80() = default;
  constexpr Float80(double d) : Float80(FromDouble(d)) {}
  constexpr Float80(float f) : Float80(FromDouble(f)) {}
  constexpr Float80(int v) : Float80(FromInteger(v < 0, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v)) {}
  constexpr Float80(long v) : Float80(FromInteger(v < 0, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v)) {}
  constexpr Float80(long long v) : Float80(FromInteger(v < 0, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v)) {}
  constexpr Float80(unsigned v) : Float80(FromInteger(false, v)) {}
  constexpr Float80(unsigned long v) : Float80(FromInteger(false, v)) {}
  constexpr Float80(unsigned long long v) : Float80(FromInteger(false, v)) {}

  static constexpr Float80 FromBits(std::uint16_t signExp, std::uint64_t sig) {
    Float80 f;
    f.Sig = sig;
    f.SignExp = signExp;
    return f;
  }
  static constexpr Float80 FromInteger(bool negative, unsigned long long magnitude) {
    if (magnitude == 0) return FromBits(negative ? 0x8000 : 0, 0);
    const int shift = __builtin_clzll(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift)), magnitude << shift);
  }
  // Every double is exact in the extended type.
  static constexpr Float80 FromDouble(double d) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (exponent == 0x7FF)
      return FromBits(sign | 0x7FFF, fraction == 0 ? 1ULL << 63 : (0xC000000000000000ULL | (fraction << 11)));
    if (exponent == 0) {
      if (fraction == 0) return FromBits(sign, 0);
      const int shift = __builtin_clzll(fraction);   // >= 12
      return FromBits(static_cast<std::uint16_t>(sign | (16383 - 1022 - (shift - 11))), fraction << shift);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)), (1ULL << 63) | (fraction << 11));
  }

  constexpr bool Negative() const { return (SignExp & 0x8000) != 0; }
  constexpr int BiasedExponent() const { return SignExp & 0x7FFF; }
  constexpr bool IsNaN() const { return BiasedExponent() == 0x7FFF && (Sig << 1) != 0; }
  constexpr bool IsInf() const { return BiasedExponent() == 0x7FFF && (Sig << 1) == 0; }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && Sig == 0; }

  // To double, rounded to nearest, ties to even (subnormals, overflow to infinity).
  explicit operator double() const;
  explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }

  Float80& operator+=(Float80 o);
  Float80& operator-=(Float80 o);
  Float80& operator*=(Float80 o);
  Float80& operator/=(Float80 o);
};

Float80 operator+(Float80 a, Float80 b);
Float80 operator-(Float80 a, Float80 b);
Float80 operator*(Float80 a, Float80 b);
Float80 operator/(Float80 a, Float80 b);
constexpr Float80 operator-(Float80 a) { return Float80::FromBits(a.SignExp ^ 0x8000, a.Sig); }

// -1, 0, 1, or 2 when unordered (a NaN).
int Compare(Float80 a, Float80 b);
inline bool operator==(Float80 a, Float80 b) { return Compare(a, b) == 0; }
inline bool operator!=(Float80 a, Float80 b) { return Compare(a, b) != 0; }
inline bool operator<(Float80 a, Float80 b) { return Compare(a, b) == -1; }
inline bool operator>(Float80 a, Float80 b) { return Compare(a, b) == 1; }
inline bool operator<=(Float80 a, Float80 b) { const int c = Compare(a, b); return c == -1 || c == 0; }
inline bool operator>=(Float80 a, Float80 b) { const int c = Compare(a, b); return c == 1 || c == 0; }

constexpr Float80 Abs(Float80 x) { return Float80::FromBits(x.SignExp & 0x7FFF, x.Sig); }
constexpr bool IsFinite(Float80 x) { return x.BiasedExponent() != 0x7FFF; }
constexpr bool SignBit(Float80 x) { return x.Negative(); }
constexpr Float80 CopySign(Float80 x, Float80 s) {
  return Float80::FromBits(static_cast<std::uint16_t>((x.SignExp & 0x7FFF) | (s.SignExp & 0x8000)), x.Sig);
}
Float80 Sqrt(Float80 x);
Float80 Trunc(Float80 x);       // towards 0
Float80 Nearbyint(Float80 x);   // nearest, ties to even
// Nearest 64-bit integer, ties to even; NaN and values beyond the range give INT64_MIN, as the
// processor's conversion does.
long long NearestInt64(Float80 x);

// The library: at least as accurate as the processor's (computed to some 120 bits and rounded
// once), with the special values of the C library.
Float80 Exp(Float80 x);
Float80 Log(Float80 x);
Float80 Sin(Float80 x);
Float80 Cos(Float80 x);
Float80 Atan(Float80 x);

// A decimal number (digits with at most one point, then optionally e or E, a sign and digits)
// rounded correctly to the type; false for any other text. Overflow gives infinity.
bool Float80FromDecimal(std::string_view text, Float80& out);

}  // namespace formula
