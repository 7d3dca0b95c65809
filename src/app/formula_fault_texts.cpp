// Texts of the formula check.
#include "app/formula_fault_texts.h"
#include "display/texts.h"

#include <array>
#include <string_view>

namespace app {

namespace {

using formula::FormulaFault;

// Turns the outcome of a formula check into one line of text in the message language. Each row
// pairs a fault with its three wordings, and FormulaFaultMessage searches the rows for the fault,
// then joins a lead, the position, a colon and the wording. The caller puts the finished line into
// a message box.
struct FaultTexts {
  FormulaFault Fault;
  std::array<std::string_view, 3> Text;   // German, English, French
};

// Rows are found by comparing Fault, so their order is free. A new fault needs a row here to get a
// wording.
constexpr FaultTexts Kinds[] = {
    {FormulaFault::Empty, {"keine Formel", "no formula", "formule vide"}},
    {FormulaFault::BadCharacter,
     {"unzulässiges Zeichen", "character not allowed", "caractère interdit"}},
    {FormulaFault::BadNumber, {"ungültige Zahl", "invalid number", "nombre invalide"}},
    {FormulaFault::MissingOperand, {"Operand fehlt", "operand missing", "opérande manquant"}},
    {FormulaFault::MissingOperator,
     {"Operator fehlt", "operator missing", "opérateur manquant"}},
    {FormulaFault::MissingClose,
     {"schließende Klammer fehlt", "closing bracket missing", "parenthèse fermante manquante"}},
    {FormulaFault::UnexpectedClose,
     {"Klammer ) ohne (", "bracket ) without (", "parenthèse ) sans ("}},
    {FormulaFault::FunctionNeedsOpen,
     {"Klammer ( nach Funktion fehlt", "bracket ( after function missing",
      "parenthèse ( manque après fonction"}},
    {FormulaFault::TooDeep, {"zu tief geschachtelt", "nested too deeply", "imbrication trop profonde"}},
    {FormulaFault::BadRange, {"ungültiger Bereich", "invalid range", "plage invalide"}},
};

constexpr std::array<std::string_view, 3> Lead = {"Syntaxfehler bei Zeichen ",
                                                  "Syntax error at character ",
                                                  "Erreur de syntaxe, caractère "};
// French sets a blank before the colon, so the separator is chosen by language too.
constexpr std::array<std::string_view, 3> Colon = {": ", ": ", " : "};

}  // namespace

// With language 1, Position 5 and BadNumber the result is "Syntax error at character 5: invalid
// number".
std::string FormulaFaultMessage(const formula::FormulaCheck& check, int language) {
  const std::size_t l = display::language::Index(language);
  // Stays empty for a fault without a row, such as None; the message then ends after the colon.
  std::string kind;
  for (const FaultTexts& k : Kinds) {
    if (k.Fault == check.Fault) kind = k.Text[l];
  }
  return std::string(Lead[l]) + std::to_string(check.Position) + std::string(Colon[l]) + kind;
}

}  // namespace app
