// The main loop and the dispatch of the menu commands.
#include "app/main_loop.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "app/choose_steps.h"
#include "app/colour_notice.h"
#include "app/config_load.h"
#include "app/experiment.h"
#include "app/extra_keys.h"
#include "app/formula_entry.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/menu_tree.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "app/zoom_entry.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "formula/user_step.h"
#include "io/config_file.h"
#include "io/value_listing.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "ui/file_dialog.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace app {

// Zero asks for the continue prompt: MainLoopCycle writes it once and sets this to 1, so it isn't
// rewritten on each pass. Code that may have overwritten the status line sets it back to 0.
std::int16_t StatusShown = 0;
// A request passed between a menu command and its helpers. The start value and boundary commands
// clear it before their menu and draw the chain at the end if it was raised meanwhile.
std::uint8_t RedrawNeeded = 0;
// Distance in pixels handed to StepPointer for one arrow key press.
std::int16_t KeyStepX = 10;
std::int16_t KeyStepY = 10;
std::string ConfigFileName;

namespace {


void MovePointerBy(int dx, int dy) {
  int x = 0;
  int y = 0;
  ui::GetMousePos(x, y);
  ui::SetMousePos(StepPointer(x, dx), StepPointer(y, dy));
}

// ---- Datei

void LoadConfiguration() {
  // The same string carries the file pattern in and the choice out. An empty result returns before
  // the tools are reset, so a dialog left without a file changes nothing in the lesson.
  ConfigFileName = "*.cfg";
  ui::SelectFile(ConfigFileName, LoadList);
  if (ConfigFileName.empty()) return;
  LessonToolsChainReset();
  OpenConfiguration(ConfigFileName, OpenPlace::Menu);
}

void SaveConfiguration() {
  // The formula text is copied over just before saving, so that io::ConfigFormula isn't left with
  // an older one. The start flags must already be set by the caller, as FileCommand does.
  io::ConfigFormula = FormulaTextUtf8();
  io::SaveConfig();
}

void ConfirmEnd() {
  ui::RunPullDown(EndMenu);
  if (EndMenu.Selected == EndQuit) EndProgram();
}

// ---- Bild

// After a colour change every menu is rebuilt in the new colours and the screen redrawn.
void ColoursChanged() { RebuildScreen(2); }

// ---- Ränder

void ChooseBoundary(const std::string& caption, int mark, bool left, bool right) {
  ui::OpenCaption(BoundaryMenu, caption);
  BoundaryMenu.Marks[1] = static_cast<std::uint8_t>(mark);
  BoundaryMenu.Selected = 0;
  ui::RunSubMenu(BoundaryMenu);
  // The row number itself is stored as the boundary code, so the menu's rows must keep the order
  // of those codes. Row 2 chosen for both ends, for example, puts 2 into LeftBoundary and
  // RightBoundary. Row 0 means no choice and leaves both ends as they were.
  const int k = BoundaryMenu.Selected;
  if (k > 0) {
    if (left) sim::LeftBoundary = static_cast<std::uint8_t>(k);
    if (right) sim::RightBoundary = static_cast<std::uint8_t>(k);
    sim::InstallBoundaries();
  }
  ui::CloseCaption(BoundaryMenu);
  // Only a request: BoundariesCommand does the drawing, after the caption has been closed.
  if (k == BoundaryFixedW1 || k == BoundaryFixedTwiceW1) RedrawNeeded = 1;
}

// ---- Rechenservice

void SelectStepRule(int mode) {
  // Must be tested before CalcMode is overwritten. Leaving the user formula sets 10 steps a
  // picture, while a change between waves and heat flow keeps the number chosen.
  if (sim::CalcMode == sim::calc::UserFormula) StepsPerPicture = 10;
  sim::CalcMode = static_cast<std::int16_t>(mode);
  SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
}

void OutputValues() {
  // DispatchTitleHeld shows the pointer again once the command is done.
  ui::HideMouse();
  // Cleared so that a row chosen last time can't count as a choice now and write or print the
  // values again.
  OutputMenu.Selected = 0;
  ui::RunPullDown(OutputMenu);
  if (OutputMenu.Selected == OutputFile) io::WriteValueFile();
  if (OutputMenu.Selected == OutputPrinter) io::PrintValues();
}

}  // namespace

