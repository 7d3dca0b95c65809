// Token kinds, function names and the token record shared by the scanner and the parser.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "formula/extended.h"

namespace formula {

// ORDER MATTERS: the numbers are the columns of the parser's action table (evaluator.cpp, where
// ActionColumns checks them). Reorder nothing here without reordering those columns too.
enum TokenKind : std::uint8_t {
  TokPlus = 0,     // "+"
  TokMinus = 1,    // "-"
  TokTimes = 2,    // "*"
  TokDivide = 3,   // "/"
  TokPower = 4,    // "^"
  TokColon = 5,    // ":"
  TokOpen = 6,     // "("
  TokClose = 7,    // ")"
  TokNumber = 8,
  TokVariable = 9,
  TokFunction = 10,
  TokEnd = 11,     // no input left
  TokBad = 12,     // anything else
  TokenKindCount = 13
};

// ORDER MATTERS: the scanner tries the names in this order and takes the first prefix that
// matches, so SQRT must come before SQR. FunctionNames is indexed by this enum.
enum class Function : std::uint8_t { Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc, Count };
inline constexpr std::array<std::string_view, static_cast<int>(Function::Count)> FunctionNames = {
    "ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};
static_assert(FunctionNames.size() == static_cast<std::size_t>(Function::Count));

// One token (or one reduced phrase) with the parser state it was pushed in. Only the field
// that belongs to the token's kind is meaningful: Value for numbers and reduced phrases, Row and
// Col for variables, Func for function names.
struct Token {
  Extended Value = 0;
  std::uint16_t Row = 0;
  std::uint16_t Col = 0;   // the variable's name code
  std::uint8_t State = 0;
  Function Func = Function::Abs;

  Token() = default;
  // Copies move the value's bytes instead of loading and storing it as an 80-bit real, which
  // some processors do slowly; the parser copies tokens at every push.
  Token(const Token& o) { *this = o; }
  Token& operator=(const Token& o) {
    std::memcpy(&Value, &o.Value, ValueBytes);
    Row = o.Row;
    Col = o.Col;
    State = o.State;
    Func = o.Func;
    return *this;
  }
  // The bytes that hold an extended value (the rest of its storage is padding on x86).
  static constexpr std::size_t ValueBytes = ORVANTE_SOFT_EXTENDED ? sizeof(Extended) : 10;
};

inline std::string_view FuncName(const Token& t) { return FunctionNames[static_cast<int>(t.Func)]; }

}  // namespace formula
