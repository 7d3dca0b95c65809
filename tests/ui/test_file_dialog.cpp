// The file list (names sorted by name, eight rows, scrolling) and the file-name dialog.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu_tree_texts.h"
#include "ui/file_dialog.h"
#include "ui_fixture.h"

namespace {

using uitest::Grab;
using uitest::Screen;
using uitest::UiTest;

// A fresh folder as the current directory for one test.
class FileList : public UiTest {
 protected:
  // The current directory belongs to the whole process, so the old one is stored before the change
  // and restored in TearDown. The file names and patterns in these tests are relative and rely on
  // this folder being current.
  void SetUp() override {
    UiTest::SetUp();
    // A writable array is needed, because mkdtemp replaces the six X characters in place.
    char tmpl[] = "/tmp/orvante-ui-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    uitest::BuildPullDown(list, 100, 70, uitest::LoadListEntries);
  }
  void TearDown() override {
    // The folder is left before it is removed, so the process is never standing in a deleted
    // directory.
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
    UiTest::TearDown();
  }
  static void Touch(const std::string& name) { std::ofstream(name) << "x"; }
  void MakeFiles(int n) {
    for (int i = 1; i <= n; ++i) Touch("exp" + std::to_string(i) + ".cfg");
    Touch("other.dat");   // does not match
  }
  // The names of MakeFiles as the list shows them: by name, so exp10 comes before exp2.
  static std::vector<std::string> SearchOrder(const std::string& pattern) {
    std::vector<std::string> names;
    platform::SearchRec rec;
    for (int err = platform::FindFirst(pattern, 0x3F, rec); err == 0; err = platform::FindNext(rec))
      names.push_back(rec.name);
    std::sort(names.begin(), names.end());   // one case and one length of extension here
    return names;
  }
  // The list puts the pointer on row 2 after its first polls; the script moves it later.
  std::string Select(const std::string& script) {
    Script("wait 20\n" + script);
    std::string name = "*.cfg";
    ui::SelectFile(name, list);
    return name;
  }
  // Rows: entry i covers y 70 + 16 i - 13 .. 70 + 16 i + 1.
  static int RowY(int i) { return 70 + 16 * i - 6; }
  // The wait gives the list time to notice the new row before the next command. Without it a quick
  // pass over a scroll row could go unseen.
  static std::string MoveTo(int row) { return "move 150 " + std::to_string(RowY(row)) + "\nwait 30\n"; }
  static std::string ClickRow(int row) {
    return MoveTo(row) + "click 150 " + std::to_string(RowY(row)) + "\n";
  }

