// The state one evaluation shares between the scanner, the variables and the evaluator: the
// current token and the error flags. Each evaluation resets them; the evaluator owns them.
#pragma once

#include <cstdint>

#include "formula/tokens.h"

namespace formula {

extern Token CurToken;            // the current input token, and the result of the last reduction
extern std::int16_t CurTokenKind;
extern bool MathError;            // an arithmetic error happened during this evaluation
extern bool TokenError;           // a syntax error or a stack overflow; the evaluation stops
extern bool HasVariables;         // the formula names at least one variable

}  // namespace formula
