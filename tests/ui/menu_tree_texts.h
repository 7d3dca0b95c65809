// The real menu bar and a few pull-downs of the program, as the menu tree builds them.
#pragma once

#include <array>

#include "ui/menu.h"

namespace uitest {

inline const std::array<ui::TMenuEntry, 10> BarEntries = {{
    {" Datei ", " D a t e n v e r w a l t u n g "},
    {"  Bild  ", " Betrachtungsausschnitt  und  Blickrichtung  einstellen "},
    {"  Material ", " Eigenschaften  des  Mediums  einstellen  ( z.B. Ausbreitungsgeschw. )"},
    {"  Startwerte ", " Einstellen  der  Ausgangssituation. "},
    {"  Ränder ", " Verschiedene  Randbedingungen  können  gewählt  werden. "},
    {"  Experimente ", " Beliebige Stellen lassen sich mit der Maus auslenken."},
    {"  Rechenservice", " Einstellen  von  Berechnungsweise  und  Zahl der Rechenschritte. "},
    {" ", ""},
    {"", ""},
    {"", ""},
}};

inline const std::array<ui::TMenuEntry, 10> FileEntries = {{
    {"         N E U   ", " Die Startwerte und Randbedingungen werden alle auf 0 zurückgesetzt."},
    {" Startwerte zurücksetzen", " Die   Start-   und   Randwerte   werden   zurückgesetzt."},
    {"-------------------------- ", ""},
    {"  Konfiguration laden ", " Werte  und  Randbedingungen  einer  gespeicherten  Konfiguration  laden."},
    {"Konfiguration speichern   I", " Die  momentanen  Werte  und  Randbedingungen  werden  gespeichert."},
    {"Konfiguration speichern  II", " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Experimentiermodus!"},
    {"Konfiguration speichern III", " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Nonstop-Modus!"},
    {"-------------------------- ", ""},
    {"      E  N  D  E  ", " B E E N D E T   D A S   P R O G R A M M "},
    {"", ""},
}};

inline const std::array<ui::TMenuEntry, 10> MaterialEntries = {{
    {" ", ""},
    {"   Kopplung   klein ", " =>  rel. kleinere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {"   Kopplung   mittel ", " =>    mittlere    Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {"   Kopplung   groß ", " =>   größere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
    {" ", ""},
    {"------------------------ ", ""},
    {" Materialabweichung  I", " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
    {" Materialabweichung  II", " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
    {"keine Materialabweichung ", " Keine  Materialunterschiede."},
    {"", ""},
}};

inline const std::array<ui::TMenuEntry, 10> LoadListEntries = {{
    {"^^^  LADEN  ^^^  ", ""},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {"              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
    {" vvv         vvv ", "   "},
}};

// The colour scheme's five menu colours as the colour display passes them.
constexpr int HighlightColor = 14, ItemTextColor = 15, HelpTextColor = 14, FrameColor = 15,
              FillColor = 1;

inline void BuildBar(ui::TMenuBar& bar) {
  ui::InitMenuBar(bar, 0, 0, HighlightColor, ItemTextColor, HelpTextColor, FrameColor, FillColor,
                  BarEntries);
}
inline void BuildPullDown(ui::TPullDown& menu, int x, int y,
                          const std::array<ui::TMenuEntry, 10>& entries) {
  ui::InitPullDown(menu, x, y, HighlightColor, ItemTextColor, HelpTextColor, FrameColor,
                   FillColor, entries);
}

}  // namespace uitest
