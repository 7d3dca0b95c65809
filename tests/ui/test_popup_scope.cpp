// The popup scope: the covered area comes back pixel for pixel, every graphics setting comes
// back as a whole, and the overlays stay held from the opening to the closing (also nested).
#include "platform/overlay.h"
#include "ui/popup_scope.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::UiTest;

bool Same(const platform::GraphicsSettings& a, const platform::GraphicsSettings& b) {
  return a.view.x1 == b.view.x1 && a.view.y1 == b.view.y1 && a.view.x2 == b.view.x2 &&
         a.view.y2 == b.view.y2 && a.view.clip == b.view.clip && a.color == b.color &&
         a.fillPattern == b.fillPattern && a.fillColor == b.fillColor && a.lineStyle == b.lineStyle &&
         a.userPattern == b.userPattern && a.thickness == b.thickness && a.writeMode == b.writeMode &&
         a.font == b.font && a.direction == b.direction && a.charSize == b.charSize &&
         a.horiz == b.horiz && a.vert == b.vert && a.cpX == b.cpX && a.cpY == b.cpY;
}

// Settings unlike every default, so that none can come back by chance.
void UnusualSettings() {
  platform::SetViewPort(30, 40, 300, 200, false);
  platform::SetColor(5);
  platform::SetFillStyle(platform::HatchFill, 9);
  platform::SetLineStyle(platform::DashedLn, 0, platform::ThickWidth);
  platform::SetWriteMode(platform::XORPut);
  platform::SetTextStyle(platform::DefaultFont, platform::VertDir, 2);
  platform::SetTextJustify(platform::CenterText, platform::BottomText);
  platform::MoveTo(17, 23);
}

// Draws over most of the screen with settings of its own.
void Scribble() {
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetWriteMode(platform::CopyPut);
  platform::SetFillStyle(platform::SolidFill, 14);
  platform::Bar(0, 0, 639, 479);
  platform::SetColor(1);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::OutTextXY(100, 100, "popup");
  platform::MoveTo(3, 4);
}

TEST_F(UiTest, APopupScopePutsBackItsAreaAndEverySettingAndHoldsTheOverlaysMeanwhile) {
  Script("wait 100000\n");
  platform::ResetOverlaysForTests();
  platform::SetViewPort(0, 0, 639, 479, true);
  for (int x = 0; x < 640; x += 5) {
    platform::SetFillStyle(platform::SolidFill, (x / 5) % 16);
    platform::Bar(x, 0, x + 4, 479);
  }
  const auto picture = Screen();
  UnusualSettings();
  const platform::GraphicsSettings caller = platform::GetGraphicsSettings();

  ui::PopupScope outer;
  outer.Open(0, 0, 639, 479);   // absolute, although the viewport starts at (30, 40)
  ASSERT_TRUE(outer.Saved());
  EXPECT_TRUE(Same(platform::GetGraphicsSettings(), caller)) << "saving changes no setting";
  EXPECT_TRUE(platform::OverlaysHeld());
  Scribble();
  {
    ui::PopupScope inner;   // a pull-down under a caption strip
    inner.Open(200, 150, 260, 170);
    UnusualSettings();
    platform::SetFillStyle(platform::SolidFill, 3);
    platform::Bar(0, 0, 400, 300);
    inner.Close();
    EXPECT_TRUE(platform::OverlaysHeld()) << "the outer popup is still open";
  }
  platform::SetWriteMode(platform::CopyPut);
  outer.Close();
  EXPECT_EQ(Screen(), picture);
  EXPECT_TRUE(Same(platform::GetGraphicsSettings(), caller));
  EXPECT_FALSE(platform::OverlaysHeld());
  EXPECT_FALSE(outer.IsOpen());
  outer.Close();   // closed twice: nothing more
  EXPECT_EQ(Screen(), picture);
  EXPECT_FALSE(platform::OverlaysHeld());
}

TEST_F(UiTest, AScopeMovedOrDroppedHoldsTheOverlaysExactlyOnce) {
  Script("wait 100000\n");
  platform::ResetOverlaysForTests();
  ui::PopupScope a;
  a.Open(10, 10, 20, 20);
  ui::PopupScope b = std::move(a);
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(b.IsOpen());
  a.Drop();
  EXPECT_TRUE(platform::OverlaysHeld()) << "the moved-from scope holds nothing";
  b.Drop();
  EXPECT_FALSE(platform::OverlaysHeld());
  {
    ui::PopupScope left;
    left.Open();
  }
  EXPECT_FALSE(platform::OverlaysHeld()) << "a scope destroyed open gives its hold up";
}

}  // namespace
