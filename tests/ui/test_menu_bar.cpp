// The menu bar run: titles under the pointer, the blank last title, Esc, the arrows, buttons.
#include <string>

#include "menu_tree_texts.h"
#include "ui_fixture.h"

namespace {

using uitest::Grab;
using uitest::UiTest;

// Feeds the menu bar scripted pointer moves, clicks and keys, then checks which title it ends
// with, where the pointer stands and whether the highlight is gone. SetUp draws the bar and keeps
// its pixels in drawnBar; a test queues a script, calls RunMenuBar, and compares a fresh BarArea()
// with that copy. The script has to be queued first, because the test gets control back only when
// the run is over.
class MenuBarRun : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    uitest::BuildBar(bar);
    ui::DrawMenuBar(bar);
    drawnBar = BarArea();
  }
  // The corners are inclusive: the bar fills rows 1 to 16, and rows 0 and 17 are taken along so
  // that drawing just outside it shows as well.
  static std::vector<std::uint8_t> BarArea() { return Grab(0, 0, 639, 17); }
  static std::vector<std::uint8_t> HelpArea() { return Grab(1, 463, 638, 478); }
  // The cleared help line is colour 0, so a single pixel left from an earlier help text makes this
  // false.
  static bool HelpLineEmpty() {
    for (auto p : HelpArea())
      if (p != 0) return false;
    return true;
  }
  ui::TMenuBar bar;
  std::vector<std::uint8_t> drawnBar;
};

TEST_F(MenuBarRun, DrawsTheTitlesOnTheFilledBar) {
  EXPECT_EQ(uitest::Pixel(1, 1), uitest::FillColor);
  EXPECT_EQ(uitest::Pixel(638, 16), uitest::FillColor);
  EXPECT_EQ(uitest::Pixel(0, 0), 0);
  EXPECT_EQ(uitest::Pixel(639, 17), 0);
  bool text = false;
  // Five letters of 8 pixels take columns 9 to 48 and rows 5 to 12. One pixel in the text colour
  // is enough, so the check does not depend on letter shapes.
  for (int x = 9; x < 48; ++x)   // "Datei" from x 1 + 8
    for (int y = 5; y < 13; ++y) text = text || uitest::Pixel(x, y) == uitest::ItemTextColor;
  EXPECT_TRUE(text);
}

struct BarCase {
  const char* name;
  const char* script;
  // Expected bar.Selected: 1 to 8 for a title, 0 when the run ends without a choice.
  int selected;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of BarCase; without
// it a failing case is printed as raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarChoice : public MenuBarRun, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarChoice, EndsWithTheTitleAndNoHighlightLeft) {
  Script(GetParam().script);
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, GetParam().selected);
  // The highlight is XORed on, so a run that toggles some title an odd number of times leaves it
  // lit and fails here.
  EXPECT_EQ(BarArea(), drawnBar);
}

// Title 3 spans 122 to 210, so x 150 picks it and one right arrow gives 4. Title 7 ends at 622 and
// title 8 starts at 630; x 625 between them counts as 8. Row 19 still belongs to the bar, row 20
// ends the run with 0. The names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Runs, BarChoice,
    ::testing::Values(
        BarCase{"ClickMaterial", "move 150 8\nwait 30\nclick 150 8\n", 3},
        BarCase{"PointerAtXZero", "move 0 8\nwait 30\nclick 0 8\n", 1},
        BarCase{"LastVisibleColumnOfTitleSeven", "move 622 8\nwait 30\nclick 622 8\n", 7},
        BarCase{"GapBeforeTheBlankTitle", "move 625 8\nwait 30\nclick 625 8\n", 8},
        BarCase{"ReturnChooses", "move 330 8\nwait 30\nkey return\n", 5},
        BarCase{"RightArrowThenReturn", "move 150 8\nwait 30\nkey right\nwait 30\nkey return\n", 4},
        BarCase{"LeftArrowStopsAtOne", "move 20 8\nwait 30\nkey left\nwait 30\nkey return\n", 1},
        BarCase{"RightArrowStopsAtTheLast",
                "move 630 8\nwait 30\nkey right\nwait 30\nkey return\n", 8},
        BarCase{"EscAfterMoving", "move 150 8\nwait 30\nmove 400 8\nwait 30\nkey esc\n", 0},
        BarCase{"LeavingDownward", "move 150 8\nwait 30\nmove 150 20\n", 0},
        BarCase{"StillInTheBarAtRowNineteen", "move 150 8\nwait 30\nmove 150 19\nwait 30\nkey return\n", 3},
        BarCase{"BothButtonsDoNothing",
                "move 150 8\nwait 30\npress left\npress right\nwait 50\nrelease left\nrelease right\n"
                "wait 30\nmove 150 40\n", 0},
        BarCase{"RightButtonDoesNothing",
                "move 150 8\nwait 30\npress right\nwait 50\nrelease right\nwait 30\nmove 150 40\n", 0}),
    [](const ::testing::TestParamInfo<BarCase>& p) { return std::string(p.param.name); });

