// The message shown when a typed formula is not well formed, in the message language.
#pragma once

#include <string>

#include "formula/formula_check.h"

namespace app {

// "Syntaxfehler bei Zeichen 20: schließende Klammer fehlt" and its English and French forms;
// German for a language outside 0..2.
std::string FormulaFaultMessage(const formula::FormulaCheck& check, int language);

}  // namespace app
