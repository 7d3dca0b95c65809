// Choosing the steps per picture.
#include "app/choose_steps.h"

#include "app/menu_tree.h"
#include "app/run_control.h"
#include "ui/menu.h"

namespace app {

void ChooseSteps() {
  ui::OpenCaption(StepsMenu, StepsCaption);
  // A count the menu does not offer (from a configuration) leaves the tick as it was.
  if (const int entry = StepsMenuEntry(StepsPerPicture); entry != 0) {
    StepsMenu.Marks[1] = static_cast<std::uint8_t>(entry);
  }
  ui::RunSubMenu(StepsMenu);
  ui::CloseCaption(StepsMenu);
  const int k = StepsMenu.Selected;
  if (k >= 1 && k <= 10) StepsPerPicture = StepChoices[static_cast<std::size_t>(k - 1)];
}

}  // namespace app
