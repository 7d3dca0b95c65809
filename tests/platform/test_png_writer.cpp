// The PNG writer: a file written row by row is whole or absent, and a screen picture in the 4:3
// shape a monitor showed it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "platform/services.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orvante-png-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    platform::FailWritesAfterForTests(-1);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(PngWriterTest, AFailedOrUnfinishedPictureLeavesTheOldFile) {
  const fs::path target = dir_ / "ORV0001.png";
  std::ofstream(target) << "old";
  // More than 16 colours and little to pack: an RGB picture of some kilobytes.
  std::vector<std::uint8_t> rgb(64 * 48 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  platform::FailWritesAfterForTests(100);   // a disk that fills up in the middle
  std::string error;
  EXPECT_FALSE(platform::WritePng(target.string(), rgb, 64, 48, &error));
  platform::FailWritesAfterForTests(-1);
  EXPECT_EQ(Contents(target), "old");
  {
    platform::PngRowWriter w;
    ASSERT_TRUE(w.Open(target.string(), 64, 2, true, &error)) << error;
    ASSERT_TRUE(w.WriteRow(rgb.data(), &error)) << error;
  }   // given up after one of two rows
  EXPECT_EQ(Contents(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary file";
  ASSERT_TRUE(platform::WritePng(target.string(), rgb, 64, 48, &error)) << error;
  const std::string png = Contents(target);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

TEST(PictureShape, EgaAndHerculesAreStretchedToFourByThreeKeepingEveryColour) {
  struct Case { int w, h, shownH; };
  for (const Case c : {Case{640, 350, 480}, Case{720, 348, 540}, Case{640, 480, 480}}) {
    SCOPED_TRACE(c.h);
    // Each screen row a colour of its own, so every shown row tells which row it came from.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(c.w * c.h * 3));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w * 3; ++x) rgb[static_cast<std::size_t>(y * c.w * 3 + x)] = static_cast<std::uint8_t>(y);
    int w = c.w, h = c.h;
    const std::vector<std::uint8_t> shown = platform::AsShown(rgb, w, h);
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.shownH);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(w * h * 3));
    int previous = -1;
    for (int y = 0; y < h; ++y) {
      // The screen row under the centre of the shown row: (y + 1/2) * h / H.
      const int from = static_cast<int>((y + 0.5) * c.h / c.shownH);
      EXPECT_EQ(shown[static_cast<std::size_t>(y * w * 3)], static_cast<std::uint8_t>(from)) << y;
      EXPECT_GE(from, previous);
      previous = from;
    }
    // Every screen row is shown at least once: nothing of the picture is lost.
    const platform::ShownRowRange all = platform::ShownRows(0, c.h - 1, c.w, c.h);
    EXPECT_EQ(all.First, 0);
    EXPECT_EQ(all.Last, c.shownH - 1);
    for (int y = 0; y < c.h; ++y) {
      const platform::ShownRowRange one = platform::ShownRows(y, y, c.w, c.h);
      EXPECT_LE(one.First, one.Last) << "row " << y << " is not shown";
    }
  }
}

}  // namespace
