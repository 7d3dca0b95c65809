// Formula entry: the form that edits the user formula in place.
#include "app/formula_entry.h"

#include <algorithm>
#include <array>

#include "app/formula_fault_texts.h"
#include "app/formula_help.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "formula/user_step.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "ui/box.h"
#include "ui/mouse.h"

namespace app {

ui::TEditForm FormulaForm;
bool FormulaFormBuilt = false;

namespace {

constexpr int FormulaCells = 30;
constexpr int FaultBoxY = 140;   // below the formula form (rows 50..120)
// The form reaches past the formula box's right edge (x 610) so that the 30th cell, the
// cursor on it and the ";" after it show whole (the cell ends at x 625, the ";" at x 635).
constexpr int FormRight = 637;

constexpr std::array<std::string_view, 3> FormTitles = {
    "Geben Sie die neue Gleichung ein!", "Insert your own equation!",
    "Donner votre propre fonction: "};
// The name of the new value before the formula; seven cells end at the formula's first.
constexpr std::array<std::string_view, 3> FormPrefixes = {"yneu = ", "ynew = ", "ynouv= "};

void UseUserFormula() {
  sim::CalcMode = sim::calc::UserFormula;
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
  ui::InitEditForm(FormulaForm, {.X1 = r.X1,
                                 .Y1 = r.Y1,
                                 .X2 = std::max<int>(r.X2, FormRight),
                                 .Y2 = r.Y2,
                                 .Allowed = ui::FormulaAllowed(),
                                 .IndexAfter = ui::FormulaIndexAfter(),
                                 .IndexChars = ui::FormulaIndexChars(),
                                 .SpecialChars = ui::FormulaSpecialChars,
                                 .Glyphs = ui::FormulaGlyphs(),
                                 .Text = formula::InitialFormula,
                                 .Title = FormTitles[static_cast<std::size_t>(language)],
                                 .LeadText = "",
                                 .PrefixText = FormPrefixes[static_cast<std::size_t>(language)],
                                 .SuffixText = ";",
                                 .LineCount = 1,
                                 .ReservedWord = 0,
                                 .OriginX = 100,
                                 .OriginY = 25,
                                 .CharWidth = 16,
                                 .LineHeight = 18,
                                 .GapAfterLine = 2,
                                 .MinCol = 1,
                                 .MaxCol = FormulaCells,
                                 .MinRow = 1,
                                 .MaxRow = 1,
                                 .StartCol = 1,
                                 .StartRow = 1,
                                 .ExitFnKeys = ui::FormulaExitFnKeys,
                                 .ExitKey1 = platform::key::Return,
                                 .ExitKey2 = platform::key::Return,
                                 .CancelKey = platform::key::Esc,
                                 .ShowTextColor = c.ColorMap[1],
                                 .ShowBackColor = c.ColorMap[7],
                                 .CursorColor = c.ColorMap[1],
                                 .EditBackColor = c.ColorMap[7],
                                 .ReservedColor = c.ColorMap[4],
                                 .EditTextColor = c.ColorMap[4],
                                 .InsertMode = true});
  formula::BindFormulaText(&FormulaForm.Lines[0]);
  FormulaFormBuilt = true;
}

void FitFormColours(ui::TEditForm& form) {
  const display::TColorScheme& c = display::ColorScheme;
  int text = c.ColorMap[1];
  int back = c.ColorMap[7];
  int edit = c.ColorMap[4];
  // The monochrome scheme maps colours 1, 4 and 7 alike: the menus' dark text on their fill.
  if (text == back) {
    text = c.ItemTextColor;
    back = c.MenuFillColor;
    edit = c.ItemTextColor;
  }
  form.ShowTextColor = static_cast<std::int16_t>(text);
  form.ShowBackColor = static_cast<std::int16_t>(back);
  form.CursorColor = static_cast<std::int16_t>(text);
  form.EditBackColor = static_cast<std::int16_t>(back);
  form.ReservedColor = static_cast<std::int16_t>(edit);
  form.EditTextColor = static_cast<std::int16_t>(edit);
}

void EnterFormula() {
  if (!FormulaFormBuilt) return;
  FitFormColours(FormulaForm);   // the scheme may have changed since start-up
  ui::ShowEditForm(FormulaForm);
  const std::string before = FormulaForm.Lines[0];
  const std::int16_t startCol = FormulaForm.StartCol;
  // Every way out that puts the text to work (Return, F2, F3, F5) checks it first; a faulty
  // formula is reported and edited further, so the chain is never handed to a formula that
  // would wipe it. F1 shows the formula's help and goes on where the cursor was; Esc keeps the
  // text the form opened with. A formula loaded from a file is taken as it stands.
  for (bool again = false;; again = true) {
    char exitKey = 0;
    ui::RunEditForm(exitKey, FormulaForm);
    const bool extended = ui::FormEndKey == 0;
    if (ui::FormEndKey == FormulaForm.CancelKey || (extended && exitKey == FormulaForm.CancelKey)) {
      if (again) FormulaForm.Lines[0] = before;   // back to the text it opened with
      break;
    }
    if (extended && static_cast<std::uint8_t>(exitKey) == platform::scan::F1) {
      ShowFormulaHelp();
      FormulaForm.StartCol = ui::FormEndCol;
      continue;
    }
    const formula::FormulaCheck check = formula::CheckFormula(FormulaForm.Lines[0]);
    if (check.Fault == formula::FormulaFault::None) break;
    ShowFormulaFault(check);
    // The cursor starts where the fault is.
    FormulaForm.StartCol = static_cast<std::int16_t>(
        std::clamp<int>(check.Position, FormulaForm.MinCol, FormulaForm.MaxCol));
  }
  FormulaForm.StartCol = startCol;
}

void ShowFormulaFault(const formula::FormulaCheck& check) {
  platform::TextSettingsType text{};
  platform::GetTextSettings(text);
  // Message boxes measure in the 8x8 font at size 1; the form uses size 2.
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  const std::string message = FormulaFaultMessage(check, display::Language);
  const int width = 8 * platform::TextLength(message) + 40;
  const int x = std::max(0, (display::MaxX + 1 - width) / 2);
  const bool pointerShown = ui::MouseShown != 0;
  ui::MessageBox(ui::MsgBox, x, FaultBoxY, 0, platform::GetMaxColor(), message);
  if (!pointerShown) ui::HideMouse();   // closing the box shows it; the form runs without it
  platform::SetTextStyle(text.font, text.direction, text.charsize);
}

void EnterFormulaCommand() {
  ui::HideMouse();
  LeaveZoom();
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 2);
  EnterFormula();
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  display::ClearRegion(1);
  display::SelectView(true, display::ChainView);
  sim::CalcMode = sim::calc::UserFormula;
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
