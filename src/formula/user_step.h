// The user-formula time step, the formula text it evaluates and the formula module's set-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formula/tokens.h"

namespace formula {

// "2*y - ya + k* (dr-dl)" padded with blanks to 30 characters.
inline constexpr std::string_view DefaultFormulaText = "2*y - ya + k* (dr-dl)         ";
static_assert(DefaultFormulaText.size() == 30);
extern std::string DefaultFormula;   // copied into FormulaText by "N E U"
extern std::string InitialFormula;   // the text the formula form is built with
extern std::int16_t FormulaStatus;   // status of the last evaluation made by UserStep; unread

// The formula the step evaluates: the string bound with BindFormulaText (the form's text line),
// or until then a module string that InitFormulaModule sets to DefaultFormula.
std::string& FormulaText();
void BindFormulaText(std::string* line);   // nullptr returns to the module string

// Module initialisation: UserStepRule := UserStep, the default texts, an empty variable table.
void InitFormulaModule();
// Everything back to the initial state, for tests: also unbinds FormulaText, frees the
// variable records and leaves the stack overflow without a message.
void ResetFormulaModule();
// Defines the formula variables Y, YN, YA, K, DL, DR (sampled at link 3) and A = 1E11.
void SetUpFormulaVariables();

// One time step of calculation mode 3.
void UserStep();

// A formula's value as the link's new displacement before the damping: limited to
// -2 147 000 000 .. 2 147 000 000, then R (nearest, ties to even); NaN gives 0.
std::int32_t StepValue(Extended v);

// EvaluateFormula through the form scanned and parsed once (ScanFormula), kept for the text
// last seen; the same result and status, and the same stack-overflow message.
Extended EvaluateCached(std::string_view text, std::int16_t& status);
// UserStep runs that parsed form (true, the default) or rescans the text for every link.
extern bool UseScannedFormula;

}  // namespace formula
