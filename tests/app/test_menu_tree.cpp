// The menu tree: title positions, pull-down places and sizes, the steps tick, the rebuild.
#include <gtest/gtest.h>

#include "app/menu_tree.h"
#include "app/run_control.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "ui/menu.h"

namespace {

class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    displaytest::StartScreen("vga");
    app::InitRunControl();
    display::SetColorScheme();
    app::BuildMenuTree();
  }
};

TEST_F(MenuTree, TitlesArePackedFromTheLeftAndTheBlankOneSitsAtTheRight) {
  const int left[] = {0, 57, 122, 211, 316, 389, 502, 630};
  const int right[] = {56, 121, 210, 315, 388, 501, 622, 638};
  EXPECT_EQ(app::MenuBar.ItemCount, 8);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(app::MenuBar.Left[i], left[i - 1]);
    EXPECT_EQ(app::MenuBar.Right[i], right[i - 1]);
  }
  EXPECT_EQ(app::MenuBar.Items[8], " ");
  EXPECT_EQ(app::MenuBar.Help[8], "");
}

TEST_F(MenuTree, PullDownsOpenAtTheirTitles) {
  struct Case { const ui::TPullDown* menu; const char* name; int x; int y; int items; };
  const Case cases[] = {
      {&app::FileMenu, "FileMenu", 2, 18, 9},       {&app::LoadList, "LoadList", 100, 70, 10},
      {&app::EndMenu, "EndMenu", 10, 58, 2},        {&app::PictureMenu, "PictureMenu", 47, 18, 10},
      {&app::MaterialMenu, "MaterialMenu", 97, 18, 9}, {&app::StartMenu, "StartMenu", 221, 47, 3},
      {&app::SideMenu, "SideMenu", 306, 18, 4},     {&app::BoundaryMenu, "BoundaryMenu", 389, 47, 8},
      {&app::RunMenu, "RunMenu", 392, 18, 10},      {&app::StepsMenu, "StepsMenu", 399, 47, 10},
      {&app::OutputMenu, "OutputMenu", 477, 158, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.menu->X1, c.x);
    EXPECT_EQ(c.menu->Y1, c.y);
    EXPECT_EQ(c.menu->ItemCount, c.items);
    EXPECT_EQ(c.menu->Y2, c.y + 16 * c.items + 6);
  }
  EXPECT_EQ(app::RunMenu.Items[1], "ein Bild weiter (\"+\"-Taste)");
  EXPECT_EQ(app::SideMenu.Items[3], " ------------  ");
  EXPECT_EQ(app::StepsCaption, "Zahl d. Rechenschritte");
}

TEST_F(MenuTree, TheStepsMenuTicksTheCurrentCount) {
  EXPECT_EQ(app::StepsMenu.Marks[1], 4);
  EXPECT_EQ(app::StepsMenu.Selected, 4);
  app::StepsPerPicture = 100;
  app::BuildMenuTree();
  EXPECT_EQ(app::StepsMenu.Marks[1], 10);
  app::StepsPerPicture = 7;   // from a configuration: not offered
  app::BuildMenuTree();
  EXPECT_EQ(app::StepsMenu.Marks[1], 0);
  EXPECT_EQ(app::StepsMenu.Selected, 0);
}

TEST_F(MenuTree, RebuildingTakesTheNewColoursAndResetsMarks) {
  app::MaterialMenu.Marks[1] = 3;
  app::MaterialMenu.Selected = 4;
  display::InvertColors = 1;
  display::Monochrome = 1;
  display::SetColorScheme();
  app::BuildMenuTree();
  EXPECT_EQ(app::MaterialMenu.Marks[1], 0);
  EXPECT_EQ(app::MaterialMenu.Selected, 0);
  EXPECT_EQ(app::MaterialMenu.X1, 97);
  EXPECT_EQ(app::MaterialMenu.FillColor, display::ColorScheme.MenuFillColor);
  EXPECT_EQ(app::MenuBar.ItemTextColor, display::ColorScheme.ItemTextColor);
  EXPECT_EQ(app::MenuBar.Left[7], 502);
}

