// The menu bar across the top of the screen: titles packed from the left, the last one
// right-aligned, tracked under the pointer until a click, Return, Esc or the pointer leaves.
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "platform/text.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace ui {

namespace {
// Lays out a row of titles, draws it and runs it until a title is chosen or the bar is left.
// InitMenuBar works out the pixel columns of the titles once; drawing, highlighting and pointer
// tracking then share them. RunMenuBar polls keyboard and mouse in a loop, and arrow keys work by
// moving the pointer, whose position then settles the current title. The bar must be initialised
// before it is drawn or run. The choice ends up in Selected, the way the run ended in RunExit.
constexpr std::int16_t NoTitle = 5000;
}

void InitMenuBar(TMenuBar& bar, int x1, int y1, int highlightColor, int itemTextColor,
                 int textColor, int frameColor, int fillColor, std::span<const TMenuEntry> entries) {
  InitMenu(bar, x1, y1, highlightColor, itemTextColor, textColor, frameColor, fillColor, entries);
  const int n = bar.ItemCount;
  const int maxX = platform::GetMaxX();
  // Slots without a title lie far to the right, so BarItemAt can test the last title against
  // Left[n + 1] without a special case.
  bar.Left.fill(NoTitle);
  bar.Right.fill(NoTitle);
  bar.Left[0] = -1;
  bar.Right[0] = -1;
  // Each title starts one pixel after its neighbour ends: a first title of four characters gets
  // columns 0 to 32, the second starts at 33.
  for (int i = 1; i < n; ++i) {
    bar.Left[i] = static_cast<std::int16_t>(bar.Right[i - 1] + 1);
    bar.Right[i] = static_cast<std::int16_t>(bar.Left[i] + 8 * platform::TextLength(bar.Items[i]));
  }
  // Measured from the right edge: with maxX 639, four characters give columns 606 to 638. A single
  // title lands here too.
  const int w = 8 * platform::TextLength(bar.Items[n]);
  bar.Left[n] = static_cast<std::int16_t>(maxX - w - 1);
  bar.Right[n] = static_cast<std::int16_t>(bar.Left[n] + w);
  bar.X1 = 1;
  bar.Y1 = 1;
  bar.X2 = static_cast<std::uint16_t>(maxX - 1);
  bar.Y2 = 16;
  bar.Width = static_cast<std::uint16_t>(bar.X2 - bar.X1);
}

void InitMenuBar(TMenuBar& bar, int x1, int y1, int highlightColor, int itemTextColor,
                 int textColor, int frameColor, int fillColor,
                 std::initializer_list<TMenuEntry> entries) {
  InitMenuBar(bar, x1, y1, highlightColor, itemTextColor, textColor, frameColor, fillColor,
              std::span<const TMenuEntry>(entries.begin(), entries.size()));
}

void DrawMenuBar(TMenuBar& bar) {
  HideMouse();
  BoxViewport(bar);
  platform::ClearViewPort();
  platform::SetFillStyle(platform::SolidFill, bar.FillColor);
  platform::Bar(0, 0, bar.Width, bar.Y2 - bar.Y1);
  platform::SetColor(bar.ItemTextColor);
  for (int i = 1; i <= bar.ItemCount; ++i) platform::OutTextXY(bar.Left[i], 4, bar.Items[i]);
  ShowMouse();
}

void ToggleBarItem(TMenuBar& bar, int i) {
  BoxViewport(bar);
  platform::SetColor(bar.HighlightColor);
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  platform::SetWriteMode(platform::XORPut);
  MouseFunction(2);   // counted hide: leaves the pointer as it was afterwards
  // Title 0 (none) lies on the sentinel left of the bar: nothing to draw.
  if (i >= 1 && i <= bar.ItemCount) {
    // Six lines, each three pixels thick and three rows apart, meet without overlapping; rows
    // drawn twice would cancel out in XOR.
    for (int y = 1; y <= 16; y += 3) platform::Line(bar.Left[i], y, bar.Right[i], y);
  }
  MouseFunction(1);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::SetWriteMode(platform::CopyPut);
}

void BarItemAt(TMenuBar& bar, int& current) {
  const int x = MouseState.X;
  // A later title wins: the gap before the right-aligned last title belongs to it.
  for (int i = 1; i <= bar.ItemCount; ++i) {
    if (x > bar.Right[i - 1] && x < bar.Left[i + 1]) current = i;
  }
}

void BarKeys(TMenuBar& bar, int& current) {
  if (platform::KeyPressed()) MenuKey = platform::ReadKey();
  switch (static_cast<std::uint8_t>(MenuKey)) {
    case platform::scan::Left:
      // The ends clamp instead of wrapping. The pointer must move along, or the next BarItemAt
      // would set current back.
      current = current - 1 < 1 ? 1 : current - 1;
      SetMousePos(bar.Left[current] + 15, 10);
      break;
    case platform::scan::Right:
      current = current + 1 > bar.ItemCount ? bar.ItemCount : current + 1;
      SetMousePos(bar.Left[current] + 15, 10);
      break;
    case platform::scan::Up:
      PollMouse();
      SetMousePos(MouseState.X, MouseState.Y - 2);
      break;
    case platform::scan::Down:
      PollMouse();
      SetMousePos(MouseState.X, MouseState.Y + 2);
      RunExit = TRunExit::Done;   // down leaves the bar without a choice
      break;
    default:
      break;
  }
}

void RunMenuBar(TMenuBar& bar) {
  bar.Selected = 0;
  int current = 0;
  int previous = 0;
  RunExit = TRunExit::Running;
  MenuKey = ' ';
  do {
    if (platform::KeyPressed()) MenuKey = platform::ReadKey();
    if (MenuKey == platform::key::Esc) {
      bar.Selected = 0;
      // At this point current is still the title highlighted in the last pass, so one toggle
      // removes its bar.
      ToggleBarItem(bar, current);
      RunExit = TRunExit::Cancelled;
      return;
    }
    // Keys come before the poll, so that the poll already sees the pointer where the arrow key put
    // it.
    if (MenuKey == platform::key::Extended) BarKeys(bar, current);
    PollMouse();
    BarItemAt(bar, current);
    // True on the first pass over a title as well, since previous starts at 0 and toggling 0 draws
    // nothing.
    if (current != previous) {
      ToggleBarItem(bar, previous);
      ToggleBarItem(bar, current);
      platform::Say(platform::Said::MenuTitle, bar.Items[current]);
      ShowHelp(bar, bar.Help[current]);
    }
    if (MouseState.Buttons == 1 || MenuKey == platform::key::Return) {
      bar.Selected = static_cast<std::int16_t>(current);
      RunExit = TRunExit::Done;
    }
    previous = current;
    // Tested last, so it overrides Done: a click at row 25 still stores Selected but reports
    // LeftDownward.
    if (MouseState.Y >= 20) RunExit = TRunExit::LeftDownward;
  } while (RunExit == TRunExit::Running);
  ToggleBarItem(bar, current);
}

}  // namespace ui