  std::filesystem::path dir, oldDir;
  ui::TPullDown list;
};

TEST_F(FileList, ThreeFilesLeaveEmptyRowsAndAnEmptyRowGivesTheEmptyName) {
  MakeFiles(3);
  const auto order = SearchOrder("*.cfg");
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(Select(ClickRow(6)), "");
  // Selected counts from 0 while Marks[1] and the index into Items follow the row number, so a
  // click on row 6 gives 5 and 6.
  EXPECT_EQ(list.Selected, 5);
  EXPECT_EQ(list.Marks[1], 6);
  EXPECT_EQ(list.Items[2], order[0]);
  EXPECT_EQ(list.Items[4], order[2]);
  EXPECT_EQ(list.Items[5], "");
  EXPECT_EQ(list.Items[9], "");
  // Row r shows order[r - 2] while the list is not scrolled, so row 3 gives the second name.
  EXPECT_EQ(Select(ClickRow(3)), order[1]);
  EXPECT_EQ(Select("wait 30\nkey return\n"), order[0]);   // the pointer starts on row 2
}

TEST_F(FileList, ThreeFilesDoNotScroll) {
  MakeFiles(3);
  const auto order = SearchOrder("*.cfg");
  // Resting on the scroll-down row: the list stays, the highlight goes to row 9.
  EXPECT_EQ(Select(MoveTo(10) + "wait 100\nkey return\n"), "");
  // Row 9 is Selected 8. It is empty with three files, which is why Return gives no name.
  EXPECT_EQ(list.Selected, 8);
  EXPECT_EQ(list.Items[2], order[0]);
  // At the top the highlight moves from the scroll row to row 2 in the same way, and that row
  // holds the first name.
  EXPECT_EQ(Select(MoveTo(1) + "wait 100\nkey return\n"), order[0]);
}

// Nine names in eight rows allow one step of scrolling. After it, row r shows order[r - 1], so row
// 9 gives order[8] and row 5 gives order[4].
TEST_F(FileList, NineFilesScrollByOneAndNoFurther) {
  MakeFiles(9);
  const auto order = SearchOrder("*.cfg");
  ASSERT_EQ(order.size(), 9u);
  // Resting on row 10 scrolls once; the pointer then lies on row 9's lower edge.
  EXPECT_EQ(Select(MoveTo(10) + "wait 200\nkey return\n"), order[8]);
  EXPECT_EQ(list.Items[2], order[1]);
  EXPECT_EQ(list.Items[9], order[8]);
  // The second visit to row 10 finds the end of the list reached and must change nothing.
  EXPECT_EQ(Select(MoveTo(10) + MoveTo(5) + MoveTo(10) + MoveTo(5) + "key return\n"), order[4]);
  EXPECT_EQ(list.Items[2], order[1]);
  // Up again: back to names 1..8, and there it stays.
  EXPECT_EQ(Select(MoveTo(10) + MoveTo(1) + MoveTo(4) + MoveTo(1) + "wait 100\nkey return\n"), order[0]);
  EXPECT_EQ(list.Items[2], order[0]);
  EXPECT_EQ(list.Items[9], order[7]);
}

TEST_F(FileList, ScrollingMovesExactlyOneNameEachTime) {
  MakeFiles(12);
  const auto order = SearchOrder("*.cfg");
  // Staying on row 10 for a long time still scrolls only once, as the pointer has been put back
  // onto row 9.
  EXPECT_EQ(Select(MoveTo(10) + "wait 300\n" + ClickRow(2)), order[1]);
  // Going to row 5 in between makes each return to row 10 a new visit. Three visits move the list
  // by three, so row 2 shows order[3].
  EXPECT_EQ(Select(MoveTo(10) + MoveTo(5) + MoveTo(10) + MoveTo(5) + MoveTo(10) + ClickRow(2)), order[3]);
}

TEST_F(FileList, EscAndLeavingGiveTheEmptyName) {
  MakeFiles(3);
  // The area ends at y 462, just above the help line that begins at 463.
  const auto before = Grab(0, 0, 639, 462);
  EXPECT_EQ(Select("wait 30\nkey esc\n"), "");
  EXPECT_EQ(list.Selected, 0);
  // Leaving to the right and leaving over the top edge both close the list without a key or a
  // click.
  EXPECT_EQ(Select(MoveTo(3) + "move 300 150\n"), "");
  EXPECT_EQ(Select(MoveTo(3) + "move 150 40\n"), "");
  EXPECT_EQ(Grab(0, 0, 639, 462), before);
}

// The list is sorted by name whatever order the folder keeps, capitals and small letters alike
// (on Linux the folder's order is no order a person sees).
TEST_F(FileList, NamesAreSortedByNameWithoutRegardToCase) {
  // The names are created out of order, and A.cfg next to a.cfg needs a file system that tells
  // capitals from small letters. SearchOrder is no help here, since its byte order would put all
  // capitals before the small letters.
  for (const char* n : {"b.cfg", "a.cfg", "Zebra.cfg", "A.cfg", "c.cfg", "Ab.cfg", "aa.cfg", "11x.cfg",
                        "04puls.cfg", "01fest.cfg", "B2.cfg", "Öl.cfg", "ober.cfg"}) {
    Touch(n);
  }
  Select("wait 30\nkey esc\n");
  // Names that differ only in case stand with the capital first: A.cfg before a.cfg.
  const std::vector<std::string> shown = {"01fest.cfg", "04puls.cfg", "11x.cfg", "A.cfg",
                                          "a.cfg",      "aa.cfg",     "Ab.cfg",  "b.cfg"};
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(list.Items[static_cast<std::size_t>(row)], shown[static_cast<std::size_t>(row - 2)]) << row;
  }
  // Scrolled to the end: the rest in the same order, the accented capital beside its letter.
  std::string script;
  // Thirteen names in eight rows can scroll five times. The sixth round goes past the end on
  // purpose and must not move the list.
  for (int i = 0; i < 6; ++i) script += MoveTo(10) + MoveTo(5);
  EXPECT_EQ(Select(script + ClickRow(9)), "Zebra.cfg");
  const std::vector<std::string> last = {"Ab.cfg", "b.cfg", "B2.cfg", "c.cfg", "ober.cfg", "Öl.cfg",
                                         "Zebra.cfg"};
  for (int row = 3; row <= 9; ++row) {
    EXPECT_EQ(list.Items[static_cast<std::size_t>(row)], last[static_cast<std::size_t>(row - 3)]) << row;
  }
}

