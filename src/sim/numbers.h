// Checked integer arithmetic on displacements and the one rounding rule R(x).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits >= 64,
              "extended precision needs at least a 64-bit mantissa");

namespace sim {

using Extended = long double;

constexpr Extended Pi = 3.141592653589793238462643383279502884L;
constexpr Extended TwoPi = 6.283185307179586476925286766559005768L;

// Saturating 32-bit operations: on overflow the result is limited to the 32-bit range.
inline std::int32_t AddSat(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT32_MAX : INT32_MIN;
  return r;
}
inline std::int32_t SubSat(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT32_MAX : INT32_MIN;
  return r;
}
inline std::int32_t TwiceSat(std::int32_t a) { return AddSat(a, a); }
inline std::int32_t MulSat(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? INT32_MIN : INT32_MAX;
  return r;
}
// 16-bit product for the period settings, limited to the 16-bit range.
inline std::int16_t MulSat16(std::int16_t a, std::int16_t b) {
  std::int16_t r;
  if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? INT16_MIN : INT16_MAX;
  return r;
}

// R(x): nearest integer, ties to even (the default rounding mode), limited to the 32-bit
// range; NaN gives 0. llrintl compiles to one fistp under -fno-math-errno; the rare values
// outside the 32-bit range (and NaN, which fistp turns into INT64_MIN) take the slow branch.
inline std::int32_t Round32(Extended x) {
  if constexpr (std::numeric_limits<Extended>::digits != 64) {
    // A software extended type converts values beyond 64 bits to no particular integer (the
    // x87 gives INT64_MIN, which the test below catches).
    if (!(x > -0x1p62L && x < 0x1p62L)) [[unlikely]] return !(x == x) ? 0 : x > 0 ? INT32_MAX : INT32_MIN;
  }
  long long r = std::llrintl(x);
  if (static_cast<unsigned long long>(r) + 0x80000000ULL > 0xFFFFFFFFULL) [[unlikely]] {
    if (!(x == x)) return 0;
    return x > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<std::int32_t>(r);
}

// R(x) for a double; the same rule and limits as Round32.
inline std::int32_t Round32Double(double x) {
  long long r = std::llrint(x);
  if (static_cast<unsigned long long>(r) + 0x80000000ULL > 0xFFFFFFFFULL) [[unlikely]] {
    if (!(x == x)) return 0;
    return x > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<std::int32_t>(r);
}

// R(n × k) for an integer n and a single-precision constant k, the product formed in extended
// precision. That product is exact (31 + 24 bits), and so is the double product while
// |n| < 2^29 (29 + 24 bits): then rounding the double rounds the same exact value.
inline std::int32_t RoundProduct(std::int32_t n, float k) {
  if (n > -(1 << 29) && n < (1 << 29)) [[likely]]
    return Round32Double(static_cast<double>(n) * static_cast<double>(k));
  return Round32(static_cast<Extended>(n) * k);
}

// R(y × d) for an integer y and the damping d, the product formed in extended precision.
// The rounded product differs from y by at most |y| (|1 - d| + 2^-64 |d|); while that stays
// below 1/2, R gives y back. KeptMagnitude is the largest |y| for which this holds.
struct DampingRule {
  Extended d = 1;
  std::uint32_t KeptMagnitude = 0;
};
inline DampingRule MakeDampingRule(double damping) {
  DampingRule rule;
  rule.d = damping;
  const Extended d = damping;
  const Extended drift = std::fabs(1.0L - d) + std::fabs(d) * 0x1p-64L;
  if (drift == 0) {
    rule.KeptMagnitude = 0xFFFFFFFFu;
  } else {
    // A relative margin of 2^-40 covers the roundings of these few operations.
    const Extended keep = 0.5L / drift * (1.0L - 0x1p-40L);
    if (keep >= 4294967295.0L) rule.KeptMagnitude = 0xFFFFFFFFu;
    else if (keep >= 1) rule.KeptMagnitude = static_cast<std::uint32_t>(keep) - 1;
    // NaN or |1 - d| of 1/2 or more: every value goes through the product
  }
  return rule;
}
// The same for R(y / d), undoing the damping: the rounded quotient differs from y by at most
// |y| (|1 - d| + 2^-64) / |d|.
inline DampingRule MakeUndampingRule(double damping) {
  DampingRule rule;
  rule.d = damping;
  const Extended d = damping;
  const Extended drift = (std::fabs(1.0L - d) + 0x1p-64L) / std::fabs(d);
  const Extended keep = 0.5L / drift * (1.0L - 0x1p-40L);
  if (keep >= 4294967295.0L) rule.KeptMagnitude = 0xFFFFFFFFu;
  else if (keep >= 1) rule.KeptMagnitude = static_cast<std::uint32_t>(keep) - 1;
  return rule;   // NaN, 0 or a far damping: every value goes through the quotient
}
inline std::int32_t Undamp(std::int32_t y, const DampingRule& rule) {
  const std::uint32_t magnitude = y < 0 ? 0u - static_cast<std::uint32_t>(y) : static_cast<std::uint32_t>(y);
  if (magnitude <= rule.KeptMagnitude) [[likely]] return y;
  return Round32(static_cast<Extended>(y) / rule.d);
}

inline std::int32_t Damp(std::int32_t y, const DampingRule& rule) {
  const std::uint32_t magnitude = y < 0 ? 0u - static_cast<std::uint32_t>(y) : static_cast<std::uint32_t>(y);
  if (magnitude <= rule.KeptMagnitude) [[likely]] return y;
  return Round32(static_cast<Extended>(y) * rule.d);
}

// lap(i) = (y[i-1] - 2 y[i]) + y[i+1], each operation checked, in that order.
inline std::int32_t Lap(std::int32_t left, std::int32_t mid, std::int32_t right) {
  return AddSat(SubSat(left, TwiceSat(mid)), right);
}

}  // namespace sim
