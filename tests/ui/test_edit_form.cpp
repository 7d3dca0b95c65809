// The formula form: drawing with glyphs and indices, and the editing keys.
#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "platform/text.h"
#include "ui_fixture.h"

namespace {

using uitest::Grab;
using uitest::UiTest;

constexpr int FormX1 = 0, FormY1 = 150, FormX2 = 639, FormY2 = 230;
// DefaultFormula below fills 30 cells too: 21 characters of formula and nine blanks. Inserting one
// character therefore pushes out only a blank, whereas with Alphabet it pushes out the final 3.
const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";   // a full line of 30 cells
const std::string DefaultFormula = "2*y - ya + k* (dr-dl)         ";

// The default colour 1 sets the shown text apart from text being edited. Tests that compare an
// edited form with a fresh drawing pass 4, because the two can match only when both colours are
// the same.
ui::TEditForm MakeForm(const std::string& text, bool insertMode = true, int showTextColor = 1) {
  ui::TEditForm form;
  ui::InitEditForm(form, uitest::FormulaFormSetup(FormX1, FormY1, FormX2, FormY2, text,
                                                    " Geben Sie die Funktion ein:", showTextColor, insertMode));
  return form;
}

std::vector<std::uint8_t> FormArea() { return Grab(FormX1, FormY1, FormX2, FormY2); }

// Screen position of a cell's drawing position.
int CellX(const ui::TEditForm& f, int col) { return FormX1 + ui::ColumnX(f, col); }
int CellY(const ui::TEditForm& f, int row) { return FormY1 + ui::LineY(f, row); }

// Pixels of colour c in the 16 x 24 area from (x, y - 4).
std::vector<bool> Mask(int x, int y, int c) {
  // The result holds 24 rows of 16 flags, top row first. Starting 4 pixels above the cell takes in
  // the raised tip of the delta, and ending at y + 19 takes in a glyph lowered by 3. Only equality
  // with c is kept, so areas with different backgrounds can be compared.
  std::vector<bool> m;
  for (int dy = -4; dy < 20; ++dy)
    for (int dx = 0; dx < 16; ++dx) m.push_back(uitest::Pixel(x + dx, y + dy) == c);
  return m;
}

// The same area with text written plainly at (0, dy) of a cleared scratch strip.
std::vector<bool> Reference(std::string_view text, int dy, int c) {
  // The strip begins at y 300, below the form's last row 230, so drawing a reference leaves the
  // form's pixels alone. The view port and colour stay changed afterwards, which is why callers
  // show the form again before going on.
  platform::SetViewPort(0, 300, 639, 340, true);
  // Without clearing, pixels left from the previous reference in the same colour would be counted
  // in this mask.
  platform::ClearViewPort();
  platform::SetColor(c);
  platform::OutTextXY(8, 8 + dy, text);
  // OutTextXY works relative to the view port while Mask takes screen coordinates: 8 in the strip
  // is 300 + 8 = 308 here. The mask stays at dy 0, so a lowered glyph gives a different result
  // from an unlowered one.
  return Mask(8, 308, c);
}

class EditForm : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Size 2 doubles the 8 by 8 default font to 16 pixels, the width of one form cell and of Mask.
    // Reference sets no text style itself and depends on this one.
    platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 2);
  }
  // Runs the form with the script; returns the exit key variable (starting as 'Z').
  char Run(ui::TEditForm& form, const std::string& script) {
    ui::ShowEditForm(form);
    Script(script);
    // The start value shows whether the form wrote an exit key at all: a 'Z' coming back means the
    // variable was left alone, as after Return and Esc.
    char exitKey = 'Z';
    ui::RunEditForm(exitKey, form);
    return exitKey;
  }
  // What the form looks like when drawn afresh with its current text.
  static std::vector<std::uint8_t> Fresh(ui::TEditForm& form) {
    // This draws over the form on the screen, so a caller must grab the edited picture before
    // calling it.
    ui::ShowEditForm(form);
    return FormArea();
  }
};

// Each script command needs its own line end, so the repeated piece must bring its newline along.
std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// Both start and result must be full lines of 30 cells, padded with blanks, because the comparison
// covers the whole stored line.
struct EditCase {
  const char* name;
  std::string start;
  std::string script;
  std::string result;
  bool insertMode;
};
// GoogleTest finds this by its name and argument types and prints the case name in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditKeys : public EditForm, public ::testing::WithParamInterface<EditCase> {};

