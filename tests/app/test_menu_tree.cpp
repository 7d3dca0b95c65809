// The menu tree: title positions, pull-down places and sizes, the steps tick, the rebuild.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "app/menu_tree.h"
#include "app/menu_tree_texts.h"
#include "app/run_control.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "ui/menu.h"

namespace {

// Builds the menu bar and its pull-downs on a VGA test screen and reads the finished records
// directly, without drawing or clicking anything. The records and the settings behind them are
// globals. BuildMenuTree copies the settings in when it runs, so a test that changes one has to
// build again before it looks. Records number their entries from 1, while the text tables and
// StepChoices start at 0, so entry k belongs to table element k - 1. The tests cover places,
// ticks, colours and the match between named choices and entry texts.
class MenuTree : public ::testing::Test {
 protected:
  // BuildMenuTree stands last because it takes its colours from display::ColorScheme and its steps
  // tick from StepsPerPicture as they are at that moment. Building before SetColorScheme would
  // leave the records with the colours of an earlier scheme.
  void SetUp() override {
    displaytest::StartScreen("vga");
    app::InitRunControl();
    display::SetColorScheme();
    app::BuildMenuTree();
  }
};

TEST_F(MenuTree, TitlesArePackedFromTheLeftAndTheBlankOneSitsAtTheRight) {
  // A title takes 8 pixels a character and the next one starts one pixel after its right edge: "
  // Datei " has 7 characters, so it runs from 0 to 56 and the second title starts at 57. The
  // eighth breaks the chain, starting at 630 instead of 623. A longer title text moves all the
  // packed titles after it.
  const int left[] = {0, 57, 122, 211, 316, 389, 502, 630};
  const int right[] = {56, 121, 210, 315, 388, 501, 622, 638};
  EXPECT_EQ(app::MenuBar.ItemCount, 8);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(app::MenuBar.Left[i], left[i - 1]);
    EXPECT_EQ(app::MenuBar.Right[i], right[i - 1]);
  }
  // The blank title is a single space, 8 pixels from 630 to 638, and still counts as one of the
  // eight entries.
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
    // The height follows from the number of entries, 16 pixels a row and 6 for the rest: FileMenu
    // with 9 entries from y 18 ends at 18 + 144 + 6 = 168. Adding an entry therefore moves the
    // bottom edge as well as the count.
    EXPECT_EQ(c.menu->Y2, c.y + 16 * c.items + 6);
  }
  EXPECT_EQ(app::RunMenu.Items[1], "ein Bild weiter (\"+\"-Taste)");
  // A separator line is an entry with a number of its own. It is one of the four in SideMenu's
  // count, and the choice after it is numbered past it.
  EXPECT_EQ(app::SideMenu.Items[3], " ------------  ");
  EXPECT_EQ(app::StepsCaption, "Zahl d. Rechenschritte");
}

TEST_F(MenuTree, TheStepsMenuTicksTheCurrentCount) {
  // The tick is stored as an entry number, not as the step count, and Selected starts on the same
  // entry. Zero in either means that no entry is meant.
  EXPECT_EQ(app::StepsMenu.Marks[1], 4);
  EXPECT_EQ(app::StepsMenu.Selected, 4);
  app::StepsPerPicture = 100;
  app::BuildMenuTree();
  // 100 is the tenth and last of the offered counts.
  EXPECT_EQ(app::StepsMenu.Marks[1], 10);
  app::StepsPerPicture = 7;   // from a configuration: not offered
  app::BuildMenuTree();
  EXPECT_EQ(app::StepsMenu.Marks[1], 0);
  EXPECT_EQ(app::StepsMenu.Selected, 0);
}

TEST_F(MenuTree, RebuildingTakesTheNewColoursAndResetsMarks) {
  // Both fields get values other than 0, so the zeros expected below can only come from the
  // rebuild.
  app::MaterialMenu.Marks[1] = 3;
  app::MaterialMenu.Selected = 4;
  display::InvertColors = 1;
  display::Monochrome = 1;
  // The two switches reach the menus in two stages: SetColorScheme turns them into colours, then
  // BuildMenuTree copies those into the records. The checks compare with the live ColorScheme
  // instead of fixed numbers, so they hold when a scheme's colours are changed.
  display::SetColorScheme();
  app::BuildMenuTree();
  EXPECT_EQ(app::MaterialMenu.Marks[1], 0);
  EXPECT_EQ(app::MaterialMenu.Selected, 0);
  EXPECT_EQ(app::MaterialMenu.X1, 97);
  EXPECT_EQ(app::MaterialMenu.FillColor, display::ColorScheme.MenuFillColor);
  EXPECT_EQ(app::MenuBar.ItemTextColor, display::ColorScheme.ItemTextColor);
  // The last packed title shows that a rebuild starts again from the left: if it went on from the
  // earlier titles, this edge would lie beyond 502.
  EXPECT_EQ(app::MenuBar.Left[7], 502);
}

