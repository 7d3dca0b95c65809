// Cost of the modes panel and of the films: a nonstop picture as the window shows it without
// and with the modes panel (the amplitudes, the panel painted over the shown frame), the
// amplitudes alone, and the frames a second the GIF writer takes of a running chain (each
// frame the changed rectangle, LZW-coded by giflib).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/film_recording.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/run_control.h"
#include "platform/frame_convert.h"
#include "platform/gif_writer.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/chain.h"
#include "sim/chain_modes.h"
#include "support/picture_screen.h"

namespace {

void ShownPicture(benchmark::State& state, bool modes) {
  testsupport::StartPictureScreen(1);
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::StepsPerPicture = static_cast<std::int16_t>(state.range(0));
  if (modes) app::ModesKey(app::KeyPlace::MainScreen);
  const int w = platform::FrameWidth();
  const int h = platform::FrameHeight();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (auto _ : state) {
    app::OnePicture();
    platform::ConvertFrameRows(platform::ShownRows(), w, h, platform::Palette(), platform::Xrgb8888,
                               platform::PointerView{false, 0, 0}, pixels.data());
    benchmark::DoNotOptimize(pixels[1000]);
  }
  state.SetLabel(modes ? "modes panel" : "no tools");
  app::InitLessonTools();
}

void BM_PictureWithoutModes(benchmark::State& state) { ShownPicture(state, false); }
void BM_PictureWithModes(benchmark::State& state) { ShownPicture(state, true); }

// The 16 amplitudes of a 128-link chain.
void BM_ModeAmplitudes(benchmark::State& state) {
  testsupport::StartPictureScreen(1);
  for (auto _ : state) benchmark::DoNotOptimize(sim::ModeAmplitudes());
}

// The panel painted over the frame, alone.
void BM_ModesPanelPaint(benchmark::State& state) {
  testsupport::StartPictureScreen(1);
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::ModesKey(app::KeyPlace::MainScreen);
  for (auto _ : state) {
    app::Touched();
    benchmark::DoNotOptimize(platform::ShownRows());
  }
  app::InitLessonTools();
}

// Frames a second into a GIF: 60 shown frames of a running chain (10 steps a picture) taken
// first, then added to the film one after the other, as the film and orvante-batch --gif add
// them. Arg 1: with the info strip, whose time and energy change in every frame.
void BM_GifFrames(benchmark::State& state) {
  testsupport::StartPictureScreen(1);
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::StepsPerPicture = 10;
  app::InfoStripOn = state.range(0) == 1;
  const std::size_t n = static_cast<std::size_t>(platform::FrameWidth()) * static_cast<std::size_t>(platform::FrameHeight());
  std::vector<std::vector<std::uint8_t>> frames;
  for (int k = 0; k < 60; ++k) {
    app::OnePicture();
    const std::uint8_t* f = platform::ShownFrame();
    frames.emplace_back(f, f + n);
  }
  const std::string path = (std::filesystem::temp_directory_path() / "orvante_bench.gif").string();
  platform::GifFilm film;
  if (!film.Begin(path, platform::FrameWidth(), platform::FrameHeight())) {
    state.SkipWithError("cannot write the GIF");
    return;
  }
  std::size_t k = 0;
  for (auto _ : state) {
    if (!film.Add(frames[k].data(), 10)) {
      state.SkipWithError("frame not written");
      break;
    }
    k = (k + 1) % frames.size();
  }
  film.Finish();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(state.range(0) == 1 ? "info strip on" : "chain alone");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  app::InitLessonTools();
}

}  // namespace

BENCHMARK(BM_PictureWithoutModes)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureWithModes)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeAmplitudes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModesPanelPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GifFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
