// The formula form's help: in every language and on every adapter it fits the screen in the
// 8x8 font, names every variable and function of the formula language, and its examples are
// formulas the form takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/formula_help.h"
#include "app/help_box.h"
#include "display/display_fixture.h"
#include "display/graphics_startup.h"
#include "formula/formula_check.h"
#include "platform/text.h"

namespace {

class FormulaHelp : public ::testing::TestWithParam<const char*> {};

TEST_P(FormulaHelp, EveryLineFitsTheBoxAndTheBoxTheSimulationArea) {
  displaytest::StartScreen(GetParam(), "wait 60000\n");
  for (int lang = 0; lang <= 2; ++lang) {
    SCOPED_TRACE("language " + std::to_string(lang));
    const std::vector<std::string> lines = app::FormulaHelpLines(lang);
    const app::THelpBoxRect r = app::HelpBoxRect(lines);
    EXPECT_GE(r.X1, 0);
    EXPECT_LE(r.X2, display::MaxX);
    EXPECT_GE(r.Y1, 18);
    EXPECT_LE(r.Y2, display::MaxY - 18);
    for (const std::string& l : lines) {
      EXPECT_LE(8 * platform::TextLength(l), r.X2 - r.X1 + 1 - 2 * app::HelpMargin) << l;
      for (char32_t c : platform::DecodeUtf8(l)) EXPECT_GE(platform::UnicodeToCp437(c), 0) << l;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, FormulaHelp, ::testing::Values("vga", "ega", "herc"));

TEST(FormulaHelpText, NamesTheVariablesFunctionsAndKeysInEachLanguage) {
  for (int lang = 0; lang <= 2; ++lang) {
    std::string all;
    for (const std::string& l : app::FormulaHelpLines(lang)) all += l + "\n";
    for (const char* word : {"  y ", " ya ", " dl ", " dr ", " k ", " a ", " yn ", "W1 = 10 000 000",
                             "ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC",
                             "F2, F3, F5", "Esc", "Ctrl+Y", "F6 ... F10"}) {
      const std::string w = lang == 0 && std::string(word) == "Ctrl+Y" ? "Strg+Y" : word;
      EXPECT_NE(all.find(w), std::string::npos) << "language " << lang << ": " << w;
    }
    // The languages differ line by line, apart from the blank ones.
    if (lang > 0) {
      EXPECT_NE(app::FormulaHelpLines(lang)[2], app::FormulaHelpLines(0)[2]);
    }
  }
}

TEST(FormulaHelpText, ItsExamplesAreWellFormedFormulasOfAtMostThirtyCharacters) {
  for (int lang = 0; lang <= 2; ++lang) {
    int examples = 0;
    for (const std::string& l : app::FormulaHelpLines(lang)) {
      // An example line: two blanks, the formula, then two or more blanks and what it shows.
      if (l.rfind("  2*y", 0) != 0 && l.rfind("  y +", 0) != 0) continue;
      const std::string formula = l.substr(2, l.find("  ", 2) - 2);
      ++examples;
      // Typed into the form, a comma is a decimal point.
      std::string typed = formula;
      for (char& c : typed) c = c == ',' ? '.' : c;
      EXPECT_LE(formula.size(), 30u) << formula;
      EXPECT_EQ(formula::CheckFormula(typed).Fault, formula::FormulaFault::None) << formula;
    }
    EXPECT_EQ(examples, 4) << "language " << lang;
  }
}

}  // namespace
