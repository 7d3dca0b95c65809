// Presenting one frame in the real window: conversion of the indexed frame, upload, scaled copy
// and present; and the end of a picture drawn again unchanged, which presents nothing. Run under
// Xvfb with SDL's software renderer, for instance
//   SDL_RENDER_DRIVER=software xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench_present
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/sdl_bench.h"

namespace {

// The window for the benchmarks: a test pattern in the VGA frame; nullptr without a display.
std::unique_ptr<platform::Backend> StartWindow(benchmark::State& state) {
  platform::ResetGraphicsForTests();
  platform::RegisterBGIdriver(platform::EgaVgaDriverImage());
  int driver = platform::Detect, mode = 0;
  platform::InitGraph(driver, mode, "");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) platform::PutPixel(x, y, (x / 8 + y / 8) % 16);
  std::unique_ptr<platform::Backend> backend = platform::MakeSdlBackend();
  if (!backend->Start()) {
    state.SkipWithError("no window (run under Xvfb)");
    return nullptr;
  }
  const int scale = static_cast<int>(state.range(0));
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (window != nullptr) SDL_SetWindowSize(window, 640 * scale, 480 * scale);
  SDL_PumpEvents();
  return backend;
}

void Label(benchmark::State& state) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_RendererInfo info{};
  SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
  int w = 0, h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
    state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
}

void BM_PresentFrame(benchmark::State& state) {
  const std::unique_ptr<platform::Backend> backend = StartWindow(state);
  if (!backend) return;
  int phase = 0;
  for (auto _ : state) {
    platform::PutPixel(phase % 640, 200, phase % 16);   // a changed frame, as after a picture
    ++phase;
    platform::PresentNowForBench(backend.get());
  }
  Label(state);
  backend->Close();
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(2)->ArgName("scale")->Unit(benchmark::kMillisecond);

// The end of a picture that drew the same picture again (experiment mode with the chain at
// rest): the frame's version moves, its pixels do not.
void BM_PresentUnchangedPicture(benchmark::State& state) {
  const std::unique_ptr<platform::Backend> backend = StartWindow(state);
  if (!backend) return;
  platform::PresentPictureForBench(backend.get());
  for (auto _ : state) {
    platform::PutPixel(320, 200, platform::GetPixel(320, 200));   // drawn again, unchanged
    platform::PresentPictureForBench(backend.get());
  }
  Label(state);
  backend->Close();
}
BENCHMARK(BM_PresentUnchangedPicture)->Arg(1)->Arg(2)->ArgName("scale")->Unit(benchmark::kMicrosecond);

}  // namespace
