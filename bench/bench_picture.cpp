// Time of one picture: 100 steps of the chain with 128 links and its drawing in circle style,
// in wave mode and with the user formula, on the headless backend.
#include <benchmark/benchmark.h>

#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "support/picture_screen.h"

namespace {

void Picture(benchmark::State& state, int calcMode) {
  testsupport::StartPictureScreen(calcMode);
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
  testsupport::StartPictureScreen(sim::calc::Waves);
  for (auto _ : state) display::DrawChain();
}
void BM_DrawChainLine(benchmark::State& state) {
  testsupport::StartPictureScreen(sim::calc::Waves);
  display::DrawChainProc = display::DrawChainLine;
  for (auto _ : state) display::DrawChain();
}

}  // namespace

BENCHMARK(BM_PictureWaves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChainCircles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChainLine)->Unit(benchmark::kMicrosecond);
