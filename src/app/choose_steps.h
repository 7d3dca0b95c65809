// Choosing the number of time steps per picture from the steps menu.
#pragma once

namespace app {

// Opens StepsMenu under its caption with the current count ticked; a choice sets
// StepsPerPicture, Esc or leaving the menu keeps it.
void ChooseSteps();

}  // namespace app