TEST_F(FileList, NoMatchingFileShowsEmptyRows) {
  // Row 2 is empty too, so even the first name row gives the empty name, with Selected at 1.
  EXPECT_EQ(Select(ClickRow(2)), "");
  EXPECT_EQ(list.Selected, 1);
}

TEST_F(FileList, LongNamesShowTwelveCharactersAndComeBackInFull) {
  const std::string name = "a_long_configuration_name.cfg";
  Touch(name);
  // The result must come from the full file name and not from the shortened text in Items, or the
  // caller would get a name that does not exist.
  EXPECT_EQ(Select(ClickRow(2)), name);
  EXPECT_EQ(list.Items[2], "a_long_confi");
}

TEST_F(FileList, MoreThanFiftyFilesListTheFirstFifty) {
  MakeFiles(55);
  const auto order = SearchOrder("*.cfg");
  std::string script;
  // Fifty names allow 50 - 8 = 42 steps, so 45 rounds surely reach the end. Row 2 then shows
  // order[42] and row 9 order[49]. The limit has to apply after sorting, because order is sorted
  // over all 55 files.
  for (int i = 0; i < 45; ++i) script += MoveTo(10) + MoveTo(5);
  EXPECT_EQ(Select(script + ClickRow(9)), order[49]);
  EXPECT_EQ(list.Items[2], order[42]);
}

TEST_F(FileList, RefusedSaveWaitsAndGivesTheEmptyName) {
  MakeFiles(3);
  // With so little memory reported as free, the screen behind the list cannot be saved and the
  // list does not open.
  platform::SetLargestFreeBlock(100);
  const auto start = platform::Milliseconds();
  // The scripted wait is longer than the 2600 milliseconds checked below, so the script does not
  // run out first.
  EXPECT_EQ(Select("wait 5000\n"), "");
  EXPECT_GE(platform::Milliseconds() - start, 2600u);
}

TEST_F(FileList, Screenshot) {
  MakeFiles(9);
  Touch("a_long_configuration_name.cfg");
  std::filesystem::create_directories(uitest::ShotDir());
  const std::string shot = std::string(uitest::ShotDir()) + "/file_list.png";
  const auto order = SearchOrder("*.cfg");
  // The picture is taken before Return, while the list is still open. The long name sorts first,
  // so after one scroll row 2 shows order[1] and row 4 order[3].
  EXPECT_EQ(Select(MoveTo(10) + MoveTo(4) + "wait 30\nshot " + shot + "\nwait 30\nkey return\n"), order[3]);
  uitest::Shot s;
  ASSERT_TRUE(uitest::ReadShot(shot, s));
  EXPECT_EQ(s.At(100, 70), uitest::FrameColor);
  // After a scroll and a move only the current row is highlighted (XOR of fill and highlight).
  const int lit = uitest::FillColor ^ uitest::HighlightColor;
  for (int row = 1; row <= 10; ++row)
    EXPECT_EQ(s.At(100 + 3, RowY(row)), row == 4 ? lit : uitest::FillColor) << "row " << row;
  EXPECT_EQ(list.Items[2], order[1]);
}

TEST_F(FileList, StartingOnAScrollRowLeavesOneHighlight) {
  MakeFiles(12);
  std::filesystem::create_directories(uitest::ShotDir());
  const std::string shot = std::string(uitest::ShotDir()) + "/file_list_first_pass.png";
  // The pointer reaches row 10 in the first pass: one scroll, row 9 current and lit.
  Script("wait 2\nmove 150 " + std::to_string(RowY(10)) + "\nwait 200\nshot " + shot + "\nkey return\n");
  std::string name = "*.cfg";
  ui::SelectFile(name, list);
  uitest::Shot s;
  ASSERT_TRUE(uitest::ReadShot(shot, s));
  const int lit = uitest::FillColor ^ uitest::HighlightColor;
  for (int row = 1; row <= 10; ++row)
    EXPECT_EQ(s.At(100 + 3, RowY(row)), row == 9 ? lit : uitest::FillColor) << "row " << row;
}

