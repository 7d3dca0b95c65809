// The menu tree. Pull-downs are placed relative to the left edges of the bar's titles, so the
// bar is built first.
#include "app/menu_tree.h"

#include "app/menu_texts.h"
#include "app/run_control.h"
#include "display/color_scheme.h"

namespace app {

ui::TMenuBar MenuBar;
ui::TPullDown FileMenu;
ui::TPullDown LoadList;
ui::TPullDown EndMenu;
ui::TPullDown PictureMenu;
ui::TPullDown MaterialMenu;
ui::TPullDown StartMenu;
ui::TPullDown SideMenu;
ui::TPullDown BoundaryMenu;
ui::TPullDown RunMenu;
ui::TPullDown StepsMenu;
ui::TPullDown OutputMenu;

std::string StepsCaption;

int StepsMenuEntry(int steps) {
  for (std::size_t k = 0; k < StepChoices.size(); ++k) {
    if (StepChoices[k] == steps) return static_cast<int>(k) + 1;
  }
  return 0;
}

namespace {

constexpr const char* ListRowHelp = " Auswählen   -   Laden mit Return oder linker Maustaste. ";
constexpr const char* BoundaryHelp = "Festlegen   der   Randbedingungen.";
constexpr const char* StepsHelp = "Anzahl der Zeitschritte bis zur nächsten Grafik.";

// The entries in the menu language (German unchanged).
std::array<ui::TMenuEntry, ui::MaxMenuItems> Translated(
    std::initializer_list<ui::TMenuEntry> entries) {
  std::array<ui::TMenuEntry, ui::MaxMenuItems> out{};
  std::size_t i = 0;
  for (const ui::TMenuEntry& e : entries) {
    if (i == out.size()) break;
    out[i++] = {MenuText(e.Text), MenuText(e.Help)};
  }
  return out;
}

// Every record takes the same five colours of the scheme.
ui::TMenuColors SchemeMenuColors() {
  const display::TColorScheme& c = display::ColorScheme;
  return {.Highlight = c.HighlightColor,
          .ItemText = c.ItemTextColor,
          .Text = c.TextColor,
          .Frame = c.MenuFrameColor,
          .Fill = c.MenuFillColor};
}

void PullDown(ui::TPullDown& menu, int x, int y, std::initializer_list<ui::TMenuEntry> entries) {
  const auto texts = Translated(entries);
  ui::InitPullDown(menu, x, y, SchemeMenuColors(),
                   std::span<const ui::TMenuEntry>(texts.data(), entries.size()));
}

// Left edge of title i of the bar, as the bar computed it.
int Title(int i) { return MenuBar.Left[static_cast<std::size_t>(i)]; }

}  // namespace

void BuildMenuTree() {
  const auto bar = Translated(
      {{" Datei ", " D a t e n v e r w a l t u n g "},
       {"  Bild  ", " Betrachtungsausschnitt  und  Blickrichtung  einstellen "},
       {"  Material ",
        " Eigenschaften  des  Mediums  einstellen  ( z.B. Ausbreitungsgeschw. )"},
       {"  Startwerte ", " Einstellen  der  Ausgangssituation. "},
       {"  Ränder ", " Verschiedene  Randbedingungen  können  gewählt  werden. "},
       {"  Experimente ", " Beliebige Stellen lassen sich mit der Maus auslenken."},
       {"  Rechenservice",
        " Einstellen  von  Berechnungsweise  und  Zahl der Rechenschritte. "},
       {" ", ""}});
  ui::InitMenuBar(MenuBar, 1, 1, SchemeMenuColors(), std::span<const ui::TMenuEntry>(bar.data(), 8));

  PullDown(FileMenu, Title(1) + 2, 18,
           {{"         N E U   ",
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
            {"      E  N  D  E  ", " B E E N D E T   D A S   P R O G R A M M "}});

  PullDown(LoadList, 100, 70,
           {{"^^^  LADEN  ^^^  ", ""},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {"              ", ListRowHelp},
            {" vvv         vvv ", "   "}});

  PullDown(EndMenu, Title(1) + 10, 58,
           {{"    Zurück  ", " Zurück  ins  Programm. "},
            {"Programm beenden ", " B E E N D E T   D A S   P R O G R A M M  "}});

  PullDown(PictureMenu, Title(2) - 10, 18,
           {{"Kettenlänge  128", "128  Kettenglieder  "},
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
             " Schaltet auf Monochrom- bzw. Farb-Darstellung  ( z.B. für eine Hard-Copy )"}});

  PullDown(MaterialMenu, Title(3) - 25, 18,
           {{" ", ""},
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
            {"keine Materialabweichung ", " Keine  Materialunterschiede."}});

  PullDown(StartMenu, Title(4) + 10, 47,
           {{"  'Glocke' ",
             "Die momentane Auslenkung läßt sich an verschiedenen Stellen verändern."},
            {"Puls von links", " Eine Störung breitet sich vom linken Rand aus."},
            {"Puls von rechts", " Eine Störung breitet sich vom rechten Rand aus."}});

  PullDown(SideMenu, Title(5) - 10, 18,
           {{"  Rand links ", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
            {"   rechts", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
            {" ------------  ", "                  "},
            {"   beide  ", " Randbedingungen  für  alle  Seiten  einheitlich  festlegen."}});

  PullDown(BoundaryMenu, Title(6), 47,
           {{" unendlich (fast)", BoundaryHelp},
            {"      offen  ", BoundaryHelp},
            {"     fest auf 0  ", BoundaryHelp},
            {"     fest auf W1  ", BoundaryHelp},
            {"     fest auf 2*W1 ", BoundaryHelp},
            {"periodisch (T groß)", BoundaryHelp},
            {"periodisch  ", BoundaryHelp},
            {"periodisch (T klein)", BoundaryHelp}});

  PullDown(RunMenu, Title(7) - 110, 18,
           {{"ein Bild weiter (\"+\"-Taste)",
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
            {"     Werte ausdrucken ", ""}});

  StepsCaption = MenuText("Zahl d. Rechenschritte");

  PullDown(StepsMenu, Title(6) + 10, 47,
           {{"     1  Zeitschritt   ", StepsHelp},
            {"     2  Zeitschritte  ", StepsHelp},
            {"     5  Zeitschritte ", StepsHelp},
            {"    10  Zeitschritte ", StepsHelp},
            {"    15  Zeitschritte ", StepsHelp},
            {"    20  Zeitschritte ", StepsHelp},
            {"    30  Zeitschritte", StepsHelp},
            {"    50  Zeitschritte ", StepsHelp},
            {"    75  Zeitschritte ", StepsHelp},
            {"   100  Zeitschritte ", StepsHelp}});
  const int tick = StepsMenuEntry(StepsPerPicture);
  StepsMenu.Marks[1] = static_cast<std::uint8_t>(tick);
  StepsMenu.Selected = static_cast<std::int16_t>(tick);

  PullDown(OutputMenu, Title(7) - 25, 158,
           {{"  Datei   ", " Werte  in  eine  ASCII-Datei  ausgeben."},
            {" Drucker  ", " Werte  auf  dem  Drucker  ausgeben."}});
}

}  // namespace app