// Compares within 0.001 because a float rarely equals a decimal constant exactly. The levels lie
// at least 0.015 apart, so at most one matches: 0.0305 gives the medium mark, 0.04 gives 0, and
// MaterialCommand then leaves the menu's mark alone.
int CouplingMark(float coupling) {
  int mark = 0;
  if (std::fabs(coupling - 0.015) < 0.001) mark = MaterialCouplingSmall;
  if (std::fabs(coupling - 0.03) < 0.001) mark = MaterialCouplingMedium;
  if (std::fabs(coupling - 0.06) < 0.001) mark = MaterialCouplingLarge;
  return mark;
}

int DeviationMark(int deviation) {
  switch (deviation) {
    case 2: return MaterialDeviationI;
    case 3: return MaterialDeviationII;
    case 1: return MaterialDeviationNone;
    default: return 0;
  }
}

void FileCommand() {
  ui::RunPullDown(FileMenu);
  // Runs after the menu for every outcome, so the zoom view is left even when nothing was chosen.
  LeaveZoom();
  switch (FileMenu.Selected) {
    case FileNew:
      sim::NewAll();
      SetFormulaText(formula::DefaultFormula);
      // Reads CalcMode after NewAll, so the step count fits the mode in force from now on: 1 for a
      // user formula, otherwise 10.
      StepsPerPicture = sim::CalcMode == sim::calc::UserFormula ? 1 : 10;
      LessonToolsChainReset();
      display::RedrawChain();
      break;
    case FileResetStart:
      sim::ResetStartValues();
      LessonToolsChainReset();
      break;
    case FileLoad:
      LoadConfiguration();
      break;
    case FileSave:
      StartInExperiment = 0;
      StartNonstop = 0;
      SaveConfiguration();
      break;
    case FileSaveExperiment:
      // Raised only around the save and dropped right after it, so that the running session
      // doesn't keep the flag.
      StartInExperiment = 1;
      SaveConfiguration();
      StartInExperiment = 0;
      break;
    case FileSaveNonstop:
      StartInExperiment = 0;
      StartNonstop = 1;
      SaveConfiguration();
      StartNonstop = 0;
      break;
    case FileEnd:
      ConfirmEnd();
      break;
    default:
      break;   // the separators
  }
}

void PictureCommand() {
  switch (sim::ChainLength) {
    case 128: PictureMenu.Marks[1] = PictureLength128; break;
    case 80: PictureMenu.Marks[1] = PictureLength80; break;
    case 64: PictureMenu.Marks[1] = PictureLength64; break;
    case 32: PictureMenu.Marks[1] = PictureSeparator1; break;   // 32 links: no entry of its own
    default: break;
  }
  ui::RunSubMenu(PictureMenu);
  const int k = PictureMenu.Selected;
  switch (k) {
    case PictureLength128: sim::SetChainLength(128); break;
    case PictureLength80: sim::SetChainLength(80); break;
    case PictureLength64: sim::SetChainLength(64); break;
    case PictureCircles:
      // The drawing function and the style number describe the same choice and must change
      // together: 1 goes with circles, 2 with the line.
      display::DrawChainProc = display::DrawChainCircles;
      display::DrawStyle = 1;
      break;
    case PictureLine:
      display::DrawChainProc = display::DrawChainLine;
      display::DrawStyle = 2;
      break;
    case PictureZoom:
      ui::SetMousePos(400, 240);
      if (display::Zoomed != 0) {
        LeaveZoom();
      } else {
        EnterZoom();
      }
      break;
    case PictureInvert:
      display::InvertColors = display::InvertColors != 0 ? 0 : 1;
      ColoursChanged();
      TellInvertNotShown();   // black and white has no inverted form: say so
      break;
    case PictureMonochrome:
      display::Monochrome = display::Monochrome != 0 ? 0 : 1;
      ColoursChanged();
      break;
    default:
      break;
  }
  // Every choice from the first length to the second separator, the separators too, rebuilds
  // the picture.
  if (k >= PictureLength128 && k <= PictureSeparator2) {
    LeaveZoom();
    // The views are set up again before anything is drawn, since the chain length may just have
    // changed. Clearing comes next, and the mode title is drawn last because it lies in the
    // cleared area.
    display::SetUpViews();
    display::ClearRegion(1);
    display::RedrawChain();
    display::RedrawChain();
    display::DrawModeTitle();
  }
}

