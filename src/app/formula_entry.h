// The formula entry form and the two commands that switch to the user formula.
#pragma once

#include <string>
#include <string_view>

#include "formula/formula_check.h"
#include "ui/edit_form.h"

namespace app {

extern ui::TEditForm FormulaForm;
extern bool FormulaFormBuilt;   // false when Language has no form title

// Samples the formula variables, builds FormulaForm in the formula box and makes its text line
// the formula the user step evaluates.
void SetUpFormulaEntry();
// Shows the form and lets the user edit the formula (nothing when no form was built). Left
// with Return, a formula that is not well formed is reported and the form runs again.
void EnterFormula();
// The form's colours from the colour scheme in force (readable in the monochrome one too).
void FitFormColours(ui::TEditForm& form);
// The message box naming a formula's fault and its position, in the message language.
void ShowFormulaFault(const formula::FormulaCheck& check);

// "  Eigene Funktion eingeben ": edit, then the user formula with one step per picture.
void EnterFormulaCommand();
// "  Selbst progr. Funktion": the user formula as it stands.
void SelectUserFormula();

// The formula text as 30 cells of code page 437, from UTF-8 (a loaded configuration).
void SetFormulaText(std::string_view utf8);
// The formula text as UTF-8, trailing blanks kept (for saving).
std::string FormulaTextUtf8();

// Program-image values (tests).
void InitFormulaEntry();

}  // namespace app
