// The step codes of the compiled formula, shared by its extended and its double interpreter.
#pragma once

#include <cstdint>

#include "formula/compiled_formula.h"

namespace formula::compiled {

constexpr int Kinds = 4;   // Source values, the low part of a leaf operation's code
// Operations whose second operand is read from its source ("R" forms take it as the left one).
enum LeafOp : std::uint8_t { Load, Add, Sub, RSub, Mul, Div, RDiv, Pow, RPow, LeafOpCount };
constexpr int PairOps = 4;   // Add, Sub, Mul and Div are also taken as pairs
// Operations on the accumulator and the spill stack, after the leaf codes.
enum StackOp : std::uint8_t {
  Push = LeafOpCount * Kinds,   // spill the accumulator
  AddPop, SubPop, MulPop, DivPop, PowPop,   // accumulator := popped value (op) accumulator
  LoadPop,                      // accumulator := popped value
  Negate,
  RangeSum,
  CheckRange,                   // MathError when the accumulator is not finite
  End,
  CallBase,                     // + Function: accumulator := function (accumulator)
  // accumulator := first operand (op) second operand, op one of +, -, *, /, both read from
  // their sources; the push form spills the accumulator first.
  PairBase = CallBase + static_cast<int>(Function::Count),
  PushPairBase = PairBase + PairOps * Kinds * Kinds,
  // + Source: spill the accumulator, then load the operand.
  PushLoadBase = PushPairBase + PairOps * Kinds * Kinds,
  CodeCount = PushLoadBase + Kinds
};
static_assert(CodeCount <= 256);
constexpr std::uint8_t PairCode(bool push, LeafOp op, Source a, Source b) {
  return static_cast<std::uint8_t>((push ? PushPairBase : PairBase) +
                                   ((op == Add ? 0 : op == Sub ? 1 : op == Mul ? 2 : 3) * Kinds + static_cast<int>(a)) * Kinds +
                                   static_cast<int>(b));
}

constexpr std::uint8_t LeafCode(LeafOp op, Source from) {
  return static_cast<std::uint8_t>(op * Kinds + static_cast<int>(from));
}
constexpr std::uint8_t PushLoadCode(Source from) { return static_cast<std::uint8_t>(PushLoadBase + static_cast<int>(from)); }

// The double path: values it handles stay below DoubleLimit in magnitude (so neither type
// overflows), and each error bound it computes is enlarged by DoubleGrowth against the
// roundings of the bound's own arithmetic.
constexpr double DoubleLimit = 1e300;
// The smallest magnitude of a non-zero constant the double path takes: its distance to the
// nearest double (some 2^-64 of it) is then still a normal double.
constexpr double DoubleSmallest = 0x1p-900;
constexpr double DoubleGrowth = 1 + 0x1p-50;

}  // namespace formula::compiled

// The dispatch of both runners spells out a case for every operand source: CASES(K) for each
// source, PAIR_CASES(A, B) for each pair of sources (both function-like macros of the runner).
#define ORV_EACH_SOURCE(CASES)                                                                    \
  CASES(Source::Constant) CASES(Source::Record) CASES(Source::Integer) CASES(Source::Single)
#define ORV_SOURCE_ROW(PAIR_CASES, A)                                                             \
  PAIR_CASES(A, Source::Constant) PAIR_CASES(A, Source::Record)                                   \
  PAIR_CASES(A, Source::Integer) PAIR_CASES(A, Source::Single)
#define ORV_EACH_SOURCE_PAIR(PAIR_CASES)                                                          \
  ORV_SOURCE_ROW(PAIR_CASES, Source::Constant) ORV_SOURCE_ROW(PAIR_CASES, Source::Record)         \
  ORV_SOURCE_ROW(PAIR_CASES, Source::Integer) ORV_SOURCE_ROW(PAIR_CASES, Source::Single)
