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

inline const std::array<ui::TMenuEntry, 10> EndEntries = {{
    {"    Zurück  ", " Zurück  ins  Programm. "},
    {"Programm beenden ", " B E E N D E T   D A S   P R O G R A M M  "},
}};

inline const std::array<ui::TMenuEntry, 10> PictureEntries = {{
    {"Kettenlänge  128", "128  Kettenglieder  "},
    {"              80", " 80  Kettenglieder  "},
    {"              64", " 64  Kettenglieder "},
    {"---------------------", " "},
    {"      Kreise  ", "Die lineare Kette wird durch Kreise dargestellt - Grafikaufbau langsam."},
    {"      Linie   ", "Die lineare Kette wird als durchgezogene Linie dargestellt (schnelle Grafik)"},
    {"---------------------", " "},
    {"    Z O O M E N ", "Ein  wählbarer  Ausschnitt  wird  vergrößert  gezeigt. "},
    {" Farben invertieren ", " Die Farben werden invertiert. "},
    {"    Mono / Color ", " Schaltet auf Monochrom- bzw. Farb-Darstellung  ( z.B. für eine Hard-Copy )"},
}};

inline const std::array<ui::TMenuEntry, 10> StartEntries = {{
    {"  'Glocke' ", "Die momentane Auslenkung läßt sich an verschiedenen Stellen verändern."},
    {"Puls von links", " Eine Störung breitet sich vom linken Rand aus."},
    {"Puls von rechts", " Eine Störung breitet sich vom rechten Rand aus."},
}};

inline const std::array<ui::TMenuEntry, 10> SideEntries = {{
    {"  Rand links ", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
    {"   rechts", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
    {" ------------  ", "                  "},
    {"   beide  ", " Randbedingungen  für  alle  Seiten  einheitlich  festlegen."},
}};

inline const std::array<ui::TMenuEntry, 10> BoundaryEntries = {{
    {" unendlich (fast)", "Festlegen   der   Randbedingungen."},
    {"      offen  ", "Festlegen   der   Randbedingungen."},
    {"     fest auf 0  ", "Festlegen   der   Randbedingungen."},
    {"     fest auf W1  ", "Festlegen   der   Randbedingungen."},
    {"     fest auf 2*W1 ", "Festlegen   der   Randbedingungen."},
    {"periodisch (T groß)", "Festlegen   der   Randbedingungen."},
    {"periodisch  ", "Festlegen   der   Randbedingungen."},
    {"periodisch (T klein)", "Festlegen   der   Randbedingungen."},
}};

inline const std::array<ui::TMenuEntry, 10> RunEntries = {{
    {"ein Bild weiter (\"+\"-Taste)", "Das nächste Bild ( nach vorgeg. Zahl von Rechenschritten ) wird gezeigt "},
    {"      Nonstop - Lauf ", "Berechnung  und  Anzeige  erfolgen  ohne  Zeitverzug. "},
    {"Rechenschritte zum Folgebild", "Sie  bestimmen  die  Zahl  der  Berechnungsschritte  zwischen  den  Grafiken"},
    {"--------------------------- ", ""},
    {"         Wellen ", "Berechnungen  erfolgen  nach  der  Wellengleichung"},
    {"    Wärme / Diffusion ", "Berechnungen  erfolgen  nach  der  Wärmeleitungs- / Diffusionsgleichung"},
    {"  Selbst progr. Funktion", "Hier können Sie eine selbst progr. Funktion anwählen ( siehe Anleitung ! )"},
    {"  Eigene Funktion eingeben ", "Sie können eine Funktion für die Berechnung der einzelnen Punkte eingeben."},
    {"--------------------------- ", ""},
    {"     Werte ausdrucken ", ""},
}};

inline const std::array<ui::TMenuEntry, 10> StepsEntries = {{
    {"     1  Zeitschritt   ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"     2  Zeitschritte  ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"     5  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    10  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    15  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    20  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    30  Zeitschritte", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    50  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"    75  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
    {"   100  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
}};

inline const std::array<ui::TMenuEntry, 10> OutputEntries = {{
    {"  Datei   ", " Werte  in  eine  ASCII-Datei  ausgeben."},
    {" Drucker  ", " Werte  auf  dem  Drucker  ausgeben."},
}};

// The colour scheme's five menu colours as the colour display passes them.
constexpr int HighlightColor = 14, ItemTextColor = 15, HelpTextColor = 14, FrameColor = 15,
              FillColor = 1;
constexpr ui::TMenuColors SchemeColors{.Highlight = HighlightColor,
                                       .ItemText = ItemTextColor,
                                       .Text = HelpTextColor,
                                       .Frame = FrameColor,
                                       .Fill = FillColor};

inline void BuildBar(ui::TMenuBar& bar) { ui::InitMenuBar(bar, 0, 0, SchemeColors, BarEntries); }
inline void BuildPullDown(ui::TPullDown& menu, int x, int y,
                          const std::array<ui::TMenuEntry, 10>& entries) {
  ui::InitPullDown(menu, x, y, SchemeColors, entries);
}

}  // namespace uitest