TEST_F(MenuBarRun, EscAtOnceLeavesTheScreenAsItWas) {
  const auto before = uitest::Screen();
  Script("key esc\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 0);
  // The whole screen is compared, not only the bar, so a help text left behind fails too.
  EXPECT_EQ(uitest::Screen(), before);
  EXPECT_EQ(ui::MenuKey, 27);
}

TEST_F(MenuBarRun, TheBlankLastTitleClearsTheHelpLine) {
  // The stop on title 4 puts a help text in the line first; without it the line could be empty
  // without having been cleared.
  Script("move 230 8\nwait 30\nmove 635 8\nwait 30\nclick 635 8\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 8);
  EXPECT_TRUE(HelpLineEmpty());
}

TEST_F(MenuBarRun, TheCurrentTitleShowsItsHelpCentred) {
  Script("move 230 8\nwait 30\nclick 230 8\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 4);
  // " Einstellen  der  Ausgangssituation. ": 37 characters from x (639 - 296) / 2 = 171.
  int first = -1, last = -1;
  // Columns are scanned from left to right, so first keeps the leftmost text column and last ends
  // on the rightmost. The limits below come to 180 to 187 for first and under 460 for last.
  for (int x = 1; x <= 638; ++x)
    for (int y = 467; y < 475; ++y)
      if (uitest::Pixel(x, y) == uitest::HelpTextColor) {
        if (first < 0) first = x;
        last = x;
      }
  EXPECT_GE(first, 1 + 171 + 8);   // the text starts with a blank
  EXPECT_LT(first, 1 + 171 + 16);
  EXPECT_LT(last, 1 + 171 + 296 - 8);
}

TEST_F(MenuBarRun, DownArrowMovesThePointerTwoPixelsAndEndsWithoutAChoice) {
  Script("move 150 8\nwait 30\nkey down\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 0);
  int x = 0, y = 0;
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(BarArea(), drawnBar);
  // Again and again: the pointer walks out of the bar.
  for (int i = 0; i < 4; ++i) {
    // One down arrow ends a run, so each step needs a script and a run of its own: y goes from 10
    // over 12, 14 and 16 to 18.
    Script("key down\n");
    ui::RunMenuBar(bar);
  }
  ui::GetMousePos(x, y);
  EXPECT_EQ(y, 18);
}

// The pointer at y 20 or below ends the run as "left downward", also in the pass that chose a
// title or took the down arrow.
TEST_F(MenuBarRun, PointerBelowRowTwentyEndsTheRunLeftDownward) {
  // From row 19 the arrow moves the pointer to 19 + 2 = 21, past the limit, so this counts as
  // leaving downward.
  Script("move 150 19\nwait 30\nkey down\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 0);
  EXPECT_EQ(ui::RunExit, ui::TRunExit::LeftDownward);
  Script("move 150 8\nwait 30\nmove 150 25\nwait 30\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 0);
  EXPECT_EQ(ui::RunExit, ui::TRunExit::LeftDownward);
  EXPECT_EQ(BarArea(), drawnBar);
}

TEST_F(MenuBarRun, ArrowsPutThePointerOnTheNeighbouringTitle) {
  // The titles go 3, 4, 5 and back to 4. An arrow sets the pointer 15 pixels right of the left
  // edge of the new title, here 211 + 15 = 226.
  Script("move 150 8\nwait 30\nkey right\nwait 30\nkey right\nwait 30\nkey left\nwait 30\nkey return\n");
  ui::RunMenuBar(bar);
  EXPECT_EQ(bar.Selected, 4);
  int x = 0, y = 0;
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 211 + 15);
  EXPECT_EQ(y, 10);
}

TEST_F(MenuBarRun, ToggleBarItemTwiceRemovesTheHighlight) {
  ui::ToggleBarItem(bar, 5);
  const auto lit = BarArea();
  EXPECT_NE(lit, drawnBar);
  // Rows 1, 4, ..., 16 with thickness 3 cover the whole title 5 (x 316..388).
  EXPECT_NE(uitest::Pixel(1 + 316, 1 + 8), uitest::FillColor);
  EXPECT_EQ(uitest::Pixel(1 + 315, 1 + 8), uitest::FillColor);
  ui::ToggleBarItem(bar, 5);
  EXPECT_EQ(BarArea(), drawnBar);
  // Title 0 stands for no title, so toggling it must draw nothing.
  ui::ToggleBarItem(bar, 0);
  EXPECT_EQ(BarArea(), drawnBar);
  // Hiding and showing the pointer must stay paired inside the toggles, or the count would drift
  // from 1.
  EXPECT_EQ(ui::MouseShown, 1);
  EXPECT_TRUE(platform::CurrentPointer().visible);
}

}  // namespace
