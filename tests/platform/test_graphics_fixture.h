// Shared set-up of the graphics tests: a fresh library, drivers and fonts registered,
// graphics started on the wanted adapter, and pixel helpers in absolute screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"

namespace gfxtest {

inline void StartGraphics(const char* adapter) {
  platform::ResetGraphicsForTests();
  ::setenv("ORVANTE_ADAPTER", adapter, 1);
  platform::RegisterBGIdriver(platform::EgaVgaDriverImage());
  platform::RegisterBGIdriver(platform::HercDriverImage());
  platform::RegisterBGIfont(platform::SansSerifFontImage());
  platform::RegisterBGIfont(platform::SmallFontImage());
  platform::RegisterBGIfont(platform::TriplexFontImage());
  int driver = platform::Detect, mode = 0;
  platform::InitGraph(driver, mode, "");
  ASSERT_EQ(platform::GraphResult(), platform::grOk);
}

inline int At(int x, int y) {
  return platform::FrameBuffer()[static_cast<std::size_t>(y) * platform::FrameWidth() + x];
}

inline std::vector<std::uint8_t> Snapshot() {
  const std::uint8_t* f = platform::FrameBuffer();
  return std::vector<std::uint8_t>(f, f + static_cast<std::size_t>(platform::FrameWidth()) * platform::FrameHeight());
}

inline int Count(int color) {
  const std::uint8_t* f = platform::FrameBuffer();
  const int total = platform::FrameWidth() * platform::FrameHeight();
  int n = 0;
  for (int i = 0; i < total; ++i) n += f[i] == color;
  return n;
}

// Counts pixels of a colour inside an absolute rectangle, corners inclusive.
inline int CountIn(int x1, int y1, int x2, int y2, int color) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += At(x, y) == color;
  return n;
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics("vga"); }
  void TearDown() override {
    ::unsetenv("ORVANTE_ADAPTER");
    platform::ResetGraphicsForTests();
  }
};

}  // namespace gfxtest