// ---- the file-name dialog

const ui::CharSet FileChars = ui::CharRange('0', '9') | ui::CharRange('A', 'z');
const char Prompt[] = "Bitte Dateinamen angeben";

class NameDialog : public UiTest {
 protected:
  // The box has its corner at (100, 120), ink 1, paper 15 and room for eight characters. A script
  // has to end with a key or click that closes the dialog.
  std::string Ask(const std::string& script, std::string_view defaultText = "") {
    platform::SetViewPort(0, 0, 639, 479, false);
    Script(script);
    return ui::InputDialog(100, 120, 1, 15, Prompt, 8, FileChars, defaultText);
  }
};

// An expected result of "\x1b" stands for a cancelled dialog, which keeps it apart from any text
// that can be typed.
struct DialogCase {
  const char* name;
  const char* defaultText;
  const char* script;
  std::string result;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogInput : public NameDialog, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogInput, ReturnsTheTextOrTheCancelMarker) {
  const DialogCase& c = GetParam();
  EXPECT_EQ(Ask(c.script, c.defaultText), c.result);
}

// A full field keeps replacing its eighth character: after "Test", A to D fill it and E takes the
// place of D, giving "TestABCE". Return on an empty field counts as cancelling. The clicks at x
// 295 and x 130 fall inside OK and ESC, while x 153, the last drawn column of ESC, no longer
// counts, and neither does y 166 below the buttons.
INSTANTIATE_TEST_SUITE_P(
    Typing, DialogInput,
    ::testing::Values(
        DialogCase{"NineLettersReplaceTheEighth", "", "wait 20\ntype ABCDEFGHI\nkey return\n", "ABCDEFGI"},
        DialogCase{"DefaultTextThenFiveLetters", "Test", "wait 20\ntype ABCDE\nkey return\n", "TestABCE"},
        DialogCase{"DefaultTextAlone", "Test", "wait 20\nkey return\n", "Test"},
        DialogCase{"BackspaceOnEmptyStaysEmpty", "", "wait 20\nkey backspace\ntype x\nkey return\n", "x"},
        DialogCase{"ReturnOnEmptyCancels", "", "wait 20\nkey backspace\nkey return\n", "\x1b"},
        DialogCase{"BackspaceThenType", "Test", "wait 20\nkey backspace\nkey backspace\ntype xy\nkey return\n", "Texy"},
        DialogCase{"BackspaceOnAFullField", "", "wait 20\ntype ABCDEFGH\nkey backspace\ntype z\nkey return\n", "ABCDEFGz"},
        DialogCase{"PointAndDashIgnored", "", "wait 20\ntype ab.-_c\nkey return\n", "ab_c"},
        DialogCase{"ExtendedKeysDropped", "", "wait 20\ntype ab\nkey left\nkey f1\ntype c\nkey return\n", "abc"},
        DialogCase{"EscCancelsTypedText", "Test", "wait 20\ntype xy\nkey esc\n", "\x1b"},
        DialogCase{"ClickOnOk", "", "wait 20\ntype xy\nwait 20\nclick 295 158\n", "xy"},
        DialogCase{"ClickOnEscWithText", "Test", "wait 20\ntype xy\nwait 20\nclick 130 158\n", "\x1b"},
        DialogCase{"ClickElsewhereIgnored", "", "wait 20\nclick 200 300\nwait 20\nclick 153 158\nwait 20\ntype z\nkey return\n", "z"},
        DialogCase{"ClickBelowTheButtonRowsIgnored", "", "wait 20\nclick 295 166\nwait 20\ntype q\nkey return\n", "q"}),
    [](const ::testing::TestParamInfo<DialogCase>& p) { return std::string(p.param.name); });

