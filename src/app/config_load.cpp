// Loading a configuration from the menu and rebuilding the screen after it.
#include "app/config_load.h"

#include <vector>

#include "app/app_state.h"
#include "app/experiment.h"
#include "app/formula_entry.h"
#include "app/menu_tree.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "app/startup.h"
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

namespace {

// The menu's load: the mode and the boundaries are installed from the file, which restarts the
// ends (phases, pulses and the links they drive); the file's own values are then put back (the
// same bytes, applied again as the program always re-read them), so a saved experiment goes on
// exactly where it was saved.
void BringInLineFromMenu(const std::vector<std::uint8_t>& bytes) {
  SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
  io::LoadConfigFromBytes(bytes.data(), bytes.size());
  display::RedrawChain();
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
}

}  // namespace

bool OpenConfiguration(const std::string& name, OpenPlace place) {
  std::vector<std::uint8_t> bytes;
  const bool loaded = io::LoadConfig(name, bytes);
  if (place == OpenPlace::Menu) {
    // A file that cannot be read leaves everything as it was: nothing to bring in line, and its
    // start flags are not its own.
    if (loaded) BringInLineFromMenu(bytes);
    ui::ShowMouse();
    return loaded;
  }
  if (loaded) {
    ClampReapply = 1;
    CommandLineLoaded = true;
  }
  if (io::ConfigFormulaLoaded()) CommandLineFormula = true;
  if (place == OpenPlace::Batch) {
    StartInExperiment = 0;
    StartNonstop = 0;
  }
  return loaded;
}

}  // namespace app
