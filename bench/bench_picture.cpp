// Time of one picture: 100 steps of the chain with 128 links and its drawing in circle style,
// in wave mode and with the user formula, on the headless backend.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/display_init.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "formula/user_step.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace {

void StartScreen(int calcMode) {
  setenv("ORVANTE_ADAPTER", "vga", 1);
  platform::ResetGraphicsForTests();
  // Virtual time runs on with every picture; the script must outlast the benchmark.
  platform::headless::Install("wait 100000000\n");
  display::InitDisplayModule();
  display::RegisterDrivers();
  display::RegisterFonts();
  display::StartGraphics();
  ui::ResetMouseModule();
  ui::InitMouse();
  ui::HideMouse();
  sim::ResetForTests();
  sim::InitSimulationModule();
  formula::ResetFormulaModule();
  formula::InitFormulaModule();
  sim::NewAll();
  sim::SetChainLength(128);
  sim::CalcMode = static_cast<std::int16_t>(calcMode);
  if (calcMode == 3) formula::SetUpFormulaVariables();
  app::InitRunControl();
  display::SetUpViews();
  display::SetMessageTexts();
  display::ClearRegion(1);
  app::SelectCalcMode(calcMode);
  sim::InstallBoundaries();
  sim::AddBell(40);
  sim::AddBell(90);
  display::DrawChain();
  app::StepsPerPicture = 100;
}

void Picture(benchmark::State& state, int calcMode) {
  StartScreen(calcMode);
  for (auto _ : state) {
    app::OnePicture();
    benchmark::DoNotOptimize((*sim::yNew)[64]);
  }
  state.SetLabel(calcMode == 3 ? "formula, 100 steps + circles" : "waves, 100 steps + circles");
}

void BM_PictureWaves(benchmark::State& state) { Picture(state, 1); }
void BM_PictureFormula(benchmark::State& state) { Picture(state, 3); }

// The drawing alone, for comparison: no steps, one erase and redraw of 128 circles / the line.
void BM_DrawChainCircles(benchmark::State& state) {
  StartScreen(1);
  for (auto _ : state) display::DrawChain();
}
void BM_DrawChainLine(benchmark::State& state) {
  StartScreen(1);
  display::DrawChainProc = display::DrawChainLine;
  for (auto _ : state) display::DrawChain();
}

}  // namespace

BENCHMARK(BM_PictureWaves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChainCircles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChainLine)->Unit(benchmark::kMicrosecond);
