// Cost of the lesson tools in a nonstop run: one picture (its steps and drawing) and what a
// window does with it when it is shown (the shown frame, overlays included, turned into 32-bit
// pixels), without tools and with the info strip and the point recorder on; 10 steps a picture
// (the program's default) and 1 (where the tools weigh most).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/run_control.h"
#include "platform/frame_convert.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/chain.h"
#include "support/picture_screen.h"

namespace {

void NonstopPicture(benchmark::State& state, bool tools) {
  testsupport::StartPictureScreen(1);
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::StepsPerPicture = static_cast<std::int16_t>(state.range(0));
  if (tools) {
    app::InfoStripOn = true;
    app::RecordLink(40);
    app::RecorderOn = true;
    app::PlaceRecorderPanel();
  }
  const int w = platform::FrameWidth();
  const int h = platform::FrameHeight();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (auto _ : state) {
    app::OnePicture();
    platform::ConvertFrameRows(platform::ShownRows(), w, h, platform::Palette(), platform::Xrgb8888,
                               platform::PointerView{false, 0, 0}, pixels.data());
    benchmark::DoNotOptimize(pixels[1000]);
  }
  state.SetLabel(tools ? "info strip + recorder" : "no tools");
  app::InitLessonTools();
}

void BM_NonstopPlain(benchmark::State& state) { NonstopPicture(state, false); }
void BM_NonstopTools(benchmark::State& state) { NonstopPicture(state, true); }

}  // namespace

BENCHMARK(BM_NonstopPlain)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NonstopTools)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

namespace {

// The overlay alone: copying the tools' rows and painting them, once a shown frame.
void BM_ToolsPaintOnly(benchmark::State& state) {
  testsupport::StartPictureScreen(1);
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::InfoStripOn = state.range(0) & 1;
  if (state.range(0) & 2) {
    app::RecordLink(40);
    for (int k = 0; k < app::RecorderSteps; ++k) app::RecorderStep();
    app::RecorderOn = true;
    app::PlaceRecorderPanel();
  }
  for (auto _ : state) {
    app::Touched();
    benchmark::DoNotOptimize(platform::ShownRows());
  }
  app::InitLessonTools();
}

}  // namespace

BENCHMARK(BM_ToolsPaintOnly)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
