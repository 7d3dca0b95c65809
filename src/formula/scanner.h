// The formula scanner: numbers, variable names, function names and operator characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/tokens.h"

namespace formula {

// The rest of the upper-cased formula still to be scanned (at most 79 characters). Tokens are
// removed from its front by moving Start; the characters themselves never move.
struct InputText {
  static constexpr int Capacity = 79;
  char Text[Capacity] = {};
  std::uint8_t Length = 0;   // characters held
  std::uint8_t Start = 0;    // first character not yet scanned
  std::string_view Rest() const { return {Text + Start, static_cast<std::size_t>(Length - Start)}; }
  bool Empty() const { return Start >= Length; }
  void Remove(int n) { Start = static_cast<std::uint8_t>(Start + n); }
};
extern InputText FormulaInput;

// Copies at most 79 characters of text into FormulaInput, mapping only a..z to upper case.
void SetFormulaInput(std::string_view text);

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes the next token from FormulaInput, stores its value, variable code and row, or function
// into CurToken and returns its kind. Sets MathError when a number's text cannot be converted and
// HasVariables when the token is a variable.
TokenKind NextToken();

// True when FormulaInput begins with the function's name; the name is then removed from the input
// and kept in CurToken.
bool IsFunction(Function f);

// Recognises a variable name at text[position] (0-based): one or two letters and an optional row
// digit 0 or 1. False for a row digit 2..9 or a name code of 2700 or more.
bool ParseVariable(std::string_view text, std::size_t position, std::uint16_t& code,
                   std::uint16_t& row, int& length);

// Converts collected number text (digits, at most one point, optional E, sign and up to four
// digits; a leading point already has its 0 in front). False when the text is no valid decimal
// (an E without exponent digits) or its value exceeds the extended range.
bool ConvertNumber(std::string_view text, Extended& value);

}  // namespace formula
