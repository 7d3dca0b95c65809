// Formula entry: the form that edits the user formula in place.
#include "app/formula_entry.h"

#include <array>

#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "formula/user_step.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "ui/mouse.h"

namespace app {

ui::TEditForm FormulaForm;
bool FormulaFormBuilt = false;

namespace {

constexpr int FormulaCells = 30;

constexpr std::array<std::string_view, 3> FormTitles = {
    "Geben Sie die neue Gleichung ein!", "Insert your own equation!",
    "Donner votre propre fonction: "};

void UseUserFormula() {
  sim::CalcMode = 3;
  SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
}

}  // namespace

void SetUpFormulaEntry() {
  formula::SetUpFormulaVariables();
  const int language = display::Language;
  if (language < 0 || language > 2) return;   // no title in that language: no form
  const display::TRegion r = display::ScreenRegions[3];
  const display::TColorScheme& c = display::ColorScheme;
  ui::InitEditForm(FormulaForm, r.X1, r.Y1, r.X2, r.Y2, ui::FormulaAllowed(),
                   ui::FormulaIndexAfter(), ui::FormulaIndexChars(), ui::FormulaSpecialChars,
                   ui::FormulaGlyphs(), formula::InitialFormula,
                   FormTitles[static_cast<std::size_t>(language)], "", "yneu = ", ";", 1, 0, 100,
                   25, 16, 18, 2, 1, FormulaCells, 1, 1, 1, 1, ui::FormulaExitFnKeys, 13, 13, 27,
                   c.ColorMap[1], c.ColorMap[7], c.ColorMap[1], c.ColorMap[7], c.ColorMap[4],
                   c.ColorMap[4], true);
  formula::BindFormulaText(&FormulaForm.Lines[0]);
  FormulaFormBuilt = true;
}

void EnterFormula() {
  if (!FormulaFormBuilt) return;
  ui::ShowEditForm(FormulaForm);
  char exitKey = 0;
  ui::RunEditForm(exitKey, FormulaForm);   // however editing ended, the text stands
}

void EnterFormulaCommand() {
  ui::HideMouse();
  display::LeaveZoom();
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 2);
  EnterFormula();
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  display::ClearRegion(1);
  display::SelectView(true, display::ChainView);
  sim::CalcMode = 3;
  StepsPerPicture = 1;
  SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
  display::DrawChain();
  ui::ShowMouse();
}

void SelectUserFormula() {
  ui::WaitInputIdle();
  UseUserFormula();
}

void SetFormulaText(std::string_view utf8) {
  std::string cells;
  for (char32_t ch : platform::DecodeUtf8(utf8)) {
    if (static_cast<int>(cells.size()) == FormulaCells) break;
    const int b = platform::UnicodeToCp437(ch);
    cells.push_back(static_cast<char>(b < 0 ? '?' : b));
  }
  cells.resize(FormulaCells, ' ');
  formula::FormulaText() = cells;
}

std::string FormulaTextUtf8() {
  std::u32string chars;
  for (char b : formula::FormulaText()) chars.push_back(platform::Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  return platform::EncodeUtf8(chars);
}

void InitFormulaEntry() {
  formula::BindFormulaText(nullptr);
  FormulaForm = ui::TEditForm{};
  FormulaFormBuilt = false;
}

}  // namespace app
