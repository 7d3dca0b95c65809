// The F1 help box and its table of lines.
#include "app/help_box.h"

#include <algorithm>

#include "app/menu_texts.h"
#include "app/menu_tree.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/texts.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "platform/text.h"
#include "ui/mouse.h"

namespace app {

namespace {

// Shows a help box that fits the place where F1 was pressed and holds the program there until it
// is closed. ShowHelpBox turns the place into a bit, picks and completes the matching rows, and
// then opens the box, waits and closes it, in that order. The opening, waiting and closing steps
// know nothing of the rows, so the formula form uses them with its own lines. They share the mouse
// pointer and the drawing settings with the caller and hand both back as they found them.
constexpr std::uint8_t MainAndZoom = HelpMain | HelpZoom;

// The first member is a set of place bits: a MainAndZoom row shows on the main screen and in the
// zoom view. Rows appear in table order, so a place's section reads from top to bottom as it
// stands here. {T1} to {T7} and {END} are filled from the menus when the lines are built, so a
// renamed menu needs no change in these texts.
constexpr THelpRow Rows[] = {
    {HelpEverywhere, {"ORVANTE  -  Hilfe (F1)", "ORVANTE  -  Help (F1)", "ORVANTE  -  Aide (F1)"}},
    {HelpEverywhere, {"", "", ""}},
    // ---- the main screen and the zoom view
    {MainAndZoom,
     {"+              ein Bild weiter (so viele Rechenschritte wie eingestellt)",
      "+              next picture (the number of steps set)",
      "+              image suivante (le nombre de pas choisi)"}},
    {MainAndZoom,
     {"-              ein Bild zurück in der Zeit", "-              one picture back in time",
      "-              une image en arrière dans le temps"}},
    {HelpMain,
     {"Esc            Zeiger in die Menüleiste", "Esc            pointer into the menu bar",
      "Esc            pointeur dans la barre de menus"}},
    {HelpZoom,
     {"Esc            Zoom-Ansicht verlassen", "Esc            leave the zoom view",
      "Esc            quitter la vue agrandie"}},
    {HelpZoom,
     {"               (jedes Bild zeigt nur den vergrößerten Ausschnitt)",
      "               (each picture shows only the magnified stretch)",
      "               (chaque image ne montre que la partie agrandie)"}},
    {MainAndZoom,
     {"Pfeiltasten    Mauszeiger bewegen", "arrow keys     move the pointer",
      "flèches        déplacer le pointeur"}},
    {MainAndZoom,
     {"Zeiger oben    Menüleiste: Titel mit linker Taste oder Return",
      "pointer at top menu bar: a title with the left button or Return",
      "pointeur haut  barre de menus: titre avec bouton gauche ou Entrée"}},
    {MainAndZoom,
     {"im Menü        Pfeiltasten, Return oder Klick wählt, Esc schließt",
      "in a menu      arrow keys, Return or a click chooses, Esc closes",
      "dans un menu   flèches, Entrée ou clic choisit, Esc ferme"}},
    {MainAndZoom, {"", "", ""}},
    {MainAndZoom,
     {"{T1}: Neu, Startwerte zurücksetzen, Laden, Speichern, Ende",
      "{T1}: new, reset start values, load, save, end",
      "{T1}: nouveau, remettre valeurs, charger, enregistrer, fin"}},
    {MainAndZoom,
     {"{T2}: Kettenlänge, Kreise oder Linie, Zoomen, Farben",
      "{T2}: chain length, circles or line, zoom, colours",
      "{T2}: longueur de chaîne, cercles ou ligne, zoom, couleurs"}},
    {MainAndZoom,
     {"{T3}: Kopplung (Geschwindigkeit), Materialabweichung",
      "{T3}: coupling (speed), change of material",
      "{T3}: couplage (vitesse), changement de matériau"}},
    {MainAndZoom,
     {"{T4}: Glocke mit der Maus setzen, Puls von links oder rechts",
      "{T4}: place a bell with the mouse, pulse from the left or right",
      "{T4}: placer une cloche avec la souris, impulsion gauche ou droite"}},
    {MainAndZoom,
     {"{T5}: Randbedingung links, rechts oder beide", "{T5}: boundary condition left, right or both",
      "{T5}: condition au bord gauche, droit ou les deux"}},
    {MainAndZoom,
     {"{T6}: Kette mit der Maus greifen und auslenken",
      "{T6}: grip the chain with the mouse and pull it",
      "{T6}: saisir la chaîne avec la souris et la tirer"}},
    {MainAndZoom,
     {"{T7}: Nonstop-Lauf, Schritte, Wellen/Wärme/Formel, Drucken",
      "{T7}: nonstop run, steps, waves/heat/formula, print",
      "{T7}: marche continue, pas, ondes/chaleur/formule, impression"}},
    {MainAndZoom,
     {"Formel: Pos1/Ende an Anfang/Ende, Strg+Y löscht die Zeile, Esc alter Text",
      "Formula: Home/End to its start/end, Ctrl+Y clears the line, Esc old text",
      "Formule: Début/Fin au début/à la fin, Ctrl+Y efface, Esc annule"}},
    {MainAndZoom, {"", "", ""}},
    {MainAndZoom,
     {"Programm beenden: {T1} - {END}", "Quit the program: {T1} - {END}",
      "Quitter le programme: {T1} - {END}"}},
    // ---- experiment mode
    {HelpExperiment,
     {"Maus bewegen       die Klammer zieht die Kette mit",
      "move the mouse     the clamp pulls the chain along",
      "bouger la souris   la pince entraîne la chaîne"}},
    {HelpExperiment,
     {"Pfeiltasten        Klammer schrittweise bewegen",
      "arrow keys         move the clamp step by step",
      "flèches            déplacer la pince pas à pas"}},
    {HelpExperiment,
     {"rechte Maustaste   Klammer offen, solange gedrückt",
      "right button       the clamp lets go while it is held",
      "bouton droit       la pince lâche tant qu'il est appuyé"}},
    {HelpExperiment,
     {"linke Maustaste    Experiment beenden", "left button        end experiment mode",
      "bouton gauche      fin du mode expérience"}},
    {HelpExperiment,
     {"Esc, Zeiger oben   Experiment beenden", "Esc, pointer up    end experiment mode",
      "Esc, pointeur haut fin du mode expérience"}},
    // ---- a nonstop run
    {HelpNonstop,
     {"Die Kette läuft ohne Pause weiter.", "The chain runs on without a pause.",
      "La chaîne avance sans pause."}},
    {HelpNonstop,
     {"Taste, Mausklick oder Zeiger oben: Lauf anhalten",
      "a key, a click or the pointer at the top: stop the run",
      "une touche, un clic ou le pointeur en haut: arrêter"}},
    // ---- the lesson tools, in every place
    {HelpEverywhere, {"", "", ""}},
    {HelpEverywhere,
     {"F2             Infostreifen ein/aus (Modus, Ränder, Zeit, Energie)",
      "F2             info strip on/off (mode, ends, time, energy)",
      "F2             bande d'information oui/non (mode, bords, temps, énergie)"}},
    {HelpEverywhere,
     {"F3             Bezugslinie in Zeigerhöhe; Umschalt+F3: weg",
      "F3             reference line at the pointer's row; Shift+F3: remove",
      "F3             ligne de repère à la hauteur du pointeur; Maj+F3: enlever"}},
    {HelpEverywhere,
     {"F4, Umsch.+F4  Punktschreiber: Glied anklicken, nochmal: verschieben; weg",
      "F4, Shift+F4   point recorder: click a link, again: move it; remove",
      "F4, Maj+F4     enregistreur: cliquer un maillon, encore: déplacer; enlever"}},
    {HelpEverywhere,
     {"F5, F6         Dämpfung keine/schwach/mittel/stark; Tempo 60/20/6/2 Bilder/s",
      "F5, F6         damping none/weak/medium/strong; speed 60/20/6/2 pictures/s",
      "F5, F6         amortissement nul/faible/moyen/fort; vitesse 60/20/6/2 images/s"}},
    {HelpEverywhere,
     {"F7, F8         Moden, Vergleichsbild; Umschalt+F7/F8: weg",
      "F7, F8         modes, comparison picture; Shift+F7/F8: remove",
      "F7, F8         modes, image de comparaison; Maj+F7/F8: enlever"}},
    {HelpEverywhere,
     {"F12            Bild als ORV0001.png; Umschalt+F12: Film .gif an/aus",
      "F12            screen as ORV0001.png; Shift+F12: film .gif on/off",
      "F12            écran en ORV0001.png; Maj+F12: film .gif oui/non"}},
    // ---- how the box closes
    {HelpEverywhere, {"", "", ""}},
    {HelpEverywhere,
     {"Hilfe schließen: beliebige Taste oder Mausklick", "Close the help: any key or a click",
      "Fermer l'aide: une touche ou un clic"}},
};

// Cuts the blanks at both ends, because menu names can be padded for display. For "  Ende " a is 2
// and b is 5, so four characters from index 2 remain.
std::string Trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  // An empty or wholly blank text has no first character to keep. Without this return, substr
  // would be called with npos and throw.
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The placeholders in the names the menus show.
std::string WithMenuNames(std::string_view text) {
  std::string out;
  // The loop head has no step, because each branch moves i on by what it has used up: 4, 5 or 1.
  for (std::size_t i = 0; i < text.size();) {
    // The length is tested before text[i + 3] is read, so a "{T" at the very end of a text is not
    // read past. It is then copied as plain text.
    if (text.substr(i, 2) == "{T" && i + 4 <= text.size() && text[i + 3] == '}') {
      const int t = text[i + 2] - '0';
      // The digit is used directly as the index, so {T3} gives MenuBar.Items[3]. A digit outside
      // 1..7 adds nothing, yet its four characters are still skipped.
      if (t >= 1 && t <= 7) out += Trimmed(MenuBar.Items[static_cast<std::size_t>(t)]);
      i += 4;
    } else if (text.substr(i, 5) == "{END}") {
      // The entry is taken by its fixed index, so this number must follow when entries are added
      // to or moved in the file menu.
      out += Trimmed(FileMenu.Items[9]);
      i += 5;
    } else {
      // Copies byte by byte. This keeps UTF-8 letters whole, since "{" never occurs inside a
      // multi-byte character.
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

// The span points at the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const THelpRow> HelpRows() { return Rows; }

// Gives exactly one place bit. KeyPlace counts the zoom view as part of the main screen, so for
// MainScreen the switch is left and display::Zoomed decides.
std::uint8_t HelpPlaceOf(KeyPlace place) {
  switch (place) {
    case KeyPlace::Experiment: return HelpExperiment;
    case KeyPlace::Nonstop: return HelpNonstop;
    case KeyPlace::MainScreen: break;
  }
  return display::Zoomed != 0 ? HelpZoom : HelpMain;
}

// The language chooses the row text alone. Menu names are read from the menus as they stand at the
// call, so the lines have to be built anew after the menus change.
std::vector<std::string> HelpLines(std::uint8_t place, int language) {
  const std::size_t lang = display::language::Index(language);
  std::vector<std::string> lines;
  for (const THelpRow& row : Rows) {
    // A row belongs to the box when it shares at least one bit with the place; HelpEverywhere rows
    // are meant to match each of them.
    if ((row.Places & place) != 0) lines.push_back(WithMenuNames(row.Text[lang]));
  }
  return lines;
}

// Sizes the box from its longest line and its number of lines, then centres it. An empty list
// gives a box of margins alone. OpenHelpBox relies on the same margin and line height when it
// places the text.
THelpBoxRect HelpBoxRect(const std::vector<std::string>& lines) {
  int longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, platform::TextLength(l));
  // Eight pixels a character holds for the default font at size 1, which OpenHelpBox sets before
  // it writes.
  const int w = 8 * longest + 2 * HelpMargin;
  const int h = HelpLineHeight * static_cast<int>(lines.size()) + 2 * HelpMargin - 2;
  const int x1 = (display::MaxX + 1 - w) / 2;
  // With MaxY 479 the area has 444 rows; a box 400 high starts at 18 + 22 = 40 and ends at 439,
  // leaving 22 rows free above and below.
  const int y1 = 18 + (display::MaxY - 36 + 1 - h) / 2;   // the simulation area, y 18 .. MaxY - 18
  // The corners are inclusive, hence the minus 1.
  return {x1, y1, x1 + w - 1, y1 + h - 1};
}

// Draws the box and returns at once, without waiting. The caller keeps the returned box and must
// hand it to CloseHelpBox, since the popup in it is what gets closed.
THelpBox OpenHelpBox(const std::vector<std::string>& lines) {
  THelpBox box;
  box.Rect = HelpBoxRect(lines);
  const THelpBoxRect& r = box.Rect;
  // Noted before HideMouse, so that the pointer comes back at the end just when it was there at
  // the start.
  const bool pointerShown = ui::MouseShown != 0;

  ui::HideMouse();
  box.Popup.Open(r.X1, r.Y1, r.X2, r.Y2);
  // The rectangle is in screen coordinates, while drawing counts from the viewport's corner; a
  // smaller viewport left by the caller would shift the box.
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  // Bars draw the frame too: they do not depend on the write mode the caller left set.
  const display::TColorScheme& c = display::ColorScheme;
  platform::SetFillStyle(platform::SolidFill, c.MenuFrameColor);
  platform::Bar(r.X1, r.Y1, r.X2, r.Y2);
  platform::SetFillStyle(platform::SolidFill, c.MenuFillColor);
  // Covers all but a two-pixel rim of the first bar, and that rim is the frame.
  platform::Bar(r.X1 + 2, r.Y1 + 2, r.X2 - 2, r.Y2 - 2);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  // Makes the point given to OutTextXY the upper left corner of the line, as the margins assume.
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  platform::SetColor(c.ItemTextColor);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    platform::OutTextXY(r.X1 + HelpMargin, r.Y1 + HelpMargin + HelpLineHeight * static_cast<int>(i),
                        lines[i]);
    // Each line is also passed to Say, in the order shown and with the empty ones included.
    platform::Say(platform::Said::Help, lines[i]);
  }
  box.Popup.PutSettingsBack();   // the caller's drawing goes on while the box is open
  if (pointerShown) ui::ShowMouse();   // a pointer hidden by the caller (a nonstop run) stays hidden
  return box;
}

namespace {

// A key read while the help is open: F12 copies the screen as shown, the help included, and the
// help stays; every other key closes it.
bool KeyClosesHelp(KeyPlace place) {
  // An extended key arrives as two reads, the marker and then the scan code. Both must be taken
  // here, or the scan code would later be read as a key of its own. A key that closes the help is
  // used up by that and does nothing else.
  if (platform::ReadKey() != platform::key::Extended) return true;
  const auto scan = static_cast<std::uint8_t>(platform::ReadKey());
  if (scan != platform::scan::F12) return true;
  // F12 goes through the common key table, so it acts as it does outside the help. The result is
  // ignored, because the help stays open either way. No other key is passed on, so F1 cannot open
  // a second box over this one.
  HandleExtraKey(scan, place);
  return false;
}

}  // namespace

void WaitHelpClosed(KeyPlace place) {
  // A button still held from before the box opened would otherwise count as a click and close the
  // help at once.
  ui::WaitButtonsReleased();
  for (;;) {
    // KeyPressed is asked first, because ReadKey would wait for a key and the mouse would go
    // unnoticed meanwhile.
    if (platform::KeyPressed() && KeyClosesHelp(place)) break;
    ui::PollMouse();
    if (ui::MouseButtonDown()) break;
    // Keeps the picture on the screen up to date while the loop waits.
    platform::PresentIfDue();
  }
  // Lets the closing key or click die away, so that the caller does not take it as input of its
  // own.
  ui::WaitInputIdle();
}

// A box that is already closed is left alone, so a second call does no harm. The pointer is off
// while the popup closes and returns if it was shown just before, whatever its state was at
// opening.
void CloseHelpBox(THelpBox& box) {
  if (!box.Popup.IsOpen()) return;
  const bool pointerShown = ui::MouseShown != 0;
  ui::HideMouse();
  box.Popup.Close();
  if (pointerShown) ui::ShowMouse();
}

// Serves as the F1 handler in the key table. It returns true in every place, so the caller never
// goes on to treat F1 as its own key.
bool ShowHelpBox(KeyPlace place) {
  THelpBox box = OpenHelpBox(HelpLines(HelpPlaceOf(place), display::Language));
  WaitHelpClosed(place);
  CloseHelpBox(box);
  return true;
}

// Appends the F1 hint to two status line messages. It changes the strings in place, so a second
// call would append the hint again where room remains; the messages must be set afresh before each
// call.
void AddHelpHints() {
  if (MenuLanguage == display::language::German) return;
  // Menu language and message language are separate settings, so German messages can still occur
  // here and need their own hint.
  static constexpr std::string_view Hint[3] = {"   F1: Hilfe", "   F1: HELP", "   F1: AIDE"};
  const std::size_t lang = display::language::Index(display::Language);
  // Only where the text is there and the status line (79 characters) has room.
  for (std::string* s : {&display::MsgContinue, &display::MsgStopHint}) {
    // "   F1: HELP" has 11 characters, so a message of 68 still gets it (79 in all) and one of 69
    // stays as it is. An empty message stays empty.
    if (!s->empty() && platform::TextLength(*s) + platform::TextLength(Hint[lang]) <= 79) {
      *s += Hint[lang];
    }
  }
}

}  // namespace app
