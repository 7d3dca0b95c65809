// The help of the formula form (F1 inside "Eigene Funktion eingeben"): the variables, the
// operators and functions, examples, what becomes of errors, and the form's keys, in the
// message language.
#pragma once

#include <string>
#include <vector>

namespace app {

// The lines of the help in a message language (outside 0..2: German).
std::vector<std::string> FormulaHelpLines(int language);

// Shows the help over the form until a key or a click, then puts the screen back as it was.
void ShowFormulaHelp();

}  // namespace app
