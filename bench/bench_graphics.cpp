// Cost of the drawing a chain picture needs: circles and a polyline, erased and redrawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/graphics.h"

namespace {

// Reset comes first because the benchmarks leave the viewport, write mode and colours they set and
// do not put them back.
void Start() {
  platform::ResetGraphicsForTests();
  platform::RegisterBGIdriver(platform::EgaVgaDriverImage());
  int driver = platform::Detect, mode = 0;
  platform::InitGraph(driver, mode, "");
}

// For 128 links x runs from 2 to 637, and for phases from 0 up y stays within 210 to 270. Link 10
// at phase 0 gives 70 % 61 = 9, so (52, 219).
std::vector<platform::PointType> Chain(int n, int phase) {
  std::vector<platform::PointType> p(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) p[static_cast<std::size_t>(i)] = {5 * i + 2, 240 + ((i * 7 + phase) % 61) - 30};
  return p;
}

// 128 links erased and redrawn as radius-3 circles: 256 circles a picture.
void BM_ChainCircles(benchmark::State& state) {
  Start();
  platform::SetViewPort(0, 40, 639, 454, true);
  int phase = 0;
  for (auto _ : state) {
    // The old phase is the new one of the pass before, so each pass erases what that one drew.
    // Building both vectors is timed too.
    const auto old = Chain(128, phase), now = Chain(128, phase + 1);
    for (std::size_t i = 0; i < old.size(); ++i) {
      platform::SetColor(15);
      platform::Circle(old[i].x, old[i].y, 3);
      platform::SetColor(1);
      platform::Circle(now[i].x, now[i].y, 3);
    }
    ++phase;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChainCircles);

// The line style: the old polyline erased, the new one drawn.
void BM_ChainPolyline(benchmark::State& state) {
  Start();
  platform::SetViewPort(0, 40, 639, 454, true);
  int phase = 0;
  for (auto _ : state) {
    const auto old = Chain(128, phase), now = Chain(128, phase + 1);
    // Erasing comes first: the two lines overlap, and erasing afterwards would cut holes in the
    // new one.
    platform::SetColor(15);
    platform::DrawPoly(128, old.data());
    platform::SetColor(1);
    platform::DrawPoly(128, now.data());
    ++phase;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChainPolyline);

void BM_XorMenuHighlight(benchmark::State& state) {
  Start();
  platform::SetWriteMode(platform::XORPut);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  for (auto _ : state) {
    // Six lines, each three pixels thick, cover rows 0 to 17 without overlap, which XOR would
    // cancel; every second pass restores the screen.
    for (int y = 1; y <= 16; y += 3) platform::Line(10, y, 120, y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_XorMenuHighlight);

void BM_TextLine(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    platform::OutTextXY(4, 1, "Experiment: Kettenglied mit der Maus greifen und ziehen  (Esc = Ende)");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLine);

void BM_FloodFillScreen(benchmark::State& state) {
  Start();
  platform::SetFillStyle(platform::WideDotFill, 3);
  for (auto _ : state) {
    // Cleared in the timed loop, so that each fill starts from an empty screen.
    platform::ClearDevice();
    platform::FloodFill(320, 240, 15);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillScreen);

}  // namespace