// The text edited in place, and the screen as if drawn afresh (edit and show colours match).
TEST_P(EditKeys, ChangeTheCellsAndRedrawThemExactly) {
  const EditCase& c = GetParam();
  ui::TEditForm form = MakeForm(c.start, c.insertMode, 4);
  EXPECT_EQ(Run(form, c.script), 'Z');
  EXPECT_EQ(form.Lines[0], c.result);
  // Every edit must keep the line at 30 cells, filling with blanks or dropping the last cell. The
  // assertion stops the test before pictures of a line of another length are compared.
  ASSERT_EQ(form.Lines[0].size(), 30u);
  // Taken before Fresh redraws the same area. A cell that the editing keys failed to repaint shows
  // up as a difference between the two pictures.
  const auto edited = FormArea();
  EXPECT_EQ(edited, Fresh(form));
  // The keys in this table are either carried out or ignored quietly. Refused keys, which do
  // sound, have their own test.
  EXPECT_TRUE(Tones().empty());
}

// Inserting shifts the tail right and drops cell 30: four steps right stand on column 5, so x
// lands behind ABCD and the 3 is lost. On column 30 the cursor cannot advance, so of "xy" the y
// replaces the x. Ins opens a blank at the cursor without moving it, so q then goes in front of
// that blank and gives "Aq B". End after "2*y" stands on column 4, and Ctrl-Y also returns the
// cursor to column 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        EditCase{"InsertAtColumnFiveOfAFullLine", Alphabet, Repeat("key right\n", 4) + "type x\nkey return\n",
                 "ABCDxEFGHIJKLMNOPQRSTUVWXYZ012", true},
        EditCase{"DelAtColumnThirty", Alphabet, Repeat("key right\n", 29) + "key del\nkey return\n",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ012 ", true},
        EditCase{"RightStopsAtColumnThirty", Alphabet, Repeat("key right\n", 40) + "key del\nkey return\n",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ012 ", true},
        EditCase{"TypingAtColumnThirtyReplacesTheLastCell", Alphabet,
                 Repeat("key right\n", 29) + "type xy\nkey return\n", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012y", true},
        EditCase{"DelInTheMiddle", Alphabet, Repeat("key right\n", 2) + "key del\nkey return\n",
                 "ABDEFGHIJKLMNOPQRSTUVWXYZ0123 ", true},
        EditCase{"BackspaceDeletesTheCellBefore", Alphabet, "key right\nkey right\nkey backspace\nkey return\n",
                 "ACDEFGHIJKLMNOPQRSTUVWXYZ0123 ", true},
        EditCase{"BackspaceAtColumnOneDoesNothing", Alphabet, "key backspace\nkey left\nkey return\n", Alphabet, true},
        EditCase{"InsKeepsTheCursor", Alphabet, "key right\nkey ins\ntype q\nkey return\n",
                 "Aq BCDEFGHIJKLMNOPQRSTUVWXYZ01", true},
        EditCase{"OverwriteMode", Alphabet, "type xy\nkey return\n", "xyCDEFGHIJKLMNOPQRSTUVWXYZ0123", false},
        EditCase{"CommaIsStoredAsAPoint", std::string(30, ' '), "type 2,5\nkey return\n",
                 "2.5" + std::string(27, ' '), true},
        EditCase{"UpAndDownStayOnTheOnlyLine", Alphabet, "key up\nkey down\ntype q\nkey return\n",
                 "qABCDEFGHIJKLMNOPQRSTUVWXYZ012", true},
        EditCase{"F6InsertsTheFirstSpecialCharacter", Alphabet, "key f6\nkey return\n",
                 "dABCDEFGHIJKLMNOPQRSTUVWXYZ012", true},
        EditCase{"OtherFunctionKeysAreIgnoredSilently", Alphabet, "key f4\nkey pgup\nkey return\n", Alphabet, true},
        EditCase{"HomeGoesToTheFirstCell", Alphabet, Repeat("key right\n", 10) + "key home\ntype q\nkey return\n",
                 "qABCDEFGHIJKLMNOPQRSTUVWXYZ012", true},
        EditCase{"EndGoesBehindTheText", "2*y" + std::string(27, ' '), "key end\ntype +1\nkey return\n",
                 "2*y+1" + std::string(25, ' '), true},
        EditCase{"EndOfAFullLineIsTheLastCell", Alphabet, "key end\ntype x\nkey return\n",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ012x", true},
        EditCase{"EndOfABlankLineIsTheFirstCell", std::string(30, ' '), "key right\nkey right\nkey end\ntype y\nkey return\n",
                 "y" + std::string(29, ' '), true},
        EditCase{"CtrlYClearsTheLineForANewText", Alphabet, "key right\nkey right\nkey ctrl-y\ntype 2*y\nkey return\n",
                 "2*y" + std::string(27, ' '), true},
        EditCase{"CtrlYInOverwriteMode", Alphabet, "key end\nkey ctrl-y\ntype ya\nkey return\n",
                 "ya" + std::string(28, ' '), false}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

struct ExitCase {
  const char* name;
  const char* script;
  char exitKey;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class EditExit : public EditForm, public ::testing::WithParamInterface<ExitCase> {};

// An extended key arrives as a zero followed by a second code, and a single char has room only for
// the latter. Return is no extended key and leaves the 'Z' in place.
TEST_P(EditExit, StoresOnlyTheSecondCodeOfAnExtendedExitKey) {
  ui::TEditForm form = MakeForm(DefaultFormula);
  EXPECT_EQ(Run(form, GetParam().script), GetParam().exitKey);
  // The typed q survives each of these exits, so leaving by a function key keeps the edit just as
  // Return does.
  EXPECT_EQ(form.Lines[0], "q" + DefaultFormula.substr(0, 29));
}

// F4 has no case here, because the form ignores it and stays open; its code would be the gap
// between 0x3D and 0x3F.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditExit,
    ::testing::Values(ExitCase{"F1", "type q\nkey f1\n", 0x3B}, ExitCase{"F2", "type q\nkey f2\n", 0x3C},
                      ExitCase{"F3", "type q\nkey f3\n", 0x3D}, ExitCase{"F5", "type q\nkey f5\n", 0x3F},
                      ExitCase{"Return", "type q\nkey return\n", 'Z'}),
    [](const ::testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.name); });

TEST_F(EditForm, EscBeepsOnceAndPutsTheTextBack) {
  ui::TEditForm form = MakeForm(DefaultFormula);
  // The script mixes inserting, deleting and a special character, so putting the text back must
  // undo the whole session and not just the last key.
  EXPECT_EQ(Run(form, "type xyz\nkey del\nkey f7\nkey esc\n"), 'Z');
  EXPECT_EQ(form.Lines[0], DefaultFormula);
  EXPECT_EQ(form.SavedLines[0], DefaultFormula);
  // One beep is two tones in this order. Two refused keys therefore give four entries, as in
  // RefusedKeysBeepAndChangeNothing.
  const std::vector<std::pair<int, int>> beep = {{440, 50}, {880, 100}};
  EXPECT_EQ(Tones(), beep);
}

// Clearing the line must leave the saved copy untouched, or Esc would bring back a blank line.
TEST_F(EditForm, EscAfterCtrlYPutsTheOldTextBack) {
  ui::TEditForm form = MakeForm(Alphabet, true, 4);
  Run(form, "key ctrl-y\ntype q\nkey esc\n");
  EXPECT_EQ(form.Lines[0], Alphabet);
}

TEST_F(EditForm, RefusedKeysBeepAndChangeNothing) {
  ui::TEditForm form = MakeForm(Alphabet);
  // The exclamation mark and Tab are each refused with one beep, and the form stays open until
  // Return.
  Run(form, "type !\nkey tab\nkey return\n");
  EXPECT_EQ(form.Lines[0], Alphabet);
  const std::vector<std::pair<int, int>> beeps = {{440, 50}, {880, 100}, {440, 50}, {880, 100}};
  EXPECT_EQ(Tones(), beeps);
}

TEST_F(EditForm, F7InsertsDDrawnAsTheDeltaGlyph) {
  ui::TEditForm form = MakeForm(DefaultFormula);
  Run(form, "key f7\nkey return\n");
  EXPECT_EQ(form.Lines[0], "D" + DefaultFormula.substr(0, 29));
  // The delta's apex stands 4 pixels above the cell, where no letter reaches.
  const int x = CellX(form, 1), y = CellY(form, 1);
  // The three points are the tip and the two ends of the base: 8 pixels in at the top, then 2 and
  // 14 pixels in on row 12.
  EXPECT_EQ(uitest::Pixel(x + 8, y - 4), form.EditTextColor);
  EXPECT_EQ(uitest::Pixel(x + 2, y + 12), form.EditTextColor);
  EXPECT_EQ(uitest::Pixel(x + 14, y + 12), form.EditTextColor);
  EXPECT_NE(Mask(x, y, form.EditTextColor), Reference("D", 0, form.EditTextColor));
}

TEST_F(EditForm, CommaIsShownAsACommaAndTheFormulaAsWrittenOnPaper) {
  ui::TEditForm form = MakeForm("2*y - ya, ne" + std::string(18, ' '));
  ui::ShowEditForm(form);
  const int c = form.ShowTextColor;
  // Each entry gives the column, the glyph expected there and how many pixels it is lowered. In
  // the text above, "ya" takes columns 7 and 8, the comma column 9 and "ne" columns 11 and 12.
  struct { int col; const char* glyph; int dy; } cells[] = {
      {1, "2", 0}, {2, "∙", 0}, {3, "y", 0}, {7, "y", 0}, {8, "a", 3},   // a after y: lowered
      {9, ",", 0},                                                      // the point shown as a comma
      {11, "n", 0}, {12, "e", 3}};                                      // e after n: lowered
  for (auto cell : cells) {
    // Read while the form is the last thing drawn, since Reference switches to the scratch strip.
    const auto shown = Mask(CellX(form, cell.col), CellY(form, 1), c);
    ui::ShowEditForm(form);
    EXPECT_EQ(shown, Reference(cell.glyph, cell.dy, c)) << "column " << cell.col;
    ui::ShowEditForm(form);
  }
  // These two checks give the loop its meaning: if comma and point, or lowered and unlowered
  // letters, produced equal masks, the comparisons above could not tell them apart.
  EXPECT_NE(Reference(",", 0, c), Reference(".", 0, c));
  EXPECT_NE(Reference("a", 3, c), Reference("a", 0, c));
}

TEST_F(EditForm, ShowPlacesTitlePrefixTextAndSuffix) {
  ui::TEditForm form = MakeForm(DefaultFormula);
  ui::ShowEditForm(form);
  std::filesystem::create_directories(uitest::ShotDir());
  // The pointer is hidden so that it does not appear in the picture.
  ui::HideMouse();
  ASSERT_TRUE(platform::headless::Screenshot(std::string(uitest::ShotDir()) + "/formula_form.png"));
  EXPECT_EQ(ui::ColumnX(form, -4), 36);
  EXPECT_EQ(ui::LineY(form, -1), 7);
  EXPECT_EQ(ui::ColumnX(form, -6), 4);
  EXPECT_EQ(ui::LineY(form, 1), 43);
  EXPECT_EQ(ui::ColumnX(form, 31), 596);
  const int c = form.ShowTextColor;
  EXPECT_EQ(Mask(FormX1 + 4, FormY1 + 43, c), Reference("y", 0, c));     // "yneu = "
  ui::ShowEditForm(form);
  EXPECT_EQ(Mask(FormX1 + 20, FormY1 + 43, c), Reference("n", 3, c));
  ui::ShowEditForm(form);
  EXPECT_EQ(Mask(FormX1 + 596, FormY1 + 43, c), Reference(";", 0, c));
  ui::ShowEditForm(form);
  EXPECT_EQ(uitest::Pixel(FormX1 + 1, FormY1 + 1), form.ShowBackColor);   // flood-filled
  EXPECT_EQ(uitest::Pixel(FormX2, FormY2), form.ShowBackColor);

}

TEST_F(EditForm, ThePrefixsLettersAfterItsFirstAreItsIndexInEveryLanguage) {
  struct Case { const char* prefix; const char* lowered; };
  for (const Case& p : {Case{"yneu = ", "neu"}, Case{"ynew = ", "new"}, Case{"ynouv= ", "nouv"}}) {
    ui::TEditForm form = MakeForm(DefaultFormula);
    // Replaced after the form is set up, since MakeForm has no parameter for it; the next
    // ShowEditForm draws the new prefix.
    form.PrefixText = p.prefix;
    // Decoded so that i counts characters, which is what columns count, and not UTF-8 bytes.
    const std::u32string prefix = platform::DecodeUtf8(p.prefix);
    const std::size_t index = std::string_view(p.lowered).size();
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      ui::ShowEditForm(form);
      const int c = form.ShowTextColor;
      const auto shown = Mask(FormX1 + ui::ColumnX(form, static_cast<int>(i) - 6), CellY(form, 1), c);
      // Character 0 is the y and stays on the line. For "neu" the index is 3, so characters 1 to 3
      // are lowered and the blanks and equals sign are not; for "nouv" it is characters 1 to 4.
      const bool lowered = i >= 1 && i <= index;
      EXPECT_EQ(shown, Reference(platform::EncodeUtf8(prefix.substr(i, 1)), lowered ? 3 : 0, c))
          << p.prefix << ", character " << i;
    }
  }
}

}  // namespace
