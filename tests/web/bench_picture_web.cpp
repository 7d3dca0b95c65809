// The worst-case picture compiled to wasm, run with Node.js: 100 steps of a 128-link chain and
// its drawing in circle style, in wave mode and with the user formula, on the headless backend.
// The same set-up as bench/bench_picture.cpp (tests/support/picture_screen.h), timed by hand
// (Google Benchmark is a host library).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "sim/calc_mode.h"
#include "support/picture_screen.h"

namespace {

// Median and best of rounds of pictures, in milliseconds per picture.
void Measure(const char* label, int calcMode) {
  testsupport::StartPictureScreen(calcMode);
  for (int i = 0; i < 20; ++i) app::OnePicture();   // warm up
  constexpr int Rounds = 15, Pictures = 20;
  std::vector<double> per;
  for (int r = 0; r < Rounds; ++r) {
    double t0 = emscripten_get_now();
    for (int i = 0; i < Pictures; ++i) app::OnePicture();
    per.push_back((emscripten_get_now() - t0) / Pictures);
  }
  std::sort(per.begin(), per.end());
  std::printf("%-32s median %7.3f ms  best %7.3f ms per picture (wasm)\n", label, per[Rounds / 2], per[0]);
}

void MeasureDrawing() {
  testsupport::StartPictureScreen(sim::calc::Waves);
  constexpr int Draws = 200;
  double t0 = emscripten_get_now();
  for (int i = 0; i < Draws; ++i) display::DrawChain();
  std::printf("%-32s         %7.3f ms per drawing (wasm)\n", "circles, drawing alone", (emscripten_get_now() - t0) / Draws);
}

}  // namespace

int main() {
  Measure("waves, 100 steps + circles", 1);
  Measure("formula, 100 steps + circles", 3);
  MeasureDrawing();
  return 0;
}
