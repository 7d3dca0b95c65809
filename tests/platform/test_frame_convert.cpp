// The presented pixels of both window backends: colour order of each layout, index masking and
// the pointer drawn over the picture; when a pointer change needs a new present.
#include "platform/frame_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pointer.h"

namespace platform {
namespace {

TEST(ConvertFrame, EachLayoutPutsRedGreenBlueInItsOwnBytes) {
  Rgb palette[16] = {};
  palette[3] = {0x11, 0x22, 0x33};
  palette[5] = {0xAA, 0xBB, 0xCC};
  // 0x13 and 0xF5 stand for 3 and 5: only the low four bits pick the colour.
  const std::uint8_t frame[4] = {3, 5, 0x13, 0xF5};
  std::uint32_t out[4] = {};
  ConvertFrame(frame, 2, 2, palette, Xrgb8888, PointerView{false, 0, 0}, out);
  EXPECT_EQ(out[0], 0xFF112233u);
  EXPECT_EQ(out[1], 0xFFAABBCCu);
  EXPECT_EQ(out[2], 0xFF112233u);
  EXPECT_EQ(out[3], 0xFFAABBCCu);
  ConvertFrame(frame, 2, 2, palette, CanvasRgba, PointerView{false, 0, 0}, out);
  EXPECT_EQ(out[0], 0xFF332211u);
  EXPECT_EQ(out[3], 0xFFCCBBAAu);
}

TEST(ConvertFrame, AVisiblePointerIsDrawnOverThePictureAndAHiddenOneIsNot) {
  Rgb palette[16] = {};
  palette[1] = {0, 0, 0xFF};
  constexpr int FrameW = 30, FrameH = 30;
  const std::vector<std::uint8_t> frame(FrameW * FrameH, 1);
  std::vector<std::uint32_t> out(FrameW * FrameH);
  // Find a white body pixel of the arrow.
  int bx = -1, by = -1;
  for (int r = 0; r < PointerHeight && bx < 0; ++r)
    for (int c = 0; c < PointerWidth && bx < 0; ++c)
      if (PointerPixel(c, r) == 2) {
        bx = c;
        by = r;
      }
  ASSERT_GE(bx, 0);
  ConvertFrame(frame.data(), FrameW, FrameH, palette, Xrgb8888, PointerView{true, 5, 7}, out.data());
  EXPECT_EQ(out[(7 + by) * FrameW + 5 + bx], 0xFFFFFFFFu);
  EXPECT_EQ(out[FrameW * FrameH - 1], 0xFF0000FFu);   // far from the arrow: the picture
  ConvertFrame(frame.data(), FrameW, FrameH, palette, Xrgb8888, PointerView{false, 5, 7}, out.data());
  EXPECT_EQ(out[(7 + by) * FrameW + 5 + bx], 0xFF0000FFu);
}

TEST(PointerChanged, OnlyAppearingVanishingOrMovingWhileVisibleCounts) {
  struct Case { PointerView now, shown; bool changed; };
  const Case cases[] = {
      {{true, 10, 20}, {true, 10, 20}, false},
      {{true, 11, 20}, {true, 10, 20}, true},
      {{true, 10, 21}, {true, 10, 20}, true},
      {{true, 10, 20}, {false, 10, 20}, true},
      {{false, 10, 20}, {true, 10, 20}, true},
      {{false, 99, 99}, {false, 10, 20}, false},   // a hidden pointer's place does not show
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointerChanged(c.now, c.shown), c.changed)
        << c.now.visible << " " << c.now.x << "," << c.now.y << " vs " << c.shown.visible << " "
        << c.shown.x << "," << c.shown.y;
  }
}

// Every source pixel becomes a k x k block; the padding of wider output rows is left alone.
TEST(ScaleFrame, EveryPixelBecomesABlockWithinTheStride) {
  const std::uint32_t picture[6] = {1, 2, 3, 4, 5, 6};   // 3 x 2
  for (int k : {1, 2, 3}) {
    const int stride = 3 * k + 2;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(stride * 2 * k), 0xDEADu);
    ScaleFrame(picture, 3, 2, k, out.data(), stride);
    for (int y = 0; y < 2 * k; ++y)
      for (int x = 0; x < stride; ++x) {
        const std::uint32_t expected = x < 3 * k ? picture[(y / k) * 3 + x / k] : 0xDEADu;
        ASSERT_EQ(out[static_cast<std::size_t>(y * stride + x)], expected) << "k " << k << " at " << x << "," << y;
      }
  }
}

// The one-pass conversion and enlargement shows what converting and then enlarging shows, with
// the pointer anywhere: inside, cut off at each edge, or hidden; padding of the rows untouched.
TEST(ConvertScaledRows, MatchesConvertingThenEnlarging) {
  Rgb palette[16] = {};
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i), 7};
  constexpr int FrameW = 23, FrameH = 27;
  std::vector<std::uint8_t> frame(FrameW * FrameH);
  for (int i = 0; i < FrameW * FrameH; ++i) frame[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + i / FrameW);
  std::vector<const std::uint8_t*> rows(FrameH);
  for (int y = 0; y < FrameH; ++y) rows[static_cast<std::size_t>(y)] = frame.data() + y * FrameW;
  const PointerView pointers[] = {{false, 4, 4}, {true, 4, 4},  {true, -5, -9}, {true, 18, 20},
                                  {true, 0, 26}, {true, 22, 0}, {true, 30, 5},  {true, 5, -40}};
  for (int k : {1, 2, 3}) {
    const int stride = FrameW * k + 3;
    for (const PointerView& p : pointers) {
      std::vector<std::uint32_t> picture(FrameW * FrameH);
      ConvertFrameRows(rows.data(), FrameW, FrameH, palette, Xrgb8888, p, picture.data());
      std::vector<std::uint32_t> expected(static_cast<std::size_t>(stride * FrameH * k), 0xDEADu);
      ScaleFrame(picture.data(), FrameW, FrameH, k, expected.data(), stride);
      std::vector<std::uint32_t> got(expected.size(), 0xDEADu);
      ConvertScaledRows(rows.data(), FrameW, FrameH, palette, Xrgb8888, p, k, got.data(), stride);
      EXPECT_EQ(got, expected) << "k " << k << " pointer " << p.visible << " " << p.x << "," << p.y;
    }
  }
}

}  // namespace
}  // namespace platform
