// Texts and layouts that must fit the screen in every language and on every adapter: the
// formula fault messages, the boundary captions over their menu, the caption screen's lines,
// and the formula form's colours in every scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/caption_layout.h"
#include "app/formula_entry.h"
#include "app/formula_fault_texts.h"
#include "app/menu_tree.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/graphics_startup.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace {

using formula::FormulaFault;

constexpr FormulaFault Faults[] = {
    FormulaFault::Empty,           FormulaFault::BadCharacter,   FormulaFault::BadNumber,
    FormulaFault::MissingOperand,  FormulaFault::MissingOperator, FormulaFault::MissingClose,
    FormulaFault::UnexpectedClose, FormulaFault::FunctionNeedsOpen, FormulaFault::TooDeep,
    FormulaFault::BadRange};

TEST(FormulaFaultMessages, NameKindAndPlaceInEachLanguage) {
  struct Case { int language; const char* text; };
  const Case cases[] = {
      {0, "Syntaxfehler bei Zeichen 20: schließende Klammer fehlt"},
      {1, "Syntax error at character 20: closing bracket missing"},
      {2, "Erreur de syntaxe, caractère 20 : parenthèse fermante manquante"},
      {3, "Syntaxfehler bei Zeichen 20: schließende Klammer fehlt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::FormulaFaultMessage({FormulaFault::MissingClose, 20}, c.language), c.text);
  }
}

TEST(FormulaFaultMessages, EveryKindHasItsOwnTextThatFitsTheBox) {
  for (int language = 0; language < 3; ++language) {
    std::vector<std::string> seen;
    for (FormulaFault f : Faults) {
      const std::string m = app::FormulaFaultMessage({f, 30}, language);
      SCOPED_TRACE(m);
      // The message box is 8 pixels a character and 40 wide; it must fit 640 pixels.
      EXPECT_LE(8 * platform::TextLength(m) + 40, 640);
      EXPECT_NE(m.find("30"), std::string::npos) << "the position is named";
      EXPECT_EQ(std::count(seen.begin(), seen.end(), m), 0) << "two kinds with one text";
      seen.push_back(m);
      // Every character has a glyph of the code page the screen font draws.
      for (char32_t ch : platform::DecodeUtf8(m)) EXPECT_GE(platform::UnicodeToCp437(ch), 0);
    }
  }
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override { displaytest::StartScreen("vga"); }
  void TearDown() override {
    display::Language = 0;
    display::FillTextSlots();
    display::Monochrome = 0;
    display::InvertColors = 0;
  }
};

// The three boundary captions stand at x 10 of the strip over the boundary menu and must not
// be cut at its right edge.
TEST_F(Screens, BoundaryCaptionsFitTheirStrip) {
  app::InitRunControl();
  display::SetColorScheme();
  app::BuildMenuTree();
  for (int language = 0; language < 3; ++language) {
    display::Language = static_cast<std::int16_t>(language);
    display::FillTextSlots();
    for (const std::string* t : {&display::CaptionBothEnds, &display::CaptionLeftEnd,
                                 &display::CaptionRightEnd}) {
      EXPECT_LE(10 + 8 * platform::TextLength(*t), app::BoundaryMenu.Width)
          << "'" << *t << "' language " << language;
    }
  }
}

// Caption lines in SansSerif size 4 and the start prompt below them, on each adapter: the
// lowest line's letters end above the prompt, which stands at maximum y - 30.
TEST_F(Screens, CaptionLinesStayAboveTheStartPrompt) {
  for (const char* adapter : {"vga", "ega", "herc"}) {
    SCOPED_TRACE(adapter);
    displaytest::StartScreen(adapter);
    const int maxY = display::MaxY;
    platform::SetTextStyle(platform::SansSerifFont, platform::HorizDir, 4);
    // Capitals and descenders: the tallest a line can reach.
    const int lineHeight = platform::TextHeight("Hg") * 3 / 2;
    for (int k = 1; k < 4; ++k) {
      EXPECT_LT(app::CaptionLineTop(k, maxY) + lineHeight, app::CaptionLineTop(k + 1, maxY));
    }
    EXPECT_LT(app::CaptionLineTop(4, maxY) + lineHeight, maxY - 30);
    EXPECT_GE(app::CaptionLineTop(1, maxY), 30);
  }
  // The 480-row screen keeps its rows.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(app::CaptionLineTop(k, 479), app::CaptionLineY[k - 1]);
}

// The form's colours in each scheme: text and box never the same colour; the colour scheme
// keeps colour 1 on 7 with red for editing.
TEST_F(Screens, FormulaFormIsReadableInEveryScheme) {
  struct Case { const char* adapter; std::uint8_t mono; std::uint8_t invert; int text; int back; int edit; };
  const Case cases[] = {
      {"vga", 0, 0, 1, 7, 4},
      {"vga", 0, 1, 1, 7, 4},
      {"vga", 1, 0, 0, 15, 0},
      {"ega", 1, 0, 0, 15, 0},
      {"herc", 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + " mono " + std::to_string(c.mono) + " invert " +
                 std::to_string(c.invert));
    displaytest::StartScreen(c.adapter);
    display::Monochrome = c.mono;
    display::InvertColors = c.invert;
    display::SetColorScheme();
    ui::TEditForm form;
    app::FitFormColours(form);
    EXPECT_EQ(form.ShowTextColor, c.text);
    EXPECT_EQ(form.ShowBackColor, c.back);
    EXPECT_EQ(form.CursorColor, c.text);
    EXPECT_EQ(form.EditBackColor, c.back);
    EXPECT_EQ(form.EditTextColor, c.edit);
    EXPECT_NE(form.EditTextColor, form.EditBackColor);
  }
}

}  // namespace
