// The formula form's help box.
#include "app/formula_help.h"

#include <array>
#include <string_view>

#include "app/help_box.h"
#include "display/texts.h"

namespace app {

namespace {

using Row = std::array<std::string_view, 3>;   // German, English, French

// Supplies the help text of the formula form and shows it over the form until the user closes it.
// FormulaHelpLines takes one language's column out of the rows, and ShowFormulaHelp hands these
// lines to the same box that the general help uses. The form's loop calls it on F1 and then goes
// on editing at the old cursor column. The blanks inside a text line up its columns, which works
// because the box counts the same width for each character; a changed text must keep them.
constexpr Row Rows[] = {
    {"ORVANTE  -  Hilfe zur Formel (F1)", "ORVANTE  -  Help on the formula (F1)",
     "ORVANTE  -  Aide sur la formule (F1)"},
    {"", "", ""},
    {"Die Formel gibt für jedes Glied den neuen Wert aus dem jetzigen Bild:",
     "The formula gives each link its new value from the present picture:",
     "La formule donne à chaque maillon sa nouvelle valeur:"},
    {"  y   jetzige Auslenkung des Glieds   ya  Auslenkung einen Schritt davor",
     "  y   the link's displacement now     ya  its displacement one step before",
     "  y   déplacement actuel du maillon   ya  déplacement un pas avant"},
    {"  dl  y minus linker Nachbar          dr  rechter Nachbar minus y",
     "  dl  y minus the left neighbour      dr  the right neighbour minus y",
     "  dl  y moins le voisin gauche        dr  le voisin droit moins y"},
    {"  k   Kopplung: klein 0,015, mittel 0,03, groß 0,06",
     "  k   coupling: small 0.015, medium 0.03, large 0.06",
     "  k   couplage: faible 0,015, moyen 0,03, fort 0,06"},
    {"  a   100 000 000 000                 yn  y von Glied 3 beim Start",
     "  a   100 000 000 000                 yn  y of link 3 at the start",
     "  a   100 000 000 000                 yn  y du maillon 3 au départ"},
    {"  Auslenkungen sind ganze Zahlen, W1 = 10 000 000. Andere Namen sind 0.",
     "  Displacements are whole numbers, W1 = 10 000 000. Other names are 0.",
     "  Les déplacements sont entiers, W1 = 10 000 000. Autres noms: 0."},
    {"Rechenzeichen  + - * / ^ (Potenz, Basis > 0) und ( ); 0,5 ist 0.5",
     "operators      + - * / ^ (power, base > 0) and ( ); 0,5 is 0.5",
     "opérations     + - * / ^ (puissance, base > 0) et ( ); 0,5 vaut 0.5"},
    {"Funktionen     ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC, z.B. SQR(dl)",
     "functions      ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC, e.g. SQR(dl)",
     "fonctions      ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC, ex. SQR(dl)"},
    {"", "", ""},
    {"  2*y - ya + k*(dr-dl)            Wellen (die Vorgabe)",
     "  2*y - ya + k*(dr-dl)            waves (the default)",
     "  2*y - ya + k*(dr-dl)            ondes (par défaut)"},
    {"  2*y-ya+k*(dr-dl)-0,01*(y-ya)    Wellen mit Reibung",
     "  2*y-ya+k*(dr-dl)-0.01*(y-ya)    waves with friction",
     "  2*y-ya+k*(dr-dl)-0,01*(y-ya)    ondes avec frottement"},
    {"  2*y-ya+k*(dr-dl)-0,002*y        Kette an Federn (Dispersion)",
     "  2*y-ya+k*(dr-dl)-0.002*y        chain on springs (dispersion)",
     "  2*y-ya+k*(dr-dl)-0,002*y        chaîne sur ressorts (dispersion)"},
    {"  y + k*(dr-dl)                   Wärmeleitung",
     "  y + k*(dr-dl)                   heat flow",
     "  y + k*(dr-dl)                   conduction de chaleur"},
    {"", "", ""},
    {"Ein Tippfehler wird gemeldet, mit der Stelle. Ein Rechenfehler (durch 0,",
     "A typing error is reported with its place. A calculation error (by 0,",
     "Une faute de frappe est signalée avec sa place. Une erreur de calcul"},
    {"LN oder SQRT verboten, EXP zu groß) macht das Glied 0.",
     "LN or SQRT not allowed, EXP too large) makes the link 0.",
     "(par 0, LN ou SQRT interdit, EXP trop grand) met le maillon à 0."},
    {"", "", ""},
    {"Return, F2, F3, F5   Formel prüfen und übernehmen",
     "Return, F2, F3, F5   check the formula and take it",
     "Entrée, F2, F3, F5   vérifier la formule et la prendre"},
    {"Esc                  die alte Formel bleibt",
     "Esc                  keep the old formula",
     "Esc                  garder l'ancienne formule"},
    {"Pfeile, Pos1, Ende   Schreibmarke bewegen",
     "arrows, Home, End    move the cursor",
     "flèches, Début, Fin  déplacer le curseur"},
    {"Rück, Entf, Einfg    löschen, Leerstelle einfügen",
     "Backspace, Del, Ins  delete, insert a blank",
     "Retour, Suppr, Inser effacer, insérer un blanc"},
    {"Strg+Y               Zeile leeren",
     "Ctrl+Y               clear the line",
     "Ctrl+Y               vider la ligne"},
    {"F6 ... F10           d einfügen (im Feld als Delta gezeigt)",
     "F6 ... F10           insert d (shown in the form as a delta)",
     "F6 ... F10           insérer d (montré comme delta)"},
    {"", "", ""},
    {"Hilfe schließen: beliebige Taste oder Mausklick", "Close the help: any key or a click",
     "Fermer l'aide: une touche ou un clic"},
};

}  // namespace

// The lines come in table order, one per row, whatever the language, so a new row needs its text
// in all three columns. The texts are copied into strings because OpenHelpBox takes a vector of
// strings.
std::vector<std::string> FormulaHelpLines(int language) {
  // The range is tested before the cast, since a negative number would turn into a huge index.
  // Language 2 gives column 2; -1 and 3 both give column 0, German.
  const std::size_t l = language >= 0 && language <= 2 ? static_cast<std::size_t>(language) : 0;
  std::vector<std::string> lines;
  // Empty rows are kept: each becomes an empty line, which takes up a full line height in the box
  // and separates the sections.
  for (const Row& row : Rows) lines.emplace_back(row[l]);
  return lines;
}

// Runs the three steps in their fixed order and returns once the help is closed. It changes
// neither the formula nor the cursor column; EnterFormula sets the column itself afterwards.
void ShowFormulaHelp() {
  // The lines are needed just while the box is measured and drawn, so the temporary vector may end
  // with this statement. OpenHelpBox draws at text size 1 and puts the drawing settings back
  // before it returns, because the form goes on at size 2.
  THelpBox box = OpenHelpBox(FormulaHelpLines(display::Language));
  // No place is passed here, so the default argument applies; the place matters for F12, which is
  // handed on while the help stays open.
  WaitHelpClosed();
  // Must get the very box opened above, as it holds the popup that has to be closed.
  CloseHelpBox(box);
}

}  // namespace app
