// Overlays: painted on a copy of their own rows when the frame is shown, never into the
// framebuffer; the graphics settings are as before; holds keep them away; the rows a window
// converts are the same picture as the shown frame in one piece.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_convert.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "test_graphics_fixture.h"

namespace {

bool gOn = true;
std::uint64_t gSerial = 1;

void PaintBars() {
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::SetFillStyle(platform::SolidFill, 4);
  platform::Bar(10, 100, 50, 109);   // inside the band
  platform::Bar(10, 300, 50, 309);   // outside it: never shown
  platform::SetColor(9);
}

int OneBand(int (*out)[2], int max) {
  if (max < 1) return 0;
  out[0][0] = 95;
  out[0][1] = 115;
  return 1;
}

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    gfxtest::StartGraphics("vga");
    platform::ResetOverlaysForTests();
    gOn = true;
    platform::SetOverlayPainter({[] { return gOn; }, PaintBars, [] { return gSerial; }, OneBand});
  }
  void TearDown() override { platform::ResetOverlaysForTests(); }
};

TEST_F(Overlay, PaintsItsBandsOnTheShownFrameOnly) {
  platform::SetFillStyle(platform::SolidFill, 2);
  platform::Bar(0, 0, 639, 479);
  platform::SetViewPort(5, 6, 200, 220, false);
  platform::SetColor(11);
  const std::vector<std::uint8_t> before = gfxtest::Snapshot();
  const std::uint64_t version = platform::FrameVersion();
  const std::uint8_t* shown = platform::ShownFrame();
  EXPECT_EQ(gfxtest::Snapshot(), before) << "the framebuffer is untouched";
  EXPECT_EQ(platform::FrameVersion(), version);
  platform::ViewPortType vp{};
  platform::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 5);
  EXPECT_FALSE(vp.clip);
  EXPECT_EQ(platform::GetColor(), 11);
  EXPECT_EQ(shown[100 * 640 + 20], 4);
  EXPECT_EQ(shown[300 * 640 + 20], 2) << "outside the painter's bands the framebuffer shows";
  EXPECT_EQ(shown[100 * 640 + 60], 2);
  // The rows a window converts give the same picture.
  std::vector<std::uint32_t> a(640 * 480), b(640 * 480);
  const std::vector<std::uint8_t> whole(shown, shown + 640 * 480);
  platform::ConvertFrame(whole.data(), 640, 480, platform::Palette(), platform::Xrgb8888, {false, 0, 0}, a.data());
  platform::ConvertFrameRows(platform::ShownRows(), 640, 480, platform::Palette(), platform::Xrgb8888, {false, 0, 0},
                             b.data());
  EXPECT_EQ(a, b);
}

TEST_F(Overlay, HoldsAndTheVersionFollowWhatIsShown) {
  const std::uint64_t shownOn = platform::ShownVersion();
  EXPECT_NE(platform::ShownFrame(), platform::FrameBuffer());
  platform::HoldOverlays();
  platform::HoldOverlays();
  EXPECT_EQ(platform::ShownFrame(), platform::FrameBuffer());
  EXPECT_NE(platform::ShownVersion(), shownOn);
  {
    const platform::OverlaysShown lifted;
    EXPECT_NE(platform::ShownFrame(), platform::FrameBuffer());
  }
  EXPECT_TRUE(platform::OverlaysHeld());
  platform::ReleaseOverlays();
  platform::ReleaseOverlays();
  platform::ReleaseOverlays();   // one release too many does no harm
  EXPECT_FALSE(platform::OverlaysHeld());
  EXPECT_EQ(platform::ShownVersion(), shownOn);
  ++gSerial;
  EXPECT_NE(platform::ShownVersion(), shownOn) << "a change of the overlay is a new shown frame";
  gOn = false;
  EXPECT_EQ(platform::ShownFrame(), platform::FrameBuffer());
  EXPECT_EQ(platform::OverlayPixels(), nullptr);
}

}  // namespace
