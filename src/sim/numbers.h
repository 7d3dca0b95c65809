// Checked integer arithmetic on displacements and the one rounding rule R(x).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits >= 64,
              "extended precision needs at least a 64-bit mantissa");

namespace sim {

using Extended = long double;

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

// R(x): nearest integer, ties to even, limited to the 32-bit range (NaN gives 0).
inline std::int32_t Round32(Extended x) {
  if (!(x == x)) return 0;
  Extended r = std::nearbyintl(x);
  if (r >= 2147483647.0L) return INT32_MAX;
  if (r <= -2147483648.0L) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

}  // namespace sim
