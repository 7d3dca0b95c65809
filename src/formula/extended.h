// The extended real of the formula language: the processor's 80-bit long double where it has
// one, the software type of float80.h elsewhere (the page, whose long double is a 128-bit type),
// with one set of names for the operations the evaluator needs on either.
#pragma once

#include <cfloat>
#include <cmath>

#include "formula/float80.h"

#ifndef ORVANTE_SOFT_EXTENDED
#define ORVANTE_SOFT_EXTENDED (LDBL_MANT_DIG != 64)
#endif

namespace formula {

#if ORVANTE_SOFT_EXTENDED
using Extended = Float80;
#else
using Extended = long double;
inline Extended Abs(Extended x) { return std::fabs(x); }
inline bool IsFinite(Extended x) { return std::isfinite(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }
inline Extended CopySign(Extended x, Extended s) { return std::copysign(x, s); }
inline Extended Sqrt(Extended x) { return std::sqrt(x); }
inline Extended Trunc(Extended x) { return std::trunc(x); }
inline long long NearestInt64(Extended x) { return std::llrint(x); }
inline Extended Exp(Extended x) { return std::exp(x); }
inline Extended Log(Extended x) { return std::log(x); }
inline Extended Sin(Extended x) { return std::sin(x); }
inline Extended Cos(Extended x) { return std::cos(x); }
inline Extended Atan(Extended x) { return std::atan(x); }
#endif

}  // namespace formula
