// Loading a configuration from the menu and rebuilding the screen after it.
#include "app/config_load.h"

#include "app/app_state.h"
#include "app/experiment.h"
#include "app/formula_entry.h"
#include "app/menu_tree.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "io/config_file.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace app {

void RebuildScreen(int openTitle) {
  display::SetUpViews();
  ui::HideMouse();
  display::ClearRegion(1);
  BuildMenuTree();
  ui::DrawMenuBar(MenuBar);
  // The bar was redrawn without the highlight of the open title; put it back so that the
  // closing toggle of the command removes it instead of leaving it behind.
  if (openTitle != 0) ui::ToggleBarItem(MenuBar, openTitle);
  SelectCalcMode(sim::CalcMode);
  LeaveZoom();
  display::DrawChain();
}

void ResetClampForLoad() {
  // Where the clamp was left last may be off the chain (up by the menu bar, where the mode
  // would end at once); a loaded experiment starts as one loaded at program start does.
  ClampX = 350;
  ClampY = 240;
  ClampReapply = 1;
}

void LoadChosenConfiguration(const std::string& name) {
  // A file that cannot be read leaves everything as it was: nothing to bring in line, and its
  // start flags are not its own.
  if (!io::LoadConfig(name)) {
    ui::ShowMouse();
    return;
  }
  // Read three times as the program always did: the mode and the boundaries are installed
  // from the first load, which resets phases and pulses; the later reads put them back. Only
  // the first one reports a fault of the file.
  SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
  io::ReloadConfig(name);
  display::RedrawChain();
  io::ReloadConfig(name);
  // Only a file read to its end carries a formula and its own start flags; after a cut load
  // the formula in the form stays and nothing is started.
  const bool complete = io::ConfigFormulaLoaded();
  if (complete) SetFormulaText(io::ConfigFormula);
  // The file may bring another chain length and another colour scheme.
  RebuildScreen(1);
  if (complete && StartInExperiment != 0) {
    display::ShowStatus(display::MsgExperimentHint);   // as the Experimente command writes it
    ResetClampForLoad();
    ExperimentMode();
  }
  if (complete && StartNonstop != 0) NonstopRun();
  ui::ShowMouse();
}

}  // namespace app
