// The worst-case picture of the benchmarks (bench/bench_picture.cpp and its wasm twin
// tests/web/bench_picture_web.cpp): vga on the headless backend, a 128-link chain with two bells
// drawn in circle style, 100 steps a picture.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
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
#include "support/headless_screen.h"

namespace testsupport {

// calcMode 1 runs the waves, 3 the user formula; another adapter and the monochrome or
// inverted colour scheme may be asked for.
inline void StartPictureScreen(int calcMode, const char* adapter = "vga", bool mono = false, bool invert = false) {
  setenv("ORVANTE_ADAPTER", adapter, 1);
  platform::ResetGraphicsForTests();
  // Virtual time runs on with every picture; the script must outlast the measurement.
  platform::headless::Install("wait 100000000\n");
  StartDisplayScreen();
  if (mono || invert) {
    display::Monochrome = mono ? 1 : 0;
    display::InvertColors = invert ? 1 : 0;
    display::SetColorScheme();
  }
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

}  // namespace testsupport
