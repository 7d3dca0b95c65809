// The menu tree: the menu bar and the eleven pull-downs with every entry text, help line and
// position, built from the title positions of the bar and the colours of the colour scheme.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/menu.h"

namespace app {

extern ui::TMenuBar MenuBar;
extern ui::TPullDown FileMenu;
extern ui::TPullDown LoadList;
extern ui::TPullDown EndMenu;
extern ui::TPullDown PictureMenu;
extern ui::TPullDown MaterialMenu;
extern ui::TPullDown StartMenu;
extern ui::TPullDown SideMenu;
extern ui::TPullDown BoundaryMenu;
extern ui::TPullDown RunMenu;
extern ui::TPullDown StepsMenu;
extern ui::TPullDown OutputMenu;

// Shown in the caption box above StepsMenu.
extern std::string StepsCaption;

// The step counts StepsMenu offers, in the order of its entries.
inline constexpr std::array<std::int16_t, 10> StepChoices = {1, 2, 5, 10, 15, 20, 30, 50, 75, 100};
// Entry number (1..10) of a step count in StepsMenu, 0 when the menu does not offer it.
int StepsMenuEntry(int steps);

// Builds all twelve records afresh (selections and marks reset) in the current colours, then
// ticks the current step count in StepsMenu. Draws nothing.
void BuildMenuTree();

}  // namespace app
