// The menu tree. Pull-downs are placed relative to the left edges of the bar's titles, so the
// bar is built first.
#include "app/menu_tree.h"

#include "app/menu_texts.h"
#include "app/menu_tree_texts.h"
#include "app/run_control.h"
#include "display/color_scheme.h"

namespace app {

ui::TMenuBar MenuBar;
ui::TPullDown FileMenu;
ui::TPullDown LoadList;
ui::TPullDown EndMenu;
ui::TPullDown PictureMenu;
ui::TPullDown MaterialMenu;
ui::TPullDown StartMenu;
ui::TPullDown SideMenu;
ui::TPullDown BoundaryMenu;
ui::TPullDown RunMenu;
ui::TPullDown StepsMenu;
ui::TPullDown OutputMenu;

std::string StepsCaption;

int StepsMenuEntry(int steps) {
  for (std::size_t k = 0; k < StepChoices.size(); ++k) {
    if (StepChoices[k] == steps) return static_cast<int>(k) + 1;
  }
  return 0;
}

namespace {


// The entries in the menu language (German unchanged).
std::array<ui::TMenuEntry, ui::MaxMenuItems> Translated(std::span<const ui::TMenuEntry> entries) {
  std::array<ui::TMenuEntry, ui::MaxMenuItems> out{};
  std::size_t i = 0;
  for (const ui::TMenuEntry& e : entries) {
    if (i == out.size()) break;
    out[i++] = {MenuText(e.Text), MenuText(e.Help)};
  }
  return out;
}

// Every record takes the same five colours of the scheme.
ui::TMenuColors SchemeMenuColors() {
  const display::TColorScheme& c = display::ColorScheme;
  return {.Highlight = c.HighlightColor,
          .ItemText = c.ItemTextColor,
          .Text = c.TextColor,
          .Frame = c.MenuFrameColor,
          .Fill = c.MenuFillColor};
}

void PullDown(ui::TPullDown& menu, int x, int y, std::span<const ui::TMenuEntry> entries) {
  const auto texts = Translated(entries);
  ui::InitPullDown(menu, x, y, SchemeMenuColors(),
                   std::span<const ui::TMenuEntry>(texts.data(), entries.size()));
}

// Left edge of title i of the bar, as the bar computed it.
int Title(int i) { return MenuBar.Left[static_cast<std::size_t>(i)]; }

}  // namespace

void BuildMenuTree() {
  const auto bar = Translated(BarTexts);
  ui::InitMenuBar(MenuBar, 1, 1, SchemeMenuColors(),
                  std::span<const ui::TMenuEntry>(bar.data(), std::size(BarTexts)));

  PullDown(FileMenu, Title(1) + 2, 18, FileTexts);

  PullDown(LoadList, 100, 70, LoadListTexts);

  PullDown(EndMenu, Title(1) + 10, 58, EndTexts);

  PullDown(PictureMenu, Title(2) - 10, 18, PictureTexts);

  PullDown(MaterialMenu, Title(3) - 25, 18, MaterialTexts);

  PullDown(StartMenu, Title(4) + 10, 47, StartTexts);

  PullDown(SideMenu, Title(5) - 10, 18, SideTexts);

  PullDown(BoundaryMenu, Title(6), 47, BoundaryTexts);

  PullDown(RunMenu, Title(7) - 110, 18, RunTexts);

  StepsCaption = MenuText(StepsCaptionText);

  PullDown(StepsMenu, Title(6) + 10, 47, StepsTexts);
  const int tick = StepsMenuEntry(StepsPerPicture);
  StepsMenu.Marks[1] = static_cast<std::uint8_t>(tick);
  StepsMenu.Selected = static_cast<std::int16_t>(tick);

  PullDown(OutputMenu, Title(7) - 25, 158, OutputTexts);
}

}  // namespace app