void MaterialCommand() {
  // A mark of 0 means the current value fits no menu entry, and the earlier mark stays. Marks[1]
  // belongs to the coupling group, Marks[3] to the deviation group.
  if (const int mark = CouplingMark(sim::Coupling); mark != 0) {
    MaterialMenu.Marks[1] = static_cast<std::uint8_t>(mark);
  }
  if (const int mark = DeviationMark(sim::MaterialDeviation); mark != 0) {
    MaterialMenu.Marks[3] = static_cast<std::uint8_t>(mark);
  }
  ui::RunSubMenu(MaterialMenu);
  const int k = MaterialMenu.Selected;
  switch (k) {
    case MaterialCouplingSmall: sim::SetCouplingLevel(sim::CouplingLevel::Small); break;
    case MaterialCouplingMedium: sim::SetCouplingLevel(sim::CouplingLevel::Medium); break;
    case MaterialCouplingLarge: sim::SetCouplingLevel(sim::CouplingLevel::Large); break;
    case MaterialDeviationI: sim::SetMaterialDeviation(sim::Deviation::I); break;
    case MaterialDeviationII: sim::SetMaterialDeviation(sim::Deviation::II); break;
    case MaterialDeviationNone: sim::SetMaterialDeviation(sim::Deviation::None); break;
    default: break;
  }
  // The second zone follows from the first for any choice, the blank lines included.
  if (k > 0) sim::DeriveZoneConstants();
  // Relies on the order of the menu constants: entries numbered below the first deviation change
  // the constants without redrawing the chain.
  if (k >= MaterialDeviationI) {
    LeaveZoom();
    display::ClearChainView();
    display::DrawChain();
  }
}

void StartValuesCommand() {
  LeaveZoom();
  RedrawNeeded = 0;
  ui::OpenCaption(StartMenu, display::CaptionSelect);
  ui::RunPullDown(StartMenu);
  ui::CloseCaption(StartMenu);
  ui::OpenCaption(StartMenu, display::CaptionPlace);
  switch (StartMenu.Selected) {
    case StartBell: PlaceBell(); break;
    case StartPulseLeft: sim::StartLeftPulse(); break;
    case StartPulseRight: sim::StartRightPulse(); break;
    default: break;
  }
  // Also relies on the menu order, with the pulses after the bell. The drawing itself waits until
  // the caption is closed.
  if (StartMenu.Selected > StartBell) RedrawNeeded = 1;
  ui::CloseCaption(StartMenu);
  if (RedrawNeeded != 0) display::DrawChain();
}

void BoundariesCommand() {
  LeaveZoom();
  RedrawNeeded = 0;
  ui::RunPullDown(SideMenu);
  switch (SideMenu.Selected) {
    case SideLeft: ChooseBoundary(display::CaptionLeftEnd, sim::LeftBoundary, true, false); break;
    case SideRight: ChooseBoundary(display::CaptionRightEnd, sim::RightBoundary, false, true); break;
    // Passes 0 as the mark because the two ends may hold different boundaries.
    case SideBoth: ChooseBoundary(display::CaptionBothEnds, 0, true, true); break;
    default: break;
  }
  if (RedrawNeeded != 0) display::DrawChain();
}

void ExperimentCommand() {
  LeaveZoom();
  display::ShowStatus(display::MsgExperimentHint);
  // Brings the stored clamp position into range before the pointer is put there; a ClampY of 470,
  // for example, becomes 450.
  ClampX = std::clamp<std::int16_t>(ClampX, 2, 638);
  ClampY = std::clamp<std::int16_t>(ClampY, 40, 450);
  ui::SetMousePos(ClampX, ClampY);
  ClampReapply = 1;   // grip the chain at once, before the pointer moves
  ExperimentMode();
  display::DrawChain();
  ui::ShowMouse();
}

void RunServiceCommand() {
  ui::RunPullDown(RunMenu);
  switch (RunMenu.Selected) {
    case RunOnePicture:
      // The pointer rests on the title, ready for the next picture.
      ui::SetMousePos(MenuBar.Left[TitleRunService] + 30, 10);
      OnePicture();
      break;
    case RunNonstop: NonstopRun(); break;
    case RunSteps: ChooseSteps(); break;
    case RunSeparator1: ui::HideMouse(); break;   // the separator row hides the pointer
    case RunWaves: SelectStepRule(sim::calc::Waves); break;
    case RunHeatFlow: SelectStepRule(sim::calc::HeatFlow); break;
    case RunUserFormula: SelectUserFormula(); break;
    case RunEnterFormula: EnterFormulaCommand(); break;
    case RunPrintValues: OutputValues(); break;
    default: break;
  }
}

