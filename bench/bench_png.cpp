// Pictures written per second as orvante-batch --png writes them: one picture (100 steps of the
// 128-link chain in circles, waves), the screen as RGB, the PNG file. platform::WritePng (a
// 4-bit palette image) against the 24-bit RGB image the writer used to make of the same screen,
// and against no output at all.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "platform/png_writer.h"
#include "support/picture_screen.h"

namespace {

// The earlier writer: 8-bit RGB, libpng's default filters and compression.
bool WriteRgb24(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

std::string OutputFile() {
  return (std::filesystem::temp_directory_path() / ("orvante-bench-" + std::to_string(getpid()) + ".png")).string();
}

enum Output { None, Rgb24, Palette };

void PngPictures(benchmark::State& state, Output output) {
  testsupport::StartPictureScreen(1);
  const std::string file = OutputFile();
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    app::OnePicture();
    if (output == None) continue;
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = platform::ScreenRgb(w, h, false);
    const bool ok = output == Rgb24 ? WriteRgb24(file, rgb, w, h) : platform::WritePng(file, rgb, w, h);
    if (!ok) state.SkipWithError("cannot write the picture");
  }
  if (output != None) bytes = std::filesystem::file_size(file);
  std::filesystem::remove(file);
  state.SetItemsProcessed(state.iterations());   // items_per_second: pictures per second
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_PicturesWithoutOutput(benchmark::State& state) { PngPictures(state, None); }
void BM_PicturesPngRgb24(benchmark::State& state) { PngPictures(state, Rgb24); }
void BM_PicturesPng(benchmark::State& state) { PngPictures(state, Palette); }

}  // namespace

BENCHMARK(BM_PicturesWithoutOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturesPngRgb24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturesPng)->Unit(benchmark::kMillisecond);
