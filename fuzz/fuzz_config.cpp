// Arbitrary bytes loaded as a configuration file, then used as the program uses a loaded file:
// the step rule and the ends re-installed, a few steps of every rule forwards and with the
// drives reversed, the chain and the zoom view drawn, the value listings formatted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "formula/evaluator.h"
#include "formula/user_step.h"
#include "io/config_file.h"
#include "io/value_listing.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "support/headless_screen.h"

namespace {

// Nothing here may wait for input; a wait that ran into the end of the empty script is a bug.
void QuitMeansBug(int) { std::abort(); }

// A loaded formula may overflow the parser stack. The program's message waits for a key; here
// the overflow is only counted, as the formula target does.
int OverflowMessages = 0;
void CountOverflowMessage() { ++OverflowMessages; }

// The state after start-up, before the command line.
void StartState() {
  platform::headless::Install("");
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  app::InitAppState();
  app::InitRunControl();
  display::InitChainDrawing();
  display::InitZoom();
  display::InitColorScheme();
  io::InitConfigFile();
  formula::FormulaText() = formula::DefaultFormula;
  formula::StackOverflowMessage = CountOverflowMessage;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ORVANTE_ADAPTER", "vga", 1);
  setenv("ORVANTE_LANGUAGE", "de", 1);
  platform::ResetInputForTests();
  platform::headless::Install("");
  platform::headless::SetQuitHandler(QuitMeansBug);
  testsupport::StartDisplayScreen();
  formula::InitFormulaModule();
  StartState();
  io::BindProgramSettings(app::StepsPerPicture, app::StartInExperiment, app::StartNonstop);
  formula::SetUpFormulaVariables();
  display::SetMessageTexts();
  display::SetUpViews();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartState();
  if (io::LoadConfigFromBytes(data, size) == io::LoadOutcome::WrongFormat) return 0;

  // What the load command does after loading.
  formula::FormulaText() = io::ConfigFormula;
  app::SelectCalcMode(sim::CalcMode);
  sim::InstallBoundaries();
  display::SetUpViews();

  const std::int16_t mode = sim::CalcMode;
  for (int reversed = 0; reversed <= 1; ++reversed) {
    sim::CalcMode = static_cast<std::int16_t>(mode + 10 * reversed);
    for (sim::StepProc rule : {sim::WaveStep, sim::WaveStepBack, sim::HeatStep, formula::UserStep})
      for (int k = 0; k < 3; ++k) rule();
  }
  sim::CalcMode = mode;
  sim::SelectStepRule(mode);
  if (sim::StepRule) sim::StepRule();

  display::RedrawChain();
  display::DrawChainCircles();
  display::DrawChainLine();
  display::InitZoomView(display::ZoomFirst, display::ZoomLast);
  display::DrawZoom(display::ZoomFirst, display::ZoomLast);
  app::LeaveZoom();

  const std::string values = io::ValueFileText();
  if (values.size() != 15u * static_cast<std::size_t>(sim::ActiveLength())) std::abort();
  for (int i = 1; i <= sim::ActiveLength(); ++i)
    if (io::PrinterLine(i).size() != 22u) std::abort();
  return 0;
}
