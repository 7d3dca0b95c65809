// The formula check: the scanner's tokens with their positions, run through the grammar by
// recursive descent to find the first token that cannot continue the formula.
#include "formula/formula_check.h"

#include <vector>

#include "formula/evaluator.h"
#include "formula/scanner.h"

namespace formula {

namespace {

struct Located {
  TokenKind Kind;
  int Position;   // 1-based
  bool BadNumber;
};

std::vector<Located> LocatedTokens(std::string_view text) {
  std::vector<Located> tokens;
  SetFormulaInput(text);
  for (;;) {
    int p = FormulaInput.Start;
    while (p < FormulaInput.Length && FormulaInput.Text[p] == ' ') ++p;
    MathError = false;
    const TokenKind kind = NextToken();
    if (kind == TokEnd) {
      // The end stands right after the last character, not after the blanks that fill the
      // text's cells.
      p = FormulaInput.Length;
      while (p > 0 && FormulaInput.Text[p - 1] == ' ') --p;
    }
    tokens.push_back({kind, p + 1, kind == TokNumber && MathError});
    if (kind == TokEnd || kind == TokBad || tokens.size() >= ScannedFormula::Capacity) break;
  }
  MathError = false;
  HasVariables = false;
  return tokens;
}

// expression, term, factor, signed, unit and primary as the grammar has them; each returns
// false at the first fault, which it records.
class Descent {
 public:
  explicit Descent(const std::vector<Located>& tokens) : t_(tokens) {}

  FormulaCheck Run() {
    if (Kind() == TokEnd) return {FormulaFault::Empty, Here()};
    if (!Expression()) return fault_;
    if (Kind() == TokEnd) return {};
    if (Kind() == TokClose) return {FormulaFault::UnexpectedClose, Here()};
    return Unexpected(FormulaFault::MissingOperator);
  }

 private:
  // Past the last token (an end or a bad one) the scanner would repeat it.
  const Located& At(std::size_t k) const { return t_[k < t_.size() ? k : t_.size() - 1]; }
  TokenKind Kind() const { return At(i_).Kind; }
  int Here() const { return At(i_).Position; }
  bool Fail(FormulaFault f) {
    fault_ = {f, Here()};
    return false;
  }
  // A token that cannot stand here: a bad one is a fault of its own.
  FormulaCheck Unexpected(FormulaFault f) {
    Fail(Kind() == TokBad ? FormulaFault::BadCharacter : f);
    return fault_;
  }
  bool Accept(TokenKind k) {
    if (Kind() != k) return false;
    ++i_;
    return true;
  }
  bool Close() {
    if (Accept(TokClose)) return true;
    if (Kind() == TokEnd) return Fail(FormulaFault::MissingClose);
    Unexpected(FormulaFault::MissingOperator);
    return false;
  }

  bool Expression() {
    if (!Term()) return false;
    while (Accept(TokPlus) || Accept(TokMinus)) {
      if (!Term()) return false;
    }
    return true;
  }
  bool Term() {
    if (!Factor()) return false;
    while (Accept(TokTimes) || Accept(TokDivide)) {
      if (!Factor()) return false;
    }
    return true;
  }
  bool Factor() {
    if (!Signed()) return false;
    if (Accept(TokPower)) return Factor();
    return true;
  }
  bool Signed() {
    Accept(TokMinus);
    return Unit();
  }
  bool Unit() {
    if (Kind() == TokVariable && At(i_ + 1).Kind == TokColon) {
      i_ += 2;
      if (Accept(TokVariable)) return true;
      Unexpected(FormulaFault::MissingOperand);
      return false;
    }
    return Primary();
  }
  bool Primary() {
    const Located& tok = At(i_);
    switch (tok.Kind) {
      case TokNumber:
        if (tok.BadNumber) return Fail(FormulaFault::BadNumber);
        ++i_;
        return true;
      case TokVariable: ++i_; return true;
      case TokOpen:
        ++i_;
        return Expression() && Close();
      case TokFunction:
        ++i_;
        if (!Accept(TokOpen)) {
          if (Kind() == TokBad) return Fail(FormulaFault::BadCharacter);
          return Fail(FormulaFault::FunctionNeedsOpen);
        }
        return Expression() && Close();
      case TokBad: return Fail(FormulaFault::BadCharacter);
      default: return Fail(FormulaFault::MissingOperand);
    }
  }

  const std::vector<Located>& t_;
  std::size_t i_ = 0;
  FormulaCheck fault_;
};

}  // namespace

FormulaCheck CheckFormula(std::string_view text) {
  // The evaluator's own parse decides; the descent only says what and where.
  ScannedFormula scanned;
  ScanFormula(text, scanned);
  const std::vector<Located> tokens = LocatedTokens(text);
  if (scanned.Accepted && !scanned.ConversionError) return {};
  FormulaCheck check = Descent(tokens).Run();
  if (check.Fault == FormulaFault::None) {
    // The grammar holds: the stack was too small for it, or a range runs against its row.
    check = {scanned.Overflow ? FormulaFault::TooDeep : FormulaFault::BadRange, 1};
  }
  return check;
}

}  // namespace formula