// Every entry text and help line of the twelve records, as the users read them.
// What the dispatch relies on: each named choice is the entry that says it, so a reordered or
// extended menu cannot send a click to another command unnoticed; the boundary menu's entry k
// is sim's kind k (the names of the kinds table), the steps menu's entry k the count
// StepChoices[k - 1].
TEST_F(MenuTree, TheNamedChoicesAreTheEntriesThatSayThem) {
  struct Case { const ui::TMenu* menu; int item; const char* says; };
  const Case cases[] = {
      {&app::MenuBar, app::TitleFile, "Datei"}, {&app::MenuBar, app::TitlePicture, "Bild"},
      {&app::MenuBar, app::TitleMaterial, "Material"}, {&app::MenuBar, app::TitleStartValues, "Startwerte"},
      {&app::MenuBar, app::TitleBoundaries, "Ränder"}, {&app::MenuBar, app::TitleExperiment, "Experimente"},
      {&app::MenuBar, app::TitleRunService, "Rechenservice"},
      {&app::FileMenu, app::FileNew, "N E U"}, {&app::FileMenu, app::FileResetStart, "zurücksetzen"},
      {&app::FileMenu, app::FileLoad, "laden"}, {&app::FileMenu, app::FileSave, "speichern   I"},
      {&app::FileMenu, app::FileSaveExperiment, "speichern  II"}, {&app::FileMenu, app::FileSaveNonstop, "speichern III"},
      {&app::FileMenu, app::FileEnd, "E  N  D  E"},
      {&app::EndMenu, app::EndBack, "Zurück"}, {&app::EndMenu, app::EndQuit, "beenden"},
      {&app::PictureMenu, app::PictureLength128, "128"}, {&app::PictureMenu, app::PictureLength80, "80"},
      {&app::PictureMenu, app::PictureLength64, "64"}, {&app::PictureMenu, app::PictureCircles, "Kreise"},
      {&app::PictureMenu, app::PictureLine, "Linie"}, {&app::PictureMenu, app::PictureZoom, "Z O O M"},
      {&app::PictureMenu, app::PictureInvert, "invertieren"}, {&app::PictureMenu, app::PictureMonochrome, "Mono"},
      {&app::MaterialMenu, app::MaterialCouplingSmall, "klein"}, {&app::MaterialMenu, app::MaterialCouplingMedium, "mittel"},
      {&app::MaterialMenu, app::MaterialCouplingLarge, "groß"},
      {&app::MaterialMenu, app::MaterialDeviationI, "Materialabweichung  I"},
      {&app::MaterialMenu, app::MaterialDeviationII, "Materialabweichung  II"},
      {&app::MaterialMenu, app::MaterialDeviationNone, "keine"},
      {&app::StartMenu, app::StartBell, "Glocke"}, {&app::StartMenu, app::StartPulseLeft, "links"},
      {&app::StartMenu, app::StartPulseRight, "rechts"},
      {&app::SideMenu, app::SideLeft, "links"}, {&app::SideMenu, app::SideRight, "rechts"},
      {&app::SideMenu, app::SideBoth, "beide"},
      {&app::RunMenu, app::RunOnePicture, "ein Bild weiter"}, {&app::RunMenu, app::RunNonstop, "Nonstop"},
      {&app::RunMenu, app::RunSteps, "Rechenschritte"}, {&app::RunMenu, app::RunWaves, "Wellen"},
      {&app::RunMenu, app::RunHeatFlow, "Wärme"}, {&app::RunMenu, app::RunUserFormula, "Selbst progr."},
      {&app::RunMenu, app::RunEnterFormula, "eingeben"}, {&app::RunMenu, app::RunPrintValues, "ausdrucken"},
      {&app::OutputMenu, app::OutputFile, "Datei"}, {&app::OutputMenu, app::OutputPrinter, "Drucker"},
      // The boundary kinds, as the kinds table names them.
      {&app::BoundaryMenu, sim::boundary::Absorbing, "unendlich (fast)"},
      {&app::BoundaryMenu, sim::boundary::Open, "offen"},
      {&app::BoundaryMenu, sim::boundary::FixedZero, "fest auf 0"},
      {&app::BoundaryMenu, sim::boundary::FixedW1, "fest auf W1"},
      {&app::BoundaryMenu, sim::boundary::FixedTwiceW1, "fest auf 2*W1"},
      {&app::BoundaryMenu, sim::boundary::PeriodicLong, "periodisch (T groß)"},
      {&app::BoundaryMenu, sim::boundary::Periodic, "periodisch"},
      {&app::BoundaryMenu, sim::boundary::PeriodicShort, "periodisch (T klein)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // The two range checks are ASSERTs because the number is used as an index right after them; a
    // choice outside the menu must end the test before Items is read there.
    ASSERT_GE(c.item, 1);
    ASSERT_LE(c.item, c.menu->ItemCount) << "the choice lies beyond the menu's entries";
    // A part of the entry's text is enough, so padding and key hints may change freely. The spaces
    // inside a search text do count: "speichern   I" with three spaces does not match the entry
    // with "speichern  II". "periodisch" is found in three boundary entries, which is why that one
    // gets a further check after the loop.
    EXPECT_NE(c.menu->Items[static_cast<std::size_t>(c.item)].find(c.says), std::string::npos)
        << "entry " << c.item << " is \"" << c.menu->Items[static_cast<std::size_t>(c.item)] << '"';
  }
  // "periodisch" alone: the medium period's entry names no T.
  EXPECT_EQ(app::BoundaryMenu.Items[sim::boundary::Periodic].find('T'), std::string::npos);
  // Kinds and entries both count from 1, so the highest kind must equal the number of entries. A
  // kind added without a menu entry fails here.
  EXPECT_EQ(app::BoundaryMenu.ItemCount, sim::boundary::Last);
  ASSERT_EQ(app::StepsMenu.ItemCount, app::StepChoices.size());
  for (std::size_t k = 1; k <= app::StepChoices.size(); ++k) {
    const std::string& item = app::StepsMenu.Items[k];
    // std::stoi skips leading blanks and stops at the first character after the digits, so an
    // entry may carry padding or a word after its number. An entry without a leading number would
    // throw and fail the test.
    EXPECT_EQ(std::stoi(item), app::StepChoices[k - 1]) << item;
  }
}

// Every text stands whole: none is longer than the 30 (entry) or 80 (help) characters at which
// a record cuts its texts, and each record holds its texts unchanged.
TEST_F(MenuTree, NoTextIsCut) {
  struct Menu { const ui::TMenu* menu; std::span<const ui::TMenuEntry> texts; };
  const Menu menus[] = {{&app::MenuBar, app::BarTexts},         {&app::FileMenu, app::FileTexts},
                        {&app::LoadList, app::LoadListTexts},   {&app::EndMenu, app::EndTexts},
                        {&app::PictureMenu, app::PictureTexts}, {&app::MaterialMenu, app::MaterialTexts},
                        {&app::StartMenu, app::StartTexts},     {&app::SideMenu, app::SideTexts},
                        {&app::BoundaryMenu, app::BoundaryTexts}, {&app::RunMenu, app::RunTexts},
                        {&app::StepsMenu, app::StepsTexts},     {&app::OutputMenu, app::OutputTexts}};
  for (const Menu& m : menus) {
    // Equal counts come first: the loop below runs over the table, so it would not notice extra
    // entries in the record.
    EXPECT_EQ(m.menu->ItemCount, m.texts.size()) << m.texts[0].Text;
    for (std::size_t i = 0; i < m.texts.size(); ++i) {
      const ui::TMenuEntry& e = m.texts[i];
      // The limit is in characters, so TextLength measures it; the string's own size() counts
      // UTF-8 bytes, two for a letter such as "ä".
      EXPECT_LE(platform::TextLength(e.Text), ui::MaxItemLength) << e.Text;
      EXPECT_LE(platform::TextLength(e.Help), ui::MaxHelpLength) << e.Help;
      EXPECT_EQ(m.menu->Items[i + 1], e.Text);
      EXPECT_EQ(m.menu->Help[i + 1], e.Help);
    }
  }
}

}  // namespace
