// The formula evaluator: a table-driven shift-reduce parser that calculates while it parses.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/evaluation_flags.h"
#include "formula/tokens.h"

namespace formula {

// ---- evaluator state, reset by every evaluation
constexpr int ParseStackSize = 20;
extern Token ParseStack[ParseStackSize + 1];   // entries 1..20 are used; 0 when empty
extern std::int16_t StackTop;
// CurToken, CurTokenKind and the flags MathError, TokenError and HasVariables: evaluation_flags.h.

// Evaluates a formula text. Status 0: syntax error, result 0. Status 1: valid without variables,
// 2: valid with variables; the result is the formula's value. Status 5 or 6: valid, but an
// arithmetic error occurred (including a value beyond the extended range); the result is 0.
Extended EvaluateFormula(std::string_view text, std::int16_t& status);

// A formula scanned and parsed once. Which actions the parser takes depends only on the token
// kinds and variable codes, never on values: the values only decide MathError. So the parser,
// run once over the token stream, records the value-producing reductions in the order it makes
// them; running that record later gives exactly the result and status of EvaluateFormula on the
// same text, for any variable values.
struct ScannedToken {
  Token Tok;
  TokenKind Kind = TokEnd;
  bool ConversionError = false;   // scanning this number set MathError
};
enum class Op : std::uint8_t { Number, Variable, Range, Add, Subtract, Multiply, Divide, Power, Negate, Call };
struct Instruction {
  Extended Value = 0;   // Number
  std::uint16_t Col = 0, Row = 0, Col2 = 0, Row2 = 0;   // Variable; Range from (Col, Row) to (Col2, Row2)
  Op Code = Op::Number;
  Function Func = Function::Abs;   // Call
};
struct ScannedFormula {
  static constexpr int Capacity = 80;   // 79 characters give at most 79 tokens plus the end
  ScannedToken Tokens[Capacity];        // up to and including the first end or bad token
  int Count = 0;
  Instruction Program[Capacity];        // the reductions of an accepted formula, in order
  int ProgramLength = 0;
  bool Accepted = false;                // otherwise a syntax error (status 0)
  bool Overflow = false;                // the syntax error was a stack overflow
  bool HasVariables = false;
  bool ConversionError = false;
};
void ScanFormula(std::string_view text, ScannedFormula& out);
Extended EvaluateScanned(const ScannedFormula& scanned, std::int16_t& status);

// ---- the stack-overflow report
// Called when a 21st entry would be pushed. The evaluator only reports; the program installs
// the message that shows it (tone, text row, one key). nullptr: the overflow shows only as the
// syntax error of the result.
using MessageProc = void (*)();
extern MessageProc StackOverflowMessage;

// Within a time step the message comes only at the first overflow: BeginStepMessages arms that,
// EndStepMessages returns to one message per overflow.
void BeginStepMessages();
void EndStepMessages();

// Initial state of the evaluator (message procedure included).
void ResetEvaluator();

}  // namespace formula
