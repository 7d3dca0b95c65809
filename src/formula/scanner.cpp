// The formula scanner: removes one token at a time from the front of the upper-cased formula.
#include "formula/scanner.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "formula/evaluation_flags.h"

namespace formula {

// Turns a formula's text into tokens, one per call, over a single global input. SetFormulaInput
// must run first; NextToken then skips blanks, picks a scanning path from the first character and
// takes the token off the front by advancing Start. Its details go into the shared CurToken, which
// the next token may overwrite, so a caller reads them before calling again. Number text passes
// through ConvertNumber, whose failure shows up in MathError rather than in the token kind.
InputText FormulaInput;

// Characters past the capacity are dropped silently. Old characters may remain beyond Length, but
// scanning is bounded by Length. Resetting Start lets the same text be scanned again from the
// beginning.
void SetFormulaInput(std::string_view text) {
  std::size_t n = text.size() < InputText::Capacity ? text.size() : InputText::Capacity;
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    FormulaInput.Text[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  FormulaInput.Length = static_cast<std::uint8_t>(n);
  FormulaInput.Start = 0;
}

// The outputs are written only on success. Letters count in base 26 from A = 1, so Z is 26, AA is
// 27 and AB is 28. Without a digit the row is 1, so A and A1 name the same variable. Only one
// digit is taken: A12 gives A1 with length 2, and the 2 is left for the next token.
bool ParseVariable(std::string_view text, std::size_t position, std::uint16_t& code,
                   std::uint16_t& row, int& length) {
  if (position >= text.size() || !IsLetter(text[position])) return false;
  std::size_t p = position;
  int c = static_cast<unsigned char>(text[p++]) - 64;
  if (p < text.size() && IsLetter(text[p])) c = c * 26 + (static_cast<unsigned char>(text[p++]) - 64);
  int r = 1;
  if (p < text.size() && IsDigit(text[p])) {
    r = text[p++] - '0';
    if (r > 1) return false;
  }
  if (c >= 2700) return false;
  code = static_cast<std::uint16_t>(c);
  row = static_cast<std::uint16_t>(r);
  length = static_cast<int>(p - position);
  return true;
}

// A bare prefix test, with no check of what follows the name: SINX yields SIN and leaves X. On a
// mismatch neither the input nor CurToken changes, so the next name can be tried.
bool IsFunction(Function f) {
  std::string_view name = FunctionNames[static_cast<int>(f)];
  if (FormulaInput.Rest().substr(0, name.size()) != name) return false;
  FormulaInput.Remove(static_cast<int>(name.size()));
  CurToken.Func = f;
  return true;
}

namespace {

// Powers of ten that a 64-bit mantissa holds exactly.
constexpr int ExactDigits = 18;
constexpr Extended PowerOfTen[ExactDigits + 1] = {
    1ULL,           10ULL,           100ULL,           1000ULL,           10000ULL,
    100000ULL,      1000000ULL,      10000000ULL,      100000000ULL,      1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
    1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL};

#if !ORVANTE_SOFT_EXTENDED
// Decimal conversion must not depend on the locale somebody may have set.
locale_t ClassicLocale() {
  static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}
#endif

}  // namespace

// Digits past the eighteenth are counted but not accumulated; the count then sends the text to the
// full conversion. Value starts at 0, so it is defined even when the syntax is rejected.
bool ConvertNumber(std::string_view text, Extended& value) {
  value = 0;
  std::size_t p = 0, n = text.size();
  int digits = 0, fraction = 0;
  bool point = false;
  std::uint64_t mantissa = 0;
  for (; p < n; ++p) {
    char c = text[p];
    if (IsDigit(c)) {
      ++digits;
      if (point) ++fraction;
      if (digits <= ExactDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  bool exponent = false;
  if (p < n && text[p] == 'E') {
    exponent = true;
    ++p;
    if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
    std::size_t first = p;
    while (p < n && IsDigit(text[p])) ++p;
    if (p == first) return false;
  }
  if (p != n) return false;
  // Eighteen digits stay below 10^18, so mantissa cannot overflow, and fraction never exceeds
  // digits, which keeps the table index in range. For 12.50 the mantissa is 1250 and fraction is
  // 2, giving 1250 / 100 = 12.5.
  if (!exponent && digits <= ExactDigits) {
    // Both operands are exact, so the one division rounds exactly as a full conversion would.
    value = static_cast<Extended>(mantissa) / PowerOfTen[fraction];
    return true;
  }
#if ORVANTE_SOFT_EXTENDED
  return Float80FromDecimal(text, value) && IsFinite(value);
#else
  // Sized for a full input, the 0 put before a leading point, and the terminator.
  char buffer[InputText::Capacity + 2];
  if (n >= sizeof buffer) return false;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = text[i] == 'E' ? 'e' : text[i];
  buffer[n] = '\0';
  locale_t classic = ClassicLocale();
  value = classic ? strtold_l(buffer, nullptr, classic) : std::strtold(buffer, nullptr);
  return std::isfinite(value);
#endif
}

namespace {

// number: digits and at most one point, then optionally E, a sign and up to four digits.
TokenKind ScanNumber() {
  std::string_view rest = FormulaInput.Rest();
  std::size_t n = 0;
  bool point = false;
  while (n < rest.size()) {
    char c = rest[n];
    if (IsDigit(c)) {
      ++n;
    } else if (c == '.' && !point) {
      point = true;
      ++n;
    } else {
      break;
    }
  }
  if (n == 1 && rest[0] == '.') return TokBad;   // a lone point stays in the input
  if (n < rest.size() && rest[n] == 'E') {
    ++n;
    if (n < rest.size() && (rest[n] == '+' || rest[n] == '-')) ++n;
    // A fifth exponent digit starts a new token: 1E12345 gives 1E1234, then 5.
    for (int k = 0; k < 4 && n < rest.size() && IsDigit(rest[n]); ++k) ++n;
  }
  // The view in rest stays valid after this, since only Start moves.
  FormulaInput.Remove(static_cast<int>(n));
  char text[InputText::Capacity + 1];
  std::size_t length = 0;
  if (rest[0] == '.') text[length++] = '0';
  for (std::size_t i = 0; i < n; ++i) text[length++] = rest[i];
  Extended value;
  if (!ConvertNumber({text, length}, value)) MathError = true;
  CurToken.Value = value;
  return TokNumber;
}

}  // namespace

TokenKind NextToken() {
  while (!FormulaInput.Empty() && FormulaInput.Text[FormulaInput.Start] == ' ') FormulaInput.Remove(1);
  if (FormulaInput.Empty()) return TokEnd;
  char c = FormulaInput.Text[FormulaInput.Start];
  if (IsDigit(c) || c == '.') return ScanNumber();
  if (IsLetter(c)) {
    // Names go before variables; otherwise COS would begin with the variable CO.
    for (int f = 0; f < static_cast<int>(Function::Count); ++f)
      if (IsFunction(static_cast<Function>(f))) return TokFunction;
    std::uint16_t code = 0, row = 0;
    int length = 0;
    if (!ParseVariable(FormulaInput.Rest(), 0, code, row, length)) return TokBad;
    FormulaInput.Remove(length);
    CurToken.Col = code;
    CurToken.Row = row;
    HasVariables = true;
    return TokVariable;
  }
  FormulaInput.Remove(1);
  switch (c) {
    case '+': return TokPlus;
    case '-': return TokMinus;
    case '*': return TokTimes;
    case '/': return TokDivide;
    case '^': return TokPower;
    case ':': return TokColon;
    case '(': return TokOpen;
    case ')': return TokClose;
    default: return TokBad;
  }
}

}  // namespace formula
