// The record of the presented picture: a picture drawn again as it was is no change; a pixel in
// any row (the last byte of a row that is not a multiple of eight wide among them), a colour of
// the palette, the pointer, the size and a forgotten record are.
#include "platform/frame_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct Picture {
  int w, h;
  std::vector<std::uint8_t> pixels;
  std::vector<const std::uint8_t*> rows;
  Picture(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(width * height)) {
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 16);
    for (int y = 0; y < h; ++y) rows.push_back(pixels.data() + static_cast<std::size_t>(y * w));
  }
};

TEST(FrameRecord, OnlyARealDifferenceCountsAsAChange) {
  Rgb palette[16] = {};
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<std::uint8_t>(i * 16), 0, 0};
  Picture p(21, 5);   // 21: eight-byte words and a tail in every row
  const PointerView hidden{false, 3, 3};
  FrameRecord record;
  EXPECT_TRUE(record.Update(p.rows.data(), p.w, p.h, palette, hidden)) << "nothing recorded yet";
  EXPECT_FALSE(record.Update(p.rows.data(), p.w, p.h, palette, hidden)) << "the same picture again";
  EXPECT_FALSE(record.Update(p.rows.data(), p.w, p.h, palette, PointerView{false, 9, 1}))
      << "a hidden pointer that moved shows nothing new";

  struct Case { int x, y; };
  for (Case c : {Case{0, 0}, Case{7, 2}, Case{8, 2}, Case{20, 4}, Case{16, 3}}) {
    p.pixels[static_cast<std::size_t>(c.y * p.w + c.x)] ^= 1;
    EXPECT_TRUE(record.Update(p.rows.data(), p.w, p.h, palette, hidden)) << "pixel " << c.x << "," << c.y;
    EXPECT_FALSE(record.Update(p.rows.data(), p.w, p.h, palette, hidden)) << "recorded: " << c.x << "," << c.y;
  }

  palette[7].b = 1;
  EXPECT_TRUE(record.Update(p.rows.data(), p.w, p.h, palette, hidden)) << "a palette colour";
  EXPECT_TRUE(record.Update(p.rows.data(), p.w, p.h, palette, PointerView{true, 3, 3})) << "the pointer appears";
  EXPECT_TRUE(record.Update(p.rows.data(), p.w, p.h, palette, PointerView{true, 4, 3})) << "the pointer moves";
  EXPECT_FALSE(record.Update(p.rows.data(), p.w, p.h, palette, PointerView{true, 4, 3}));

  Picture smaller(21, 4);
  EXPECT_TRUE(record.Update(smaller.rows.data(), smaller.w, smaller.h, palette, PointerView{true, 4, 3}))
      << "another size, the same rows";
  record.Forget();
  EXPECT_TRUE(record.Update(smaller.rows.data(), smaller.w, smaller.h, palette, PointerView{true, 4, 3}))
      << "the window lost its picture";
}

}  // namespace
}  // namespace platform