TEST_F(NameDialog, PutsTheScreenAndTheSettingsBack) {
  platform::SetViewPort(0, 0, 639, 479, false);
  // Slanted lines in changing colours run under the whole box, so a background restored in the
  // wrong place or only in part would differ from the picture taken before.
  for (int y = 100; y < 200; y += 3) {
    platform::SetColor(y % 16);
    platform::Line(80, y, 360, y + 5);
  }
  // Each setting is given an unusual value, so a dialog that merely went back to defaults would be
  // noticed.
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 2);
  platform::SetLineStyle(platform::DashedLn, 0, platform::ThickWidth);
  platform::SetFillStyle(platform::WideDotFill, 3);
  platform::SetColor(5);
  const auto before = Screen();
  EXPECT_EQ(Ask("wait 20\ntype abc\nkey return\n"), "abc");
  EXPECT_EQ(Screen(), before);
  platform::TextSettingsType t{};
  platform::GetTextSettings(t);
  EXPECT_EQ(t.charsize, 2);
  platform::LineSettingsType l{};
  platform::GetLineSettings(l);
  EXPECT_EQ(l.linestyle, platform::DashedLn);
  EXPECT_EQ(l.thickness, platform::ThickWidth);
  platform::FillSettingsType f{};
  platform::GetFillSettings(f);
  EXPECT_EQ(f.pattern, platform::WideDotFill);
  EXPECT_EQ(f.color, 3);
  EXPECT_EQ(platform::GetColor(), 5);
}

TEST_F(NameDialog, BoxPromptFieldAndButtonsStandWhereTheMeasuresPutThem) {
  std::filesystem::create_directories(uitest::ShotDir());
  const std::string shot = std::string(uitest::ShotDir()) + "/name_dialog.png";
  // The pointer is parked at (500, 400), outside the box, so that it covers none of the pixels
  // checked below.
  EXPECT_EQ(Ask("wait 20\nmove 500 400\nwait 20\nshot " + shot + "\nkey return\n", "Test"), "Test");
  uitest::Shot s;
  ASSERT_TRUE(uitest::ReadShot(shot, s));
  // The box (100,120)-(332,180) in paper with the double frame in ink.
  EXPECT_EQ(s.At(100, 120), 15);
  // The width follows from the prompt: 24 characters of 8 pixels and 20 pixels on either side make
  // 232, and 100 + 232 = 332.
  EXPECT_EQ(s.At(332, 180), 15);
  EXPECT_EQ(s.At(99, 120), 0);
  EXPECT_EQ(s.At(333, 180), 0);
  EXPECT_EQ(s.At(100, 181), 0);
  EXPECT_EQ(s.At(102, 150), 1);
  EXPECT_EQ(s.At(103, 150), 1);
  EXPECT_EQ(s.At(104, 150), 15);
  EXPECT_EQ(s.At(330, 178), 1);
  // ESC button x 120..153 and OK button x 279..312, rows 151..163.
  EXPECT_EQ(s.At(120, 151), 1);
  EXPECT_EQ(s.At(153, 163), 1);
  EXPECT_EQ(s.At(119, 151), 15);
  EXPECT_EQ(s.At(154, 163), 15);
  EXPECT_EQ(s.At(120, 150), 15);
  EXPECT_EQ(s.At(120, 164), 15);
  EXPECT_EQ(s.At(279, 151), 1);
  EXPECT_EQ(s.At(312, 163), 1);
  EXPECT_EQ(s.At(278, 151), 15);
  EXPECT_EQ(s.At(313, 163), 15);
  // The field: ink from x 182 to 248 inside the paper rectangle 181..249.
  EXPECT_EQ(s.At(182, 152), 1);
  EXPECT_EQ(s.At(248, 152), 1);
  EXPECT_EQ(s.At(249, 152), 15);
  EXPECT_EQ(s.At(181, 152), 15);
  // Prompt from (120, 136); the default text in paper from (184, 154).
  auto firstInk = [&](int y1, int y2, int x1, int x2, int c) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (s.At(x, y) == c) return x;
    return -1;
  };
  const int promptX = firstInk(136, 143, 104, 328, 1);
  // The first letter need not touch the left edge of its cell, so any x within the 8 pixels from
  // 120 is accepted.
  EXPECT_GE(promptX, 120);
  EXPECT_LT(promptX, 128);
  // Empty strips above and below tie the prompt to rows 136 to 143; they stop short of the frame
  // and of the buttons at 151.
  EXPECT_EQ(firstInk(128, 135, 104, 328, 1), -1);
  EXPECT_EQ(firstInk(144, 149, 104, 328, 1), -1);
  // Eight characters from x 184 end at 247, just inside the field's last ink column 248. Searching
  // farther right would hit the paper border and report it as text.
  const int textX = firstInk(154, 159, 182, 248, 15);
  EXPECT_GE(textX, 184);
  EXPECT_LT(textX, 192);
  EXPECT_EQ(firstInk(152, 153, 182, 248, 15), -1);
}

}  // namespace
