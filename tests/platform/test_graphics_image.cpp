// Saving and restoring screen rectangles.
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "test_graphics_fixture.h"

using namespace platform;
using gfxtest::At;
using gfxtest::GraphicsTest;
using gfxtest::Snapshot;

namespace {

TEST_F(GraphicsTest, ImageSizeIsHeaderPlusOneBytePerPixel) {
  // A single pixel: four header bytes plus one, since both corners are inclusive.
  EXPECT_EQ(ImageSize(0, 0, 0, 0), 5u);
  EXPECT_EQ(ImageSize(10, 20, 19, 24), 4u + 10 * 5);
  EXPECT_EQ(ImageSize(19, 24, 10, 20), 4u + 10 * 5);
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 4u + 640 * 480);
  EXPECT_EQ(ImageSize(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0u) << "too big for any image";
}

TEST_F(GraphicsTest, GetImageThenPutImageRoundTrips) {
  for (int i = 0; i < 50; ++i) PutPixel(100 + i, 100 + i % 7, i % 16);
  SetViewPort(90, 95, 200, 200, true);
  std::vector<std::uint8_t> saved(ImageSize(0, 0, 70, 20));
  // The header holds width - 1 and height - 1 as 16-bit values, low byte first, so a 71 x 21 image
  // stores 70 and 20.
  GetImage(0, 0, 70, 20, saved.data());
  EXPECT_EQ(saved[0] | saved[1] << 8, 70);
  EXPECT_EQ(saved[2] | saved[3] << 8, 20);
  // The viewport starts at (90, 95), so screen (100, 100) is image pixel (10, 5). Rows are 71
  // bytes long and follow the four header bytes.
  EXPECT_EQ(saved[4 + 5 * 71 + 10], At(100, 100));   // viewport-relative corner
  const auto before = Snapshot();
  ClearViewPort();
  // The image covers every dot drawn above, so putting it back must restore the whole screen.
  PutImage(0, 0, saved.data(), CopyPut);
  EXPECT_EQ(Snapshot(), before);
  // Somewhere else, clipped by the viewport's right edge.
  PutImage(80, 0, saved.data(), CopyPut);
  EXPECT_EQ(At(90 + 80 + 10, 100), At(100, 100));
  // The copy would span columns 170 to 240, but the viewport's last column is 200.
  EXPECT_EQ(At(201, 100), 0);
}

TEST_F(GraphicsTest, PutImageOperations) {
  std::vector<std::uint8_t> img(ImageSize(0, 0, 0, 0));
  PutPixel(0, 0, 0b1010);
  GetImage(0, 0, 0, 0, img.data());
  struct Case {
    int op, screen, want;
  };
  // The image pixel is 1010 throughout. NotPut ignores the screen and writes the complement within
  // four bits, 0101.
  const Case cases[] = {{CopyPut, 0b0110, 0b1010}, {XORPut, 0b0110, 0b1100}, {OrPut, 0b0110, 0b1110},
                        {AndPut, 0b0110, 0b0010}, {NotPut, 0b0110, 0b0101}};
  for (const Case& c : cases) {
    // Each operation changes this pixel, so it is set anew for every case.
    PutPixel(5, 5, c.screen);
    PutImage(5, 5, img.data(), c.op);
    EXPECT_EQ(At(5, 5), c.want) << "op " << c.op;
  }
}

TEST_F(GraphicsTest, ImagesOutsideTheScreen) {
  SetFillStyle(SolidFill, 7);
  Bar(0, 0, 639, 479);
  std::vector<std::uint8_t> img(ImageSize(-2, -2, 1, 1));
  GetImage(-2, -2, 1, 1, img.data());
  EXPECT_EQ(img[4], 0) << "off-screen reads as 0";
  // Pixel (3, 3) of the 4 x 4 image was read from screen (1, 1), inside the bar.
  EXPECT_EQ(img[4 + 3 * 4 + 3], 7);
  // With viewport clipping off, only the screen's edges can cut the images.
  SetViewPort(0, 0, 639, 479, false);
  PutImage(637, 477, img.data(), CopyPut);   // hangs over the corner
  PutImage(INT_MAX, INT_MIN, img.data(), CopyPut);
  // Just image pixel (3, 3) reaches the screen, at (0, 0), and its colour is 7 like the bar.
  PutImage(-3, -3, img.data(), CopyPut);
  PutImage(0, 0, nullptr, CopyPut);
  // Only the on-screen corners of the image land: its pixel (i, i) is the screen's (i-2, i-2).
  EXPECT_EQ(At(637, 477), 0);
  EXPECT_EQ(At(638, 478), 0);
  EXPECT_EQ(At(639, 479), 7);
  EXPECT_EQ(At(0, 0), 7);
  EXPECT_EQ(At(636, 476), 7);
}

}  // namespace
