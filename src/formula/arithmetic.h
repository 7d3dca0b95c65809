// The operations of the formula language on extended reals, with their domain checks. Shared by
// the evaluator and the compiled form; an error sets the flag passed in and yields 0.
#pragma once

#include <cmath>
#include <cstdint>

#include "formula/tokens.h"

namespace formula {

// Bounds of the function domains: the first two are single-precision constants.
constexpr Extended ExpLimit = static_cast<Extended>(11356.0f);
constexpr Extended IntegerLimit = static_cast<Extended>(1000000000.0f);
#if ORVANTE_SOFT_EXTENDED
constexpr Extended SqrLimit = Float80::FromBits(0x5FFE, 0xEAB388127BCCAFF7ULL);   // 1E2466L of the desktop
#else
constexpr Extended SqrLimit = 1E2466L;
#endif

// term -> term "/" factor, before the range check of the quotient.
inline Extended Divide(Extended left, Extended right, bool& error) {
  if (right == 0) {
    error = true;
    return 0;
  }
  return left / right;
}

// Nearest integer, ties to even, for |x| <= IntegerLimit (or NaN): what nearbyint gives, zero
// sign included, through one integer conversion instead of a saved floating-point environment.
inline Extended RoundToInteger(Extended x) {
#if ORVANTE_SOFT_EXTENDED
  return Nearbyint(x);
#else
  if (!(x == x)) return x;
  return std::copysign(static_cast<Extended>(std::llrint(x)), x);
#endif
}

// primary -> function "(" expression ")"
inline Extended ApplyFunction(Function f, Extended x, bool& error) {
  switch (f) {
    case Function::Abs: return Abs(x);
    case Function::Atan: return Atan(x);
    case Function::Cos: return Cos(x);
    case Function::Exp:
      if (x < -ExpLimit || x > ExpLimit) break;
      return Exp(x);
    case Function::Ln:
      if (!(x > 0)) break;
      return Log(x);
    case Function::Round:
      if (x < -IntegerLimit || x > IntegerLimit) break;
      return RoundToInteger(x);
    case Function::Sin: return Sin(x);
    case Function::Sqrt:
      if (!(x >= 0)) break;
      return Sqrt(x);
    case Function::Sqr:
      if (x < -SqrLimit || x > SqrLimit) break;
      return x * x;
    case Function::Trunc:
      if (x < -IntegerLimit || x > IntegerLimit) break;
      return Trunc(x);
    case Function::Count: break;
  }
  error = true;
  return 0;
}

// factor -> signed "^" factor, formed as e to the power ln(base) * exponent.
inline Extended Power(Extended base, Extended exponent, bool& error) {
  if (base <= 0) {
    error = true;
    return 0;
  }
  Extended t = Log(base) * exponent;
  if (t < -ExpLimit || t > ExpLimit) {
    error = true;
    return 0;
  }
  return Exp(t);
}

}  // namespace formula
