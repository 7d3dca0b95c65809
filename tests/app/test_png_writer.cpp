// The pictures F12 and orvante-batch --png write: a 4-bit palette PNG that decodes, pixel for
// pixel, to the screen through the palette, on every adapter and in every colour scheme.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "sim/calc_mode.h"
#include "support/picture_screen.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  int bitDepth = 0, colourType = -1;   // from the file's header
};

Decoded Decode(const std::string& path) {
  Decoded d;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(26);
  if (in.read(head.data(), 26)) d.bitDepth = head[24], d.colourType = head[25];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
  image.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) == 0) d.rgb.clear();
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  png_image_free(&image);
  return d;
}

// The main screen of a lesson on the adapter and scheme given: the chain with two bells in
// circles after a few pictures, and a bar of every colour the adapter has.
void DrawScreen(const char* adapter, bool mono, bool invert) {
  testsupport::StartPictureScreen(sim::calc::Waves, adapter, mono, invert);
  app::StepsPerPicture = 20;
  for (int p = 0; p < 3; ++p) app::OnePicture();
  for (int c = 0; c <= platform::GetMaxColor(); ++c) {
    platform::SetFillStyle(platform::SolidFill, c);
    platform::Bar(8 * c, 0, 8 * c + 7, 7);
  }
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orvante-png-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    unsetenv("ORVANTE_ADAPTER");
  }
  fs::path dir_;
};

TEST_F(PngWriterTest, EveryAdapterAndSchemeDecodesToTheScreenThroughThePalette) {
  struct Case { const char* adapter; bool mono, invert; };
  const Case cases[] = {{"vga", false, false}, {"ega", false, false}, {"herc", false, false},
                        {"vga", false, true},  {"vga", true, false},  {"ega", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + (c.mono ? " mono" : "") + (c.invert ? " inverted" : ""));
    DrawScreen(c.adapter, c.mono, c.invert);
    const std::string file = (dir_ / "shot.png").string();
    std::string error;
    // The screen as the hard copy takes it (SaveHardCopy adds the 4:3 shape and a new name).
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = platform::ScreenRgb(w, h, false);
    ASSERT_TRUE(platform::WritePng(file, rgb, w, h, &error)) << error;
    const Decoded d = Decode(file);
    EXPECT_EQ(d.bitDepth, 4);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(d.width, platform::FrameWidth());
    ASSERT_EQ(d.height, platform::FrameHeight());
    ASSERT_EQ(d.rgb.size(), static_cast<std::size_t>(d.width) * d.height * 3);
    const std::uint8_t* frame = platform::FrameBuffer();
    const platform::Rgb* palette = platform::Palette();
    int differing = 0, colours = 0;
    bool seen[16] = {};
    for (std::size_t i = 0, n = static_cast<std::size_t>(d.width) * d.height; i < n; ++i) {
      const platform::Rgb& want = palette[frame[i] & 15];
      differing += d.rgb[3 * i] != want.r || d.rgb[3 * i + 1] != want.g || d.rgb[3 * i + 2] != want.b;
      colours += !seen[frame[i] & 15];
      seen[frame[i] & 15] = true;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(colours, platform::GetMaxColor() + 1);   // every colour of the adapter was written
  }
}

// A picture of more colours than a 4-bit palette holds (the strip of a two-colour card with
// its grey separators is one) is written as RGB and decodes to exactly what was given; an odd
// width packs its last pixel alone.
TEST_F(PngWriterTest, MoreThanSixteenColoursStayRgbAndOddWidthsPack) {
  for (const int colours : {17, 16, 2}) {
    const int w = 37, h = 5;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
      const int k = (i * 7 + i / w) % colours;
      rgb[3 * i] = static_cast<std::uint8_t>(k * 13), rgb[3 * i + 1] = static_cast<std::uint8_t>(255 - k), rgb[3 * i + 2] = 85;
    }
    const std::string file = (dir_ / "colours.png").string();
    ASSERT_TRUE(platform::WritePng(file, rgb, w, h));
    const Decoded d = Decode(file);
    EXPECT_EQ(d.colourType, colours > 16 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE) << colours;
    EXPECT_EQ(d.bitDepth, colours > 16 ? 8 : 4) << colours;
    EXPECT_EQ(d.rgb, rgb) << colours;
  }
}

}  // namespace
