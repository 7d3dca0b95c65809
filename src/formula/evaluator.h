// The formula evaluator: a table-driven shift-reduce parser that calculates while it parses.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/tokens.h"

namespace formula {

// ---- evaluator state, reset by every evaluation
constexpr int ParseStackSize = 20;
extern Token ParseStack[ParseStackSize + 1];   // entries 1..20 are used; 0 when empty
extern std::int16_t StackTop;
extern Token CurToken;            // the current input token, and the result of the last reduction
extern std::int16_t CurTokenKind;
extern bool MathError;            // an arithmetic error happened during this evaluation
extern bool TokenError;           // a syntax error or a stack overflow; the evaluation stops
extern bool HasVariables;         // the formula names at least one variable

// Evaluates a formula text. Status 0: syntax error, result 0. Status 1: valid without variables,
// 2: valid with variables; the result is the formula's value. Status 5 or 6: valid, but an
// arithmetic error occurred (including a value beyond the extended range); the result is 0.
Extended EvaluateFormula(std::string_view text, std::int16_t& status);

// A formula scanned once into its token stream, up to and including the first end or bad token.
// Replaying it through the parser gives exactly the result and status of EvaluateFormula on the
// same text, because the parser never asks for a token past an end or a bad one.
struct ScannedToken {
  Token Tok;
  TokenKind Kind = TokEnd;
  bool ConversionError = false;   // scanning this number set MathError
};
struct ScannedFormula {
  static constexpr int Capacity = 80;   // 79 characters give at most 79 tokens plus the end
  ScannedToken Tokens[Capacity];
  int Count = 0;
};
void ScanFormula(std::string_view text, ScannedFormula& out);
Extended EvaluateScanned(const ScannedFormula& scanned, std::int16_t& status);

// ---- the stack-overflow message
// Shown when a 21st entry would be pushed: tone, text on the last text row, one key, restore.
void ShowStackOverflowMessage();
using MessageProc = void (*)();
extern MessageProc StackOverflowMessage;   // ShowStackOverflowMessage unless a test replaces it

// Within a time step the message comes only at the first overflow: BeginStepMessages arms that,
// EndStepMessages returns to one message per overflow.
void BeginStepMessages();
void EndStepMessages();

// Initial state of the evaluator (message procedure included).
void ResetEvaluator();

}  // namespace formula
