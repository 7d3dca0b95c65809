// Popup boxes with save-under, and the message box.
#include "ui/box.h"

#include <algorithm>
#include <new>

#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "platform/text.h"
#include "ui/mouse.h"

namespace ui {

TBox MsgBox{};
std::uint8_t ToolkitLanguage = 0;

void BoxViewport(TBox& box) { platform::SetViewPort(box.X1, box.Y1, box.X2, box.Y2, true); }

void BoxFrame(TBox& box) {
  BoxViewport(box);
  platform::SetColor(box.FrameColor);
  platform::Rectangle(0, 0, box.X2 - box.X1, box.Y2 - box.Y1);
}

void BoxFill(TBox& box) {
  BoxViewport(box);
  platform::SetFillStyle(platform::SolidFill, box.FillColor);
  platform::Bar(0, 0, box.Width, box.Y2 - box.Y1);
}

void MemoryBeep() {
  platform::NoSound();
  platform::Sound(220);
  platform::Delay(200);
  platform::Sound(440);
  platform::Delay(200);
  platform::Sound(220);
  platform::Delay(200);
  platform::NoSound();
}

namespace {

// The warning goes at (100, 100) of the box, moved left or up where the screen would cut it,
// in the whole screen's viewport so that the box's edges do not cut it either; the few rows it
// covers are kept (outside the heap whose shortage is being reported) so that closing the box
// can take the warning away again.
void SaveUnderWarning(TBox& box, std::string_view warning) {
  box.WarningUnder.reset();
  platform::ViewPortType vp{};
  platform::GetViewSettings(vp);
  const int maxX = platform::GetMaxX();
  const int maxY = platform::GetMaxY();
  const int w = platform::TextWidth(warning);
  const int h = platform::TextHeight(warning);
  const int x1 = std::max(0, std::min(vp.x1 + 100, maxX + 1 - w));
  const int y1 = std::max(0, std::min(vp.y1 + 100, maxY + 1 - h));
  const int x2 = std::min(x1 + w - 1, maxX);
  const int y2 = std::min(y1 + h - 1, maxY);
  platform::SetViewPort(0, 0, maxX, maxY, true);
  box.WarningUnder.reset(new (std::nothrow) std::uint8_t[platform::ImageSize(x1, y1, x2, y2)]);
  if (box.WarningUnder) {
    platform::GetImage(x1, y1, x2, y2, box.WarningUnder.get());
    box.WarningX = static_cast<std::int16_t>(x1);
    box.WarningY = static_cast<std::int16_t>(y1);
  }
  platform::OutTextXY(x1, y1, warning);
  platform::SetViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
}

}  // namespace

void SaveUnder(TBox& box) {
  box.NoMemory = false;
  // A saved area is a popup on the screen: overlays stay away until it is put back.
  if (box.SavedImage) platform::ReleaseOverlays();
  box.SavedImage.reset();
  // The block must hold what GetImage writes; a record whose size does not cover its own
  // rectangle is refused like a lack of memory rather than overrun.
  const unsigned needed = platform::ImageSize(0, 0, box.Width, box.Y2 - box.Y1);
  if (box.ImageSize < platform::LargestFreeBlock() && needed <= box.ImageSize) {
    box.SavedImage.reset(new (std::nothrow) std::uint8_t[box.ImageSize]);
    if (box.SavedImage) {
      platform::GetImage(0, 0, box.Width, box.Y2 - box.Y1, box.SavedImage.get());
      platform::HoldOverlays();
      return;
    }
  }
  MemoryBeep();
  SaveUnderWarning(box, NoMemoryTexts[ToolkitLanguage < 3 ? ToolkitLanguage : 0]);
  box.NoMemory = true;
}

void RestoreUnder(TBox& box) {
  if (box.NoMemory) {
    if (!box.WarningUnder) return;
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    HideMouse();
    platform::PutImage(box.WarningX, box.WarningY, box.WarningUnder.get(), platform::CopyPut);
    box.WarningUnder.reset();
    BoxViewport(box);
    ShowMouse();
    return;
  }
  BoxViewport(box);
  HideMouse();
  if (box.SavedImage) {
    platform::PutImage(0, 0, box.SavedImage.get(), platform::CopyPut);
    platform::ReleaseOverlays();
  }
  box.SavedImage.reset();
  ShowMouse();
}

char MessageBox(TBox& box, int x, int y, int textColor, int fillColor, std::string_view message) {
  platform::ViewPortType before{};
  platform::GetViewSettings(before);

  box.X1 = static_cast<std::uint16_t>(x);
  box.Y1 = static_cast<std::uint16_t>(y);
  const std::string_view prompt = ContinueTexts[ToolkitLanguage < 3 ? ToolkitLanguage : 0];
  const int chars = std::max(platform::TextLength(message), platform::TextLength(prompt));
  box.X2 = static_cast<std::uint16_t>(8 * chars + x + 40);
  box.Y2 = static_cast<std::uint16_t>(y + 60);
  box.Width = static_cast<std::uint16_t>(box.X2 - box.X1);
  box.TextColor = static_cast<std::int16_t>(textColor);
  box.FillColor = static_cast<std::int16_t>(fillColor);
  box.ImageSize = platform::ImageSize(box.X1, box.Y1, box.X2, box.Y2);

  BoxViewport(box);
  SaveUnder(box);   // drawn even when refused: the message matters more than the picture
  BoxFill(box);
  BoxFrame(box);
  platform::SetColor(textColor);
  platform::OutTextXY(20, 20, message);
  platform::OutTextXY(20, 45, prompt);
  platform::Say(platform::Said::Message, message);
  platform::Say(platform::Said::Message, prompt);

  WaitInputIdle();   // the key or click that led here must not close the box
  do {
    PollMouse();
  } while (MouseState.Buttons == 0 && !platform::KeyPressed());
  // Asked again: a key that came with the click still closes the box as that key.
  const char result = platform::KeyPressed() ? platform::ReadKey() : ' ';

  RestoreUnder(box);
  platform::SetViewPort(before.x1, before.y1, before.x2, before.y2, before.clip);
  return result;
}

void ResetBoxModule() {
  MsgBox = TBox{};
  ToolkitLanguage = 0;
}

}  // namespace ui
