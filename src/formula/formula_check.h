// Checking a formula typed by the user before it is put to work: whether it is well formed,
// and if not, what is wrong and where.
#pragma once

#include <string_view>

namespace formula {

enum class FormulaFault {
  None,
  Empty,              // no token at all
  BadCharacter,       // a character that begins no token (also a lone point, a row digit 2..9)
  BadNumber,          // a number that cannot be converted (an E without exponent digits)
  MissingOperand,     // an operator, a bracket or the end where a value must come
  MissingOperator,    // two values side by side (2y, (a)(b))
  MissingClose,       // the end comes before a closing bracket
  UnexpectedClose,    // a closing bracket without an opening one
  FunctionNeedsOpen,  // a function name not followed by "("
  TooDeep,            // well formed, but nested deeper than the evaluator's stack holds
  BadRange,           // a range that runs neither along a row nor down a column, or backwards
};

struct FormulaCheck {
  FormulaFault Fault = FormulaFault::None;
  int Position = 0;   // 1-based character of the text where the fault shows; 0 for None
};

// Checks the text once, with the scanner and the grammar the evaluator uses. A formula the
// evaluator accepts is never reported; one it rejects always is.
FormulaCheck CheckFormula(std::string_view text);

}  // namespace formula
