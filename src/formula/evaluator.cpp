// The formula evaluator: action table, goto table and reductions of the shift-reduce parser.
#include "formula/evaluator.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "formula/arithmetic.h"
#include "formula/scanner.h"
#include "formula/variables.h"

namespace formula {

Token ParseStack[ParseStackSize + 1];
std::int16_t StackTop = 0;
Token CurToken;
std::int16_t CurTokenKind = TokEnd;
bool MathError = false;
bool TokenError = false;
bool HasVariables = false;
MessageProc StackOverflowMessage = nullptr;

namespace {

bool StepMessages = false;      // inside a time step: only the first overflow shows the message
bool StepMessageShown = false;

// ---- grammar
// ORDER MATTERS: the numbers are the n of R(n) in the action table.
enum Production : std::uint8_t {
  ProdNone,                    //    unused: the productions count from 1
  ProdExprPlusTerm,            //  1 expression -> expression "+" term
  ProdExprMinusTerm,           //  2 expression -> expression "-" term
  ProdExprTerm,                //  3 expression -> term
  ProdTermTimesFactor,         //  4 term       -> term "*" factor
  ProdTermDivideFactor,        //  5 term       -> term "/" factor
  ProdTermFactor,              //  6 term       -> factor
  ProdFactorPower,             //  7 factor     -> signed "^" factor
  ProdFactorSigned,            //  8 factor     -> signed
  ProdSignedMinusUnit,         //  9 signed     -> "-" unit
  ProdSignedUnit,              // 10 signed     -> unit
  ProdUnitRange,               // 11 unit       -> variable ":" variable
  ProdUnitPrimary,             // 12 unit       -> primary
  ProdPrimaryVariable,         // 13 primary    -> variable
  ProdPrimaryParenthesis,      // 14 primary    -> "(" expression ")"
  ProdPrimaryNumber,           // 15 primary    -> number
  ProdPrimaryCall,             // 16 primary    -> function "(" expression ")"
  ProductionCount
};
// ORDER MATTERS: the rows of the goto table.
enum Nonterminal : std::uint8_t { Expression, Term, Factor, Signed, Unit, Primary, NonterminalCount };
struct ProductionShape {
  std::uint8_t Pops;   // symbols on the right-hand side
  Nonterminal Lhs;
};
constexpr auto Productions = [] {
  std::array<ProductionShape, ProductionCount> t{};
  t[ProdExprPlusTerm] = {3, Expression};
  t[ProdExprMinusTerm] = {3, Expression};
  t[ProdExprTerm] = {1, Expression};
  t[ProdTermTimesFactor] = {3, Term};
  t[ProdTermDivideFactor] = {3, Term};
  t[ProdTermFactor] = {1, Term};
  t[ProdFactorPower] = {3, Factor};
  t[ProdFactorSigned] = {1, Factor};
  t[ProdSignedMinusUnit] = {2, Signed};
  t[ProdSignedUnit] = {1, Signed};
  t[ProdUnitRange] = {3, Unit};
  t[ProdUnitPrimary] = {1, Unit};
  t[ProdPrimaryVariable] = {1, Primary};
  t[ProdPrimaryParenthesis] = {3, Primary};
  t[ProdPrimaryNumber] = {1, Primary};
  t[ProdPrimaryCall] = {4, Primary};
  return t;
}();
static_assert([] {
  for (int p = ProdNone + 1; p < ProductionCount; ++p)
    if (Productions[p].Pops == 0) return false;
  return true;
}(), "every production has its shape");

// True when keys[k] == k for every k: the rows or columns of a table follow their enum.
template <typename Key, std::size_t N>
constexpr bool InEnumOrder(const Key (&keys)[N]) {
  for (std::size_t k = 0; k < N; ++k)
    if (static_cast<std::size_t>(keys[k]) != k) return false;
  return true;
}

// ---- action table: one row per state, one column per token kind
// ORDER MATTERS: the columns follow TokenKind, the R(n) the numbers of Production.
constexpr TokenKind ActionColumns[] = {TokPlus,  TokMinus,  TokTimes,    TokDivide,   TokPower,
                                       TokColon, TokOpen,   TokClose,    TokNumber,   TokVariable,
                                       TokFunction,         TokEnd,      TokBad};
static_assert(InEnumOrder(ActionColumns) && std::size(ActionColumns) == TokenKindCount);
enum ActionKind : std::uint8_t { Error, Shift, Reduce, Accept };
struct Action {
  ActionKind Kind;
  std::uint8_t Arg;   // the state to shift to, or the production to reduce by
};
constexpr Action E{Error, 0};
constexpr Action Acc{Accept, 0};
constexpr Action S(int s) { return {Shift, static_cast<std::uint8_t>(s)}; }
constexpr Action R(int p) { return {Reduce, static_cast<std::uint8_t>(p)}; }
static_assert(ProdExprPlusTerm == 1 && ProdExprMinusTerm == 2 && ProdExprTerm == 3 &&
                  ProdTermTimesFactor == 4 && ProdTermDivideFactor == 5 && ProdTermFactor == 6 &&
                  ProdFactorPower == 7 && ProdFactorSigned == 8 && ProdSignedMinusUnit == 9 &&
                  ProdSignedUnit == 10 && ProdUnitRange == 11 && ProdUnitPrimary == 12 &&
                  ProdPrimaryVariable == 13 && ProdPrimaryParenthesis == 14 &&
                  ProdPrimaryNumber == 15 && ProdPrimaryCall == 16 && ProductionCount == 17,
              "the R(n) below");
#define ALL(a) a, a, a, a, a, a, a, a, a, a, a, a, a
// An operand is expected (states 0, 9, 12, 13, 14, 15, 16, 20).
#define OPERAND E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E

constexpr int StateCount = 30;
constexpr Action ActionTable[StateCount][TokenKindCount] = {
    //  +      -      *      /      ^      :      (      )      num    var    fun    end    bad
    {OPERAND},                                                                        // 0
    {S(12), S(13), E,     E,     E,     E,     E,     E,     E,     E,     E,     Acc,   E},     // 1
    {R(3),  R(3),  S(14), S(15), R(3),  R(3),  R(3),  R(3),  R(3),  R(3),  R(3),  R(3),  R(3)},  // 2
    {ALL(R(6))},                                                                      // 3
    {R(8),  R(8),  R(8),  R(8),  S(16), R(8),  R(8),  R(8),  R(8),  R(8),  R(8),  R(8),  R(8)},  // 4
    {E,     E,     E,     E,     E,     E,     S(9),  E,     S(10), S(7),  S(11), E,     E},     // 5
    {ALL(R(10))},                                                                     // 6
    {R(13), R(13), R(13), R(13), R(13), S(18), R(13), R(13), R(13), R(13), R(13), R(13), R(13)}, // 7
    {ALL(R(12))},                                                                     // 8
    {OPERAND},                                                                        // 9
    {ALL(R(15))},                                                                     // 10
    {E,     E,     E,     E,     E,     E,     S(20), E,     E,     E,     E,     E,     E},     // 11
    {OPERAND},                                                                        // 12
    {OPERAND},                                                                        // 13
    {OPERAND},                                                                        // 14
    {OPERAND},                                                                        // 15
    {OPERAND},                                                                        // 16
    {ALL(R(9))},                                                                      // 17
    {E,     E,     E,     E,     E,     E,     E,     E,     E,     S(26), E,     E,     E},     // 18
    {S(12), S(13), E,     E,     E,     E,     E,     S(27), E,     E,     E,     E,     E},     // 19
    {OPERAND},                                                                        // 20
    {R(1),  R(1),  S(14), S(15), R(1),  R(1),  R(1),  R(1),  R(1),  R(1),  R(1),  R(1),  R(1)},  // 21
    {R(2),  R(2),  S(14), S(15), R(2),  R(2),  R(2),  R(2),  R(2),  R(2),  R(2),  R(2),  R(2)},  // 22
    {ALL(R(4))},                                                                      // 23
    {ALL(R(5))},                                                                      // 24
    {ALL(R(7))},                                                                      // 25
    {ALL(R(11))},                                                                     // 26
    {ALL(R(14))},                                                                     // 27
    {S(12), S(13), E,     E,     E,     E,     E,     S(29), E,     E,     E,     E,     E},     // 28
    {ALL(R(16))},                                                                     // 29
};
#undef ALL
#undef OPERAND
static_assert(sizeof ActionTable / sizeof ActionTable[0] == StateCount);
static_assert(sizeof ActionTable[0] / sizeof ActionTable[0][0] == TokenKindCount);

// ---- goto table: the state after a reduction to a nonterminal, by the state t uncovered on top
// ORDER MATTERS: the rows follow Nonterminal.
constexpr Nonterminal GotoRows[] = {Expression, Term, Factor, Signed, Unit, Primary};
static_assert(InEnumOrder(GotoRows) && std::size(GotoRows) == NonterminalCount);
constexpr std::uint8_t No = 0xFF;   // cannot happen for a phrase the table produced
constexpr std::uint8_t GotoTable[NonterminalCount][StateCount] = {
    //  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20  21  22  23  24  25  26  27  28  29
    {   1, No, No, No, No, No, No, No, No, 19, No, No, No, No, No, No, No, No, No, No, 28, No, No, No, No, No, No, No, No, No},  // expression
    {   2, No, No, No, No, No, No, No, No,  2, No, No, 21, 22, No, No, No, No, No, No,  2, No, No, No, No, No, No, No, No, No},  // term
    {   3, No, No, No, No, No, No, No, No,  3, No, No,  3,  3, 23, 24, 25, No, No, No,  3, No, No, No, No, No, No, No, No, No},  // factor
    {   4, No, No, No, No, No, No, No, No,  4, No, No,  4,  4,  4,  4,  4, No, No, No,  4, No, No, No, No, No, No, No, No, No},  // signed
    {   6, No, No, No, No, 17, No, No, No,  6, No, No,  6,  6,  6,  6,  6, No, No, No,  6, No, No, No, No, No, No, No, No, No},  // unit
    {   8, No, No, No, No,  8, No, No, No,  8, No, No,  8,  8,  8,  8,  8, No, No, No,  8, No, No, No, No, No, No, No, No, No},  // primary
};
static_assert(sizeof GotoTable / sizeof GotoTable[0] == NonterminalCount);
static_assert(sizeof GotoTable[0] / sizeof GotoTable[0][0] == StateCount);

// Set while ScanFormula lets the parser record a formula's reductions.
ScannedFormula* Recording = nullptr;

void ReportOverflow() {
  if (!(StepMessages && StepMessageShown)) {
    StepMessageShown = true;
    if (StackOverflowMessage != nullptr) StackOverflowMessage();
  }
}

// shift: a token, or a reduced phrase with its goto state, onto the stack.
void Push(const Token& t) {
  if (StackTop == ParseStackSize) {
    if (Recording != nullptr)
      Recording->Overflow = true;   // the message belongs to the evaluations, not to the record
    else
      ReportOverflow();
    TokenError = true;
    return;
  }
  ParseStack[++StackTop] = t;
}

// lhs -> ... reduced: the state for lhs over the state the phrase uncovered.
std::uint8_t GotoState(Production p) {
  std::uint8_t t = ParseStack[StackTop].State;
  std::uint8_t s = GotoTable[Productions[p].Lhs][t];
  if (s == No) {
    TokenError = true;
    return 0;
  }
  return s;
}

// A value outside the extended range is an arithmetic error like any other.
Extended Checked(Extended v) {
  if (!IsFinite(v)) MathError = true;
  return v;
}

// unit -> variable ":" variable: the sum along a row, or down a column, in increasing order.
Extended RangeSum(int c1, int r1, int c2, int r2) {
  Extended sum = 0;
  if (r1 == r2) {
    if (c2 < c1) {
      TokenError = true;
      return 0;
    }
    for (int c = c1; c <= c2; ++c) sum += VariableValue(c, r1);
  } else if (c1 == c2) {
    if (r2 < r1) {
      TokenError = true;
      return 0;
    }
    for (int r = r1; r <= r2; ++r) sum += VariableValue(c1, r);
  } else {
    TokenError = true;
    return 0;
  }
  return Checked(sum);
}

// The operation a reduction performs, read from the popped symbols e in source order, and
// where its operands lie among them; false for the phrases that pass a value on unchanged,
// which leave nothing to record. A number is recorded, though its value passes on too.
bool Describe(Production p, const Token* e, Instruction& ins, const Extended*& left,
              const Extended*& right) {
  switch (p) {
    case ProdExprPlusTerm: ins.Code = Op::Add; break;
    case ProdExprMinusTerm: ins.Code = Op::Subtract; break;
    case ProdTermTimesFactor: ins.Code = Op::Multiply; break;
    case ProdTermDivideFactor: ins.Code = Op::Divide; break;
    case ProdFactorPower: ins.Code = Op::Power; break;
    case ProdSignedMinusUnit:
      ins.Code = Op::Negate;
      right = &e[1].Value;
      return true;
    case ProdUnitRange:
      ins.Code = Op::Range;
      ins.Col = e[0].Col;
      ins.Row = e[0].Row;
      ins.Col2 = e[2].Col;
      ins.Row2 = e[2].Row;
      return true;
    case ProdPrimaryVariable:
      ins.Code = Op::Variable;
      ins.Col = e[0].Col;
      ins.Row = e[0].Row;
      return true;
    case ProdPrimaryNumber:
      ins.Code = Op::Number;
      std::memcpy(&ins.Value, &e[0].Value, Token::ValueBytes);   // no 80-bit load and store
      return true;
    case ProdPrimaryCall:
      ins.Code = Op::Call;
      ins.Func = e[0].Func;
      right = &e[2].Value;
      return true;
    default: return false;
  }
  left = &e[0].Value;   // the two-operand operations
  right = &e[2].Value;
  return true;
}

// The arithmetic of both evaluation paths (the reductions and the replay of a record): the value
// of one operation. A one-operand operation takes right; the leaves take no operand. Inlined into
// each path, where it is hot.
[[gnu::always_inline]] inline Extended Operate(const Instruction& ins, Extended left, Extended right) {
  switch (ins.Code) {
    case Op::Number: return ins.Value;                                       // number
    case Op::Variable: return VariableValue(ins.Col, ins.Row);               // variable
    case Op::Range: return RangeSum(ins.Col, ins.Row, ins.Col2, ins.Row2);   // variable ":" variable
    case Op::Add: return Checked(left + right);                              // expression "+" term
    case Op::Subtract: return Checked(left - right);                         // expression "-" term
    case Op::Multiply: return Checked(left * right);                         // term "*" factor
    case Op::Divide: return Checked(Divide(left, right, MathError));         // term "/" factor
    case Op::Power: return Power(left, right, MathError);                    // signed "^" factor
    case Op::Negate: return -right;                                          // "-" unit
    case Op::Call: return ApplyFunction(ins.Func, right, MathError);         // function "(" expression ")"
  }
  return 0;
}

// Keeps a reduction's operation in the record ScanFormula asks for.
void Record(const Instruction& ins) {
  if (Recording->ProgramLength < ScannedFormula::Capacity)
    Recording->Program[Recording->ProgramLength++] = ins;
}

// lhs -> rhs: replaces the phrase rhs on top of the stack by lhs with its value, for every
// production p (the rules beside the enum).
void ReduceBy(Production p) {
  const int pops = Productions[p].Pops;
  if (StackTop <= pops) {   // the start entry is never part of a phrase
    TokenError = true;
    return;
  }
  // The popped symbols in source order, read where they lie.
  const int base = StackTop - pops + 1;
  Token* e = &ParseStack[base];
  Instruction ins;
  static constexpr Extended None = 0;   // the operand a leaf does not have
  const Extended *left = &None, *right = &None;
  const bool operates = Describe(p, e, ins, left, right);
  if (operates && Recording != nullptr) Record(ins);
  Extended v;
  if (p == ProdPrimaryParenthesis) {
    v = e[1].Value;
  } else if (operates && ins.Code != Op::Number) {
    v = Operate(ins, *left, *right);
  } else {   // the phrase itself, pushed back where it lay
    StackTop = static_cast<std::int16_t>(base - 1);
    e[0].State = GotoState(p);
    StackTop = static_cast<std::int16_t>(base);
    CurToken = e[0];
    return;
  }
  StackTop = static_cast<std::int16_t>(base - 1);
  CurToken.Value = v;
  CurToken.State = GotoState(p);
  Push(CurToken);
}

// The parse loop, shared by the scanning and the replaying evaluation: next() delivers the next
// token kind into CurToken exactly as NextToken does.
template <typename NextFn>
void Parse(NextFn next) {
  StackTop = 0;
  Token start;
  start.State = 0;
  start.Value = 0;
  Push(start);
  CurTokenKind = next();
  for (;;) {
    const Action a = ActionTable[ParseStack[StackTop].State][CurTokenKind];
    switch (a.Kind) {
      case Shift:
        CurToken.State = a.Arg;
        Push(CurToken);
        CurTokenKind = next();
        break;
      case Reduce: ReduceBy(static_cast<Production>(a.Arg)); break;
      case Accept: return;
      case Error: TokenError = true; break;
    }
    if (TokenError) return;
  }
}

// The result and status of an evaluation that ended without a syntax error, from the value left.
Extended Result(Extended value, std::int16_t& status) {
  status = HasVariables ? 2 : 1;
  const Extended result = Checked(value);
  if (MathError) {
    status = static_cast<std::int16_t>(status + 4);
    return 0;
  }
  return result;
}

Extended Finish(std::int16_t& status) {
  if (TokenError) {
    status = 0;
    return 0;
  }
  return Result(ParseStack[StackTop].Value, status);
}

}  // namespace

Extended EvaluateFormula(std::string_view text, std::int16_t& status) {
  TokenError = false;
  MathError = false;
  HasVariables = false;
  SetFormulaInput(text);
  Parse(NextToken);
  return Finish(status);
}

namespace {
// Every operation finds its operands and one value remains; true for whatever the parser
// accepted, checked once so that running the record can never leave its stack.
bool ProgramIsBalanced(const ScannedFormula& f) {
  int depth = 0;
  for (int k = 0; k < f.ProgramLength; ++k) {
    switch (f.Program[k].Code) {
      case Op::Number:
      case Op::Variable:
      case Op::Range: ++depth; break;
      case Op::Negate:
      case Op::Call:
        if (depth < 1) return false;
        break;
      default:
        if (depth < 2) return false;
        --depth;
        break;
    }
    if (depth > ParseStackSize) return false;
  }
  return depth == 1 && f.ProgramLength < ScannedFormula::Capacity;
}
}  // namespace

void ScanFormula(std::string_view text, ScannedFormula& out) {
  // The real scanner does the work, so both paths see the same tokens.
  SetFormulaInput(text);
  out.Count = 0;
  out.ConversionError = false;
  for (;;) {
    MathError = false;
    TokenKind kind = NextToken();
    ScannedToken& s = out.Tokens[out.Count++];
    s.Tok = CurToken;
    s.Kind = kind;
    s.ConversionError = MathError;
    out.ConversionError = out.ConversionError || MathError;
    if (kind == TokEnd || kind == TokBad || out.Count == ScannedFormula::Capacity) break;
  }
  // Let the parser record its reductions over the token stream; the values it computes now
  // (from whatever the variables hold) are thrown away.
  TokenError = false;
  MathError = false;
  HasVariables = false;
  out.ProgramLength = 0;
  out.Overflow = false;
  Recording = &out;
  int next = 0;
  Parse([&out, &next]() -> std::int16_t {
    // Past the last token the scanner would repeat the end (or the bad token it cannot remove);
    // the parser never asks for one.
    const ScannedToken& s = out.Tokens[next < out.Count ? next++ : out.Count - 1];
    switch (s.Kind) {
      case TokNumber: CurToken.Value = s.Tok.Value; break;
      case TokVariable:
        CurToken.Col = s.Tok.Col;
        CurToken.Row = s.Tok.Row;
        HasVariables = true;
        break;
      case TokFunction: CurToken.Func = s.Tok.Func; break;
      default: break;
    }
    return s.Kind;
  });
  Recording = nullptr;
  out.Accepted = !TokenError && ProgramIsBalanced(out);
  out.HasVariables = HasVariables;
  if (!out.Accepted) out.ProgramLength = 0;
  TokenError = MathError = HasVariables = false;
}

Extended EvaluateScanned(const ScannedFormula& scanned, std::int16_t& status) {
  TokenError = false;
  MathError = false;
  HasVariables = false;
  if (!scanned.Accepted) {
    if (scanned.Overflow) ReportOverflow();
    TokenError = true;
    status = 0;
    return 0;
  }
  HasVariables = scanned.HasVariables;
  MathError = scanned.ConversionError;
  // The values of the phrases, in the order the parser would hold them.
  Extended stack[ScannedFormula::Capacity];
  int top = 0;
  for (int k = 0; k < scanned.ProgramLength; ++k) {
    const Instruction& ins = scanned.Program[k];
    switch (ins.Code) {
      case Op::Number:
      case Op::Variable:
      case Op::Range: stack[top++] = Operate(ins, 0, 0); break;
      case Op::Negate:
      case Op::Call: stack[top - 1] = Operate(ins, 0, stack[top - 1]); break;
      default:
        --top;
        stack[top - 1] = Operate(ins, stack[top - 1], stack[top]);
        break;
    }
  }
  return Result(top > 0 ? stack[top - 1] : 0, status);
}

void BeginStepMessages() {
  StepMessages = true;
  StepMessageShown = false;
}

void EndStepMessages() {
  StepMessages = false;
  StepMessageShown = false;
}

void ResetEvaluator() {
  for (Token& t : ParseStack) t = Token{};
  StackTop = 0;
  CurToken = Token{};
  CurTokenKind = TokEnd;
  MathError = TokenError = HasVariables = false;
  StackOverflowMessage = nullptr;
  EndStepMessages();
  SetFormulaInput({});
}

}  // namespace formula