// Every entry text and help line of the twelve records, as the users read them.
TEST_F(MenuTree, EveryEntryTextAndHelpLine) {
  struct Entry { const ui::TMenu* menu; int item; const char* text; const char* help; };
  const Entry entries[] = {
      {&app::MenuBar, 1, " Datei ", " D a t e n v e r w a l t u n g "},
      {&app::MenuBar, 2, "  Bild  ", " Betrachtungsausschnitt  und  Blickrichtung  einstellen "},
      {&app::MenuBar, 3, "  Material ", " Eigenschaften  des  Mediums  einstellen  ( z.B. Ausbreitungsgeschw. )"},
      {&app::MenuBar, 4, "  Startwerte ", " Einstellen  der  Ausgangssituation. "},
      {&app::MenuBar, 5, "  Ränder ", " Verschiedene  Randbedingungen  können  gewählt  werden. "},
      {&app::MenuBar, 6, "  Experimente ", " Beliebige Stellen lassen sich mit der Maus auslenken."},
      {&app::MenuBar, 7, "  Rechenservice", " Einstellen  von  Berechnungsweise  und  Zahl der Rechenschritte. "},
      {&app::MenuBar, 8, " ", ""},
      {&app::FileMenu, 1, "         N E U   ", " Die Startwerte und Randbedingungen werden alle auf 0 zurückgesetzt."},
      {&app::FileMenu, 2, " Startwerte zurücksetzen", " Die   Start-   und   Randwerte   werden   zurückgesetzt."},
      {&app::FileMenu, 3, "-------------------------- ", ""},
      {&app::FileMenu, 4, "  Konfiguration laden ", " Werte  und  Randbedingungen  einer  gespeicherten  Konfiguration  laden."},
      {&app::FileMenu, 5, "Konfiguration speichern   I", " Die  momentanen  Werte  und  Randbedingungen  werden  gespeichert."},
      {&app::FileMenu, 6, "Konfiguration speichern  II", " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Experimentiermodus!"},
      {&app::FileMenu, 7, "Konfiguration speichern III", " Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Nonstop-Modus!"},
      {&app::FileMenu, 8, "-------------------------- ", ""},
      {&app::FileMenu, 9, "      E  N  D  E  ", " B E E N D E T   D A S   P R O G R A M M "},
      {&app::LoadList, 1, "^^^  LADEN  ^^^  ", ""},
      {&app::LoadList, 2, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 3, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 4, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 5, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 6, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 7, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 8, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 9, "              ", " Auswählen   -   Laden mit Return oder linker Maustaste. "},
      {&app::LoadList, 10, " vvv         vvv ", "   "},
      {&app::EndMenu, 1, "    Zurück  ", " Zurück  ins  Programm. "},
      {&app::EndMenu, 2, "Programm beenden ", " B E E N D E T   D A S   P R O G R A M M  "},
      {&app::PictureMenu, 1, "Kettenlänge  128", "128  Kettenglieder  "},
      {&app::PictureMenu, 2, "              80", " 80  Kettenglieder  "},
      {&app::PictureMenu, 3, "              64", " 64  Kettenglieder "},
      {&app::PictureMenu, 4, "---------------------", " "},
      {&app::PictureMenu, 5, "      Kreise  ", "Die lineare Kette wird durch Kreise dargestellt - Grafikaufbau langsam."},
      {&app::PictureMenu, 6, "      Linie   ", "Die lineare Kette wird als durchgezogene Linie dargestellt (schnelle Grafik)"},
      {&app::PictureMenu, 7, "---------------------", " "},
      {&app::PictureMenu, 8, "    Z O O M E N ", "Ein  wählbarer  Ausschnitt  wird  vergrößert  gezeigt. "},
      {&app::PictureMenu, 9, " Farben invertieren ", " Die Farben werden invertiert. "},
      {&app::PictureMenu, 10, "    Mono / Color ", " Schaltet auf Monochrom- bzw. Farb-Darstellung  ( z.B. für eine Hard-Copy )"},
      {&app::MaterialMenu, 1, " ", ""},
      {&app::MaterialMenu, 2, "   Kopplung   klein ", " =>  rel. kleinere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
      {&app::MaterialMenu, 3, "   Kopplung   mittel ", " =>    mittlere    Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
      {&app::MaterialMenu, 4, "   Kopplung   groß ", " =>   größere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst."},
      {&app::MaterialMenu, 5, " ", ""},
      {&app::MaterialMenu, 6, "------------------------ ", ""},
      {&app::MaterialMenu, 7, " Materialabweichung  I", " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
      {&app::MaterialMenu, 8, " Materialabweichung  II", " Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung."},
      {&app::MaterialMenu, 9, "keine Materialabweichung ", " Keine  Materialunterschiede."},
      {&app::StartMenu, 1, "  'Glocke' ", "Die momentane Auslenkung läßt sich an verschiedenen Stellen verändern."},
      {&app::StartMenu, 2, "Puls von links", " Eine Störung breitet sich vom linken Rand aus."},
      {&app::StartMenu, 3, "Puls von rechts", " Eine Störung breitet sich vom rechten Rand aus."},
      {&app::SideMenu, 1, "  Rand links ", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
      {&app::SideMenu, 2, "   rechts", " Seite auswählen    ( zum Festlegen der Randbedingungen )."},
      {&app::SideMenu, 3, " ------------  ", "                  "},
      {&app::SideMenu, 4, "   beide  ", " Randbedingungen  für  alle  Seiten  einheitlich  festlegen."},
      {&app::BoundaryMenu, 1, " unendlich (fast)", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 2, "      offen  ", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 3, "     fest auf 0  ", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 4, "     fest auf W1  ", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 5, "     fest auf 2*W1 ", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 6, "periodisch (T groß)", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 7, "periodisch  ", "Festlegen   der   Randbedingungen."},
      {&app::BoundaryMenu, 8, "periodisch (T klein)", "Festlegen   der   Randbedingungen."},
      {&app::RunMenu, 1, "ein Bild weiter (\"+\"-Taste)", "Das nächste Bild ( nach vorgeg. Zahl von Rechenschritten ) wird gezeigt "},
      {&app::RunMenu, 2, "      Nonstop - Lauf ", "Berechnung  und  Anzeige  erfolgen  ohne  Zeitverzug. "},
      {&app::RunMenu, 3, "Rechenschritte zum Folgebild", "Sie  bestimmen  die  Zahl  der  Berechnungsschritte  zwischen  den  Grafiken"},
      {&app::RunMenu, 4, "--------------------------- ", ""},
      {&app::RunMenu, 5, "         Wellen ", "Berechnungen  erfolgen  nach  der  Wellengleichung"},
      {&app::RunMenu, 6, "    Wärme / Diffusion ", "Berechnungen  erfolgen  nach  der  Wärmeleitungs- / Diffusionsgleichung"},
      {&app::RunMenu, 7, "  Selbst progr. Funktion", "Hier können Sie eine selbst progr. Funktion anwählen ( siehe Anleitung ! )"},
      {&app::RunMenu, 8, "  Eigene Funktion eingeben ", "Sie können eine Funktion für die Berechnung der einzelnen Punkte eingeben."},
      {&app::RunMenu, 9, "--------------------------- ", ""},
      {&app::RunMenu, 10, "     Werte ausdrucken ", ""},
      {&app::StepsMenu, 1, "     1  Zeitschritt   ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 2, "     2  Zeitschritte  ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 3, "     5  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 4, "    10  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 5, "    15  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 6, "    20  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 7, "    30  Zeitschritte", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 8, "    50  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 9, "    75  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::StepsMenu, 10, "   100  Zeitschritte ", "Anzahl der Zeitschritte bis zur nächsten Grafik."},
      {&app::OutputMenu, 1, "  Datei   ", " Werte  in  eine  ASCII-Datei  ausgeben."},
      {&app::OutputMenu, 2, " Drucker  ", " Werte  auf  dem  Drucker  ausgeben."},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(testing::Message() << "entry " << e.item << " \"" << e.text << "\"");
    EXPECT_EQ(e.menu->Items[static_cast<std::size_t>(e.item)], e.text);
    EXPECT_EQ(e.menu->Help[static_cast<std::size_t>(e.item)], e.help);
  }
}

}  // namespace