// Declared ahead because DispatchTitle calls it before its definition.
void DispatchTitleHeld(int t);

void DispatchTitle(int t) {
  // Menus, dialogs and pickers own the screen: the lesson tools' overlays wait meanwhile.
  platform::HoldOverlays();
  // The early returns sit in the called function, so they still come back here and each hold is
  // matched by its release.
  DispatchTitleHeld(t);
  platform::ReleaseOverlays();
}

void DispatchTitleHeld(int t) {
  if (t == TitleExperiment) {
    ExperimentCommand();   // no pull-down, no highlight; it writes the continue prompt itself
    return;
  }
  if (t < TitleFile || t > TitleRunService) return;   // 0 nothing chosen, or the blank title
  // Highlights the title while its command runs; the second toggle with the same title below takes
  // the highlight off. A return added between the two would leave it on.
  ui::ToggleBarItem(MenuBar, t);
  switch (t) {
    case TitleFile: FileCommand(); break;
    case TitlePicture: PictureCommand(); break;
    case TitleMaterial: MaterialCommand(); break;
    case TitleStartValues: StartValuesCommand(); break;
    case TitleBoundaries: BoundariesCommand(); break;
    case TitleRunService: RunServiceCommand(); break;
    default: break;
  }
  ui::ShowMouse();
  StatusShown = 0;
  // Waits for keys and buttons to come to rest, so that the press which ended the command doesn't
  // start another one in the next pass.
  ui::WaitInputIdle();
  ui::ToggleBarItem(MenuBar, t);
}

void HandleKey() {
  LastKey = platform::ReadKey();
  switch (LastKey) {
    case platform::key::Esc:
      if (display::Zoomed != 0) {
        LeaveZoom();
      } else {
        // Into the menu bar: the next pass runs it, so the keyboard can choose a title.
        ui::SetMousePos(10, 10);
        ui::WaitInputIdle();
      }
      break;
    case '+':
      OnePicture();
      ui::ShowMouse();
      break;
    case '-':
      PictureBack();
      break;
    case platform::key::Extended:
      // Extended keys arrive as two reads, the marker and then the scan code. The cast to unsigned
      // keeps codes above 127 from turning negative where char is signed.
      LastKey = platform::ReadKey();
      switch (static_cast<std::uint8_t>(LastKey)) {
        case platform::scan::Left: MovePointerBy(-KeyStepX, 0); break;
        case platform::scan::Right: MovePointerBy(KeyStepX, 0); break;
        case platform::scan::Up: MovePointerBy(0, -KeyStepY); break;
        case platform::scan::Down: MovePointerBy(0, KeyStepY); break;
        default: HandleExtraKey(static_cast<std::uint8_t>(LastKey), KeyPlace::MainScreen); break;
      }
      break;
    default:
      break;
  }
}

void MainLoopCycle() {
  if (platform::KeyPressed()) {
    HandleKey();
    display::DropKeysTypedMeanwhile();   // keys typed during a long action are dropped
  }
  // Polled after the key, so that a pointer moved by it counts in the same pass: Esc outside the
  // zoom puts the pointer at row 10, which is below 18, and the menu bar runs at once.
  ui::PollMouse();
  if (ui::MouseState.Y < 18) {
    ui::RunMenuBar(MenuBar);
    StatusShown = 0;
  }
  DispatchTitle(MenuBar.Selected);
  // DispatchTitle is called on each pass and does nothing for 0, so without this reset the same
  // command would run again.
  MenuBar.Selected = 0;
  ui::PollMouse();
  if (StatusShown == 0) {
    StatusShown = 1;
    display::ShowStatus(display::MsgContinue);
  }
  platform::PresentIfDue();
}

void MainLoop() {
  // Has no exit of its own; choosing to quit goes through ConfirmEnd to EndProgram.
  for (;;) MainLoopCycle();
}

// Repeats the initial values given at the top of the file, so a change to one of them belongs in
// both places.
void InitMainLoop() {
  StatusShown = 0;
  RedrawNeeded = 0;
  KeyStepX = 10;
  KeyStepY = 10;
  ConfigFileName.clear();
}

}  // namespace app
