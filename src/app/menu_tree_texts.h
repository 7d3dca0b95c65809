// The German texts of the menu tree, entry by entry (entry text, help line): the one place they
// stand. The menu tree builds its records from them, translated when a menu language is chosen
// (app/menu_texts.cpp keys its translations by them), and the toolkit's tests draw the
// program's real menus from them.
#pragma once

#include <string_view>

#include "ui/menu.h"

namespace app {

// Holds the German wording of the bar and the pull-downs as constant arrays of entry text and help
// line. BuildMenuTree runs each array through MenuText and passes the result to the toolkit, so
// every text here is at once the German display and the lookup key. The position of a row is its
// meaning: row k becomes entry number k, counted from 1, and the enums in menu_tree.h name these
// numbers. Moving, adding or removing a row therefore needs the same change in the enum, and
// rewording one needs the same change in the translation table.
inline constexpr std::string_view ListRowHelp =
    " Auswählen   -   Laden mit Return oder linker Maustaste. ";
// Shared by all eight boundary rows, so one row in the translation table covers them.
inline constexpr std::string_view BoundaryHelp = "Festlegen   der   Randbedingungen.";
inline constexpr std::string_view StepsHelp = "Anzahl der Zeitschritte bis zur nächsten Grafik.";
// Not a menu entry: BuildMenuTree translates it on its own and keeps it in StepsCaption, for the
// box above the steps menu.
inline constexpr std::string_view StepsCaptionText = "Zahl d. Rechenschritte";

// The menu bar's titles; the last, a blank, sits at the right end.
inline constexpr ui::TMenuEntry BarTexts[] = {
    {" Datei ", " D a t e n v e r w a l t u n g "},
    {"  Bild  ", " Betrachtungsausschnitt  und  Blickrichtung  einstellen "},
    {"  Material ",
     " Eigenschaften  des  Mediums  einstellen  ( z.B. Ausbreitungsgeschw. )"},
    {"  Startwerte ", " Einstellen  der  Ausgangssituation. "},
    {"  Ränder ", " Verschiedene  Randbedingungen  können  gewählt  werden. "},
    {"  Experimente ", " Beliebige Stellen lassen sich mit der Maus auslenken."},
    {"  Rechenservice",
     " Einstellen  von  Berechnungsweise  und  Zahl der Rechenschritte. "},
    {" ", ""},
};

// Separators are ordinary rows and take a number. They stand at 3 and 8 here, which is why
// FileLoad is 4 and FileEnd is 9.
inline constexpr ui::TMenuEntry FileTexts[] = {
    {"         N E U   ",
     " Die Startwerte und Randbedingungen werden alle auf 0 zurückgesetzt."},
    {" Startwerte zurücksetzen", " Die   Start-   und   Randwerte   werden   zurückgesetzt."},
    {"-------------------------- ", ""},
    {"  Konfiguration laden ",
     " Werte  und  Randbedingungen  einer  gespeicherten  Konfiguration  laden."},
    {"Konfiguration speichern   I",
     " Die  momentanen  Werte  und  Randbedingungen  werden  gespeichert."},
    {"Konfiguration speichern  II",
     " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Experimentiermodus!"},
    {"Konfiguration speichern III",
     " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Nonstop-Modus!"},
    {"-------------------------- ", ""},
    {"      E  N  D  E  ", " B E E N D E T   D A S   P R O G R A M M "},
};

// The first and last rows are the scroll marks, which leaves rows 2 to 9 for the list between
// them. Only the top mark and ListRowHelp have translations; the blank rows and the bottom mark
// look the same in every language.
inline constexpr ui::TMenuEntry LoadListTexts[] = {
    {"^^^  LADEN  ^^^  ", ""},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {"              ", ListRowHelp},
    {" vvv         vvv ", "   "},
};

// The help line of the second row ends in two blanks, unlike the similar one in FileTexts. Each is
// a key of its own in the translation table.
inline constexpr ui::TMenuEntry EndTexts[] = {
    {"    Zurück  ", " Zurück  ins  Programm. "},
    {"Programm beenden ", " B E E N D E T   D A S   P R O G R A M M  "},
};

// The rows for 80 and 64 are padded so that their digits end under those of 128. They are not
// translated, so each translation of the first row must also end its 128 at the sixteenth
// character.
inline constexpr ui::TMenuEntry PictureTexts[] = {
    {"Kettenlänge  128", "128  Kettenglieder  "},
    {"              80", " 80  Kettenglieder  "},
    {"              64", " 64  Kettenglieder "},
    {"---------------------", " "},
    {"      Kreise  ",
     "Die lineare Kette wird durch Kreise dargestellt - Grafikaufbau langsam."},
    {"      Linie   ",
     "Die lineare Kette wird als durchgezogene Linie dargestellt (schnelle Grafik)"},
    {"---------------------", " "},
    {"    Z O O M E N ", "Ein  wählbarer  Ausschnitt  wird  vergrößert  gezeigt. "},
    {" Farben invertieren ", " Die Farben werden invertiert. "},
    {"    Mono / Color ",
     " Schaltet auf Monochrom- bzw. Farb-Darstellung  ( z.B. für eine Hard-Copy )"},
};

// The blank first row shifts the numbers: the couplings are 2, 3 and 4 and the deviations 7, 8 and
// 9. CouplingMark and DeviationMark return these same numbers for the ticks.
inline constexpr ui::TMenuEntry MaterialTexts[] = {
    {" ", ""},
    {"   Kopplung   klein ",
     " =>  rel. kleinere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {"   Kopplung   mittel ",
     " =>    mittlere    Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {"   Kopplung   groß ",
     " =>   größere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {" ", ""},
    {"------------------------ ", ""},
    {" Materialabweichung  I",
     " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
    {" Materialabweichung  II",
     " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
    {"keine Materialabweichung ", " Keine  Materialunterschiede."},
};

inline constexpr ui::TMenuEntry StartTexts[] = {
    {"  'Glocke' ",
     "Die momentane Auslenkung läßt sich an verschiedenen Stellen verändern."},
    {"Puls von links", " Eine Störung breitet sich vom linken Rand aus."},
    {"Puls von rechts", " Eine Störung breitet sich vom rechten Rand aus."},
};

// The separator holds number 3, so "beide" is 4 and not 3.
inline constexpr ui::TMenuEntry SideTexts[] = {
    {"  Rand links ", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
    {"   rechts", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
    {" ------------  ", "                  "},
    {"   beide  ", " Randbedingungen  für  alle  Seiten  einheitlich  festlegen."},
};

// The entry number is used directly as the boundary kind, so the order must follow the kinds in
// sim::boundary. Exchange two rows and the menu would set a different condition from the one it
// shows.
inline constexpr ui::TMenuEntry BoundaryTexts[] = {
    {" unendlich (fast)", BoundaryHelp},
    {"      offen  ", BoundaryHelp},
    {"     fest auf 0  ", BoundaryHelp},
    {"     fest auf W1  ", BoundaryHelp},
    {"     fest auf 2*W1 ", BoundaryHelp},
    {"periodisch (T groß)", BoundaryHelp},
    {"periodisch  ", BoundaryHelp},
    {"periodisch (T klein)", BoundaryHelp},
};

// Separators take numbers 4 and 9, so the kinds of calculation start at 5 and printing is 10.
inline constexpr ui::TMenuEntry RunTexts[] = {
    {"ein Bild weiter (\"+\"-Taste)",
     "Das nächste Bild ( nach vorgeg. Zahl von Rechenschritten ) wird gezeigt "},
    {"      Nonstop - Lauf ", "Berechnung  und  Anzeige  erfolgen  ohne  Zeitverzug. "},
    {"Rechenschritte zum Folgebild",
     "Sie  bestimmen  die  Zahl  der  Berechnungsschritte  zwischen  den  Grafiken"},
    {"--------------------------- ", ""},
    {"         Wellen ", "Berechnungen  erfolgen  nach  der  Wellengleichung"},
    {"    Wärme / Diffusion ",
     "Berechnungen  erfolgen  nach  der  Wärmeleitungs- / Diffusionsgleichung"},
    {"  Selbst progr. Funktion",
     "Hier können Sie eine selbst progr. Funktion anwählen ( siehe Anleitung ! )"},
    {"  Eigene Funktion eingeben ",
     "Sie können eine Funktion für die Berechnung der einzelnen Punkte eingeben."},
    {"--------------------------- ", ""},
    {"     Werte ausdrucken ", ""},
};

// Runs parallel to StepChoices, which holds the numbers the program works with; nothing in the
// code ties the two together. The fourth row says 10 steps and StepChoices[3] is 10, so
// StepsMenuEntry(10) ticks entry 4. A new step count has to go into both at the same place.
inline constexpr ui::TMenuEntry StepsTexts[] = {
    {"     1  Zeitschritt   ", StepsHelp},
    {"     2  Zeitschritte  ", StepsHelp},
    {"     5  Zeitschritte ", StepsHelp},
    {"    10  Zeitschritte ", StepsHelp},
    {"    15  Zeitschritte ", StepsHelp},
    {"    20  Zeitschritte ", StepsHelp},
    {"    30  Zeitschritte", StepsHelp},
    {"    50  Zeitschritte ", StepsHelp},
    {"    75  Zeitschritte ", StepsHelp},
    {"   100  Zeitschritte ", StepsHelp},
};

inline constexpr ui::TMenuEntry OutputTexts[] = {
    {"  Datei   ", " Werte  in  eine  ASCII-Datei  ausgeben."},
    {" Drucker  ", " Werte  auf  dem  Drucker  ausgeben."},
};

}  // namespace app
