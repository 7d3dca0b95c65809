// Pull-down menus: a framed column of entries under a title (or anywhere), with check marks,
// run under the pointer until a click, Return, Esc or the pointer leaving the box.
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace ui {

// Builds a framed column of entries, opens it over the screen and runs it until an entry is chosen
// or the menu is left. InitPullDown derives the box and image sizes from the width and count that
// InitMenu found, so they fit only those texts and that position. RunPullDown and RunSubMenu
// differ in their marks and starting point, then share one loop, which closes the menu again. In
// that loop the pointer picks the current entry and arrow keys move the pointer; Selected and
// RunExit carry the outcome.
void InitPullDown(TPullDown& menu, int x1, int y1, int highlightColor, int itemTextColor,
                  int textColor, int frameColor, int fillColor, std::span<const TMenuEntry> entries) {
  InitMenu(menu, x1, y1, highlightColor, itemTextColor, textColor, frameColor, fillColor, entries);
  menu.Marks.fill(0);
  menu.X2 = static_cast<std::uint16_t>(menu.X1 + menu.Width);
  menu.Y2 = static_cast<std::uint16_t>(menu.Y1 + 16 * menu.ItemCount + 6);
  menu.ImageSize = platform::ImageSize(menu.X1, menu.Y1, menu.X2, menu.Y2);
  menu.CaptionImageSize = platform::ImageSize(menu.X1, 0, menu.X2, 21);
}

void InitPullDown(TPullDown& menu, int x1, int y1, int highlightColor, int itemTextColor,
                  int textColor, int frameColor, int fillColor,
                  std::initializer_list<TMenuEntry> entries) {
  InitPullDown(menu, x1, y1, highlightColor, itemTextColor, textColor, frameColor, fillColor,
               std::span<const TMenuEntry>(entries.begin(), entries.size()));
}

void OpenPullDown(TPullDown& menu) {
  HideMouse();
  BoxViewport(menu);
  SaveUnder(menu);
  // Without a saved background the menu could not be taken away again, so nothing is drawn.
  if (menu.NoMemory) {
    ShowMouse();
    return;
  }
  platform::ClearViewPort();
  BoxFill(menu);
  platform::SetColor(menu.FrameColor);
  platform::Rectangle(0, 0, menu.X2 - menu.X1, menu.Y2 - menu.Y1);
  platform::SetColor(menu.ItemTextColor);
  // Entries are 16 rows apart: entry 1 has its text at row 8, entry 2 at row 24. The column left
  // of x = 14 is kept for the check marks.
  for (int i = 1; i <= menu.ItemCount; ++i) platform::OutTextXY(14, 16 * i - 8, menu.Items[i]);
  for (int k = 1; k <= 4; ++k) {
    const int m = menu.Marks[k];
    if (m != 0) platform::OutTextXY(5, 16 * m - 8, CheckMark);
  }
  ShowMouse();
}

void TogglePullItem(TPullDown& menu, int i) {
  BoxViewport(menu);
  platform::SetColor(menu.HighlightColor);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  platform::SetWriteMode(platform::XORPut);
  MouseFunction(2);   // counted hide: leaves the pointer as it was afterwards
  const int t = 16 * (i - 1) + 3;
  // Five lines of three pixels and one of a single pixel make exactly 16 rows: 5 to 20 for entry
  // 1, 21 to 36 for entry 2. Neighbouring bars never overlap, so XOR can remove one without
  // touching the other.
  for (int k = 1; k <= 5; ++k) platform::Line(1, t + 3 * k, menu.Width - 2, t + 3 * k);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::Line(1, t + 17, menu.Width - 2, t + 17);
  MouseFunction(1);
  platform::SetWriteMode(platform::CopyPut);
}

void PullItemAt(TPullDown& menu, int& current) {
  const int x = MouseState.X;
  const int y = MouseState.Y;
  // A few pixels around the box still count as inside, so a pointer resting on the frame does not
  // close the menu.
  if (y > menu.Y2 + 9 || y < menu.Y1 - 8 || x <= menu.X1 - 2 || x >= menu.X2 + 2) {
    RunExit = TRunExit::Done;
    return;
  }
  // Row b closes entry i and belongs to none: there the previous entry stays current.
  for (int i = 1; i <= menu.ItemCount; ++i) {
    // With Y1 = 40, entry 1 takes rows 43 to 57 and entry 2 rows 59 to 73; row 58 lies between
    // them.
    const int b = menu.Y1 + 16 * i + 2;
    if (y > b - 16 && y < b) current = i;
  }
}

void PullKeys(TPullDown& menu, int& current) {
  if (platform::KeyPressed()) MenuKey = platform::ReadKey();
  const auto key = static_cast<std::uint8_t>(MenuKey);
  if (key != platform::scan::Up && key != platform::scan::Down) return;
  if (key == platform::scan::Up) {
    current = current - 1 < 1 ? 1 : current - 1;
  } else {
    current = current + 1 > menu.ItemCount ? menu.ItemCount : current + 1;
  }
  // Puts the pointer inside the new entry's rows, at Y1 + 7 for entry 1, so that the next
  // PullItemAt agrees with current.
  SetMousePos(menu.X1 + 15, menu.Y1 - 9 + 16 * current);
}

namespace {

// The loop shared by the first-level and the second-level pull-downs; the menu is open.
void RunOpenPullDown(TPullDown& menu, int pointerX, int pointerY) {
  // The click or key that led here may still be pending and would otherwise choose entry 1 at
  // once.
  WaitInputIdle();
  // Both callers pass a point within entry 1, which matches the starting value of current.
  SetMousePos(pointerX, pointerY);
  int current = 1;
  int previous = 1;
  menu.Selected = 0;
  RunExit = TRunExit::Running;
  MenuKey = ' ';
  platform::Say(platform::Said::MenuEntry, menu.Items[1]);
  ShowHelp(menu, menu.Help[1]);
  TogglePullItem(menu, 1);
  do {
    PollMouse();
    PullItemAt(menu, current);
    if (platform::KeyPressed()) MenuKey = platform::ReadKey();
    if (MenuKey == platform::key::Extended) PullKeys(menu, current);
    if (MenuKey == platform::key::Esc) {
      menu.Selected = 0;
      // The highlight needs no toggle here, as the whole box is replaced by the saved background.
      RestoreUnder(menu);
      RunExit = TRunExit::Cancelled;
      return;
    }
    if (current != previous) {
      TogglePullItem(menu, previous);
      TogglePullItem(menu, current);
      platform::Say(platform::Said::MenuEntry, menu.Items[current]);
      ShowHelp(menu, menu.Help[current]);
    }
    if (MouseState.Buttons == 1 || MenuKey == platform::key::Return) {
      menu.Selected = static_cast<std::int16_t>(current);
      // The choice becomes the first check mark, which RunSubMenu shows at the next opening. When
      // the pointer leaves without a click or Return, Selected stays 0 and the mark is unchanged.
      menu.Marks[1] = static_cast<std::uint8_t>(current);
      RunExit = TRunExit::Done;
    }
    previous = current;
  } while (RunExit == TRunExit::Running);
  RestoreUnder(menu);
  // Keeps the button or key that ended this menu from acting on whatever runs next.
  WaitInputIdle();
}

}  // namespace

void RunPullDown(TPullDown& menu) {
  // Cleared before drawing, so the previous choice is not shown as a mark.
  menu.Marks[1] = 0;
  OpenPullDown(menu);
  if (menu.NoMemory) {
    // Leaves the warning up for two seconds before it is removed.
    platform::Delay(2000);
    RestoreUnder(menu);   // takes the warning away again
    menu.Selected = 0;
    return;
  }
  RunOpenPullDown(menu, menu.X1 + 25, menu.Y1 + 8);
}

void RunSubMenu(TPullDown& menu) {
  OpenPullDown(menu);
  // Keeps the mark from before the run, since a choice overwrites Marks[1].
  menu.Marks[5] = menu.Marks[1];
  if (menu.NoMemory) {
    platform::Delay(2000);
    RestoreUnder(menu);   // takes the warning away again
    menu.Selected = 0;
    return;
  }
  RunOpenPullDown(menu, menu.X1 + 15, menu.Y1 + 6);
}

}  // namespace ui
