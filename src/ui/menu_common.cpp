// What the menu bar and the pull-downs share: construction, the help line, the caption strip.
#include <algorithm>
#include <new>

#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/text.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace ui {

// Turns entry texts into menu records and draws the two text areas around a menu, the help line
// and the caption strip. InitMenu supplies the common fields, which the bar and the pull-downs
// then complete with their own geometry. The run loops share MenuKey and RunExit, so one run's
// values last only until the next begins. There is a single caption buffer: OpenCaption fills it
// and CloseCaption, called with the same menu, draws it back and frees it.
char MenuKey = ' ';
TRunExit RunExit = TRunExit::Running;
std::unique_ptr<std::uint8_t[]> CaptionSave;
bool CaptionSaved = false;

void InitMenu(TMenu& menu, int x1, int y1, int highlightColor, int itemTextColor, int textColor,
              int frameColor, int fillColor, std::span<const TMenuEntry> entries) {
  menu.ScreenMaxX = static_cast<std::int16_t>(platform::GetMaxX());
  menu.X1 = static_cast<std::uint16_t>(x1);
  menu.Y1 = static_cast<std::uint16_t>(y1);
  menu.HighlightColor = static_cast<std::int16_t>(highlightColor);
  menu.ItemTextColor = static_cast<std::int16_t>(itemTextColor);
  menu.TextColor = static_cast<std::int16_t>(textColor);
  menu.FrameColor = static_cast<std::int16_t>(frameColor);
  menu.FillColor = static_cast<std::int16_t>(fillColor);

  // Old texts must go first, because the count below runs on until it meets an empty one.
  menu.Items = {};
  menu.Help = {};
  const std::size_t n = std::min<std::size_t>(entries.size(), MaxMenuItems);
  for (std::size_t i = 0; i < n; ++i) {
    // The span counts from 0, the record from 1; entries past the tenth are dropped.
    menu.Items[i + 1] = platform::TextLeft(entries[i].Text, MaxItemLength);
    menu.Help[i + 1] = platform::TextLeft(entries[i].Help, MaxHelpLength);
  }

  // Entry 1 always counts; the list ends before the first empty text after it.
  menu.Width = 0;
  menu.ImageSize = 0;
  menu.CaptionImageSize = 0;
  int i = 1;
  for (;;) {
    const int w = 8 * platform::TextLength(menu.Items[i]);
    // The widest text decides: four characters need 32 pixels, plus 15 for the margins, giving 47.
    if (w + 15 > menu.Width) menu.Width = static_cast<std::uint16_t>(w + 15);
    // The limit is tested first, since Items has no element 11. Texts "A", "", "C" give a count of
    // 1.
    if (i < MaxMenuItems && !menu.Items[i + 1].empty()) {
      ++i;
    } else {
      break;
    }
  }
  menu.ItemCount = static_cast<std::uint8_t>(i);

  const int maxX = platform::GetMaxX();
  const int maxY = platform::GetMaxY();
  menu.HelpX1 = 1;
  menu.HelpY1 = static_cast<std::uint16_t>(maxY - 16);
  menu.HelpX2 = static_cast<std::uint16_t>(maxX - 1);
  menu.HelpY2 = static_cast<std::uint16_t>(maxY - 1);
  // Provisional corner: InitMenuBar and InitPullDown both replace it.
  menu.X2 = 800;
  menu.Y2 = 600;
  menu.Selected = 0;
  menu.NoMemory = false;
  menu.SavedImage.reset();
}

void ShowHelp(TMenu& menu, std::string_view text) {
  platform::SetViewPort(menu.HelpX1, menu.HelpY1, menu.HelpX2, menu.HelpY2, true);
  platform::ClearViewPort();
  platform::SetColor(menu.TextColor);
  // Centres at 8 pixels per character: 40 characters with ScreenMaxX 639 start at 159. Texts too
  // wide for the line start at 0.
  const int x = std::max(0, (menu.ScreenMaxX - 8 * platform::TextLength(text)) / 2);
  platform::OutTextXY(x, 4, text);
  platform::Say(platform::Said::MenuHelp, text);
}

namespace {
void CaptionViewport(TMenu& menu) {
  platform::SetViewPort(menu.X1, menu.Y1 - 21, menu.X2, menu.Y1, true);
}
}  // namespace

// The strip's bottom row is also the menu's top row, so a pull-down opened after the caption has
// to be closed before it. A strip still held from an earlier call is discarded without being drawn
// back.
void OpenCaption(TMenu& menu, std::string_view text) {
  HideMouse();
  CaptionViewport(menu);
  CaptionSave.reset();
  CaptionSaved = false;
  // The second test makes sure that the block can hold what GetImage writes below. A failed
  // allocation gives null and takes the same path as a refused one.
  if (menu.CaptionImageSize < platform::LargestFreeBlock() &&
      platform::ImageSize(0, 0, menu.Width, 21) <= menu.CaptionImageSize) {
    CaptionSave.reset(new (std::nothrow) std::uint8_t[menu.CaptionImageSize]);
  }
  if (!CaptionSave) {
    MemoryBeep();
    // On the help line, where it is read whole, in every language.
    ShowHelp(menu, CaptionNoMemoryTexts[ToolkitLanguage < 3 ? ToolkitLanguage : 0]);
    ShowMouse();
    return;
  }
  platform::GetImage(0, 0, menu.Width, 21, CaptionSave.get());
  CaptionSaved = true;
  platform::ClearViewPort();
  platform::SetColor(menu.FrameColor);
  platform::Rectangle(0, 1, menu.X2 - menu.X1, 20);
  platform::SetColor(menu.TextColor);
  platform::OutTextXY(10, 7, text);
  platform::Say(platform::Said::MenuTitle, text);
  ShowMouse();
}

void CloseCaption(TMenu& menu) {
  // After a refused OpenCaption nothing was drawn, so there is nothing to put back.
  if (!CaptionSaved || !CaptionSave) return;
  CaptionViewport(menu);
  HideMouse();
  platform::PutImage(0, 0, CaptionSave.get(), platform::CopyPut);
  CaptionSave.reset();
  CaptionSaved = false;
  ShowMouse();
}

void ResetMenuModule() {
  MenuKey = ' ';
  RunExit = TRunExit::Running;
  CaptionSave.reset();
  CaptionSaved = false;
}

}  // namespace ui
