// Start settings and shared program-control state, with their program-image values.
#include "app/app_state.h"

namespace app {

std::uint8_t ShowTitle = 1;
std::uint8_t StartInExperiment = 1;
std::uint8_t StartNonstop = 0;
std::uint8_t ClampReapply = 0;
std::int16_t ClampX = 0;
std::int16_t ClampY = 0;
std::int16_t PointerX = 0;
std::int16_t PointerY = 0;
std::int32_t PickIndex = 0;
std::int32_t PickValue = 0;
char LastKey = 0;

void InitAppState() {
  ShowTitle = 1;
  StartInExperiment = 1;
  StartNonstop = 0;
  ClampReapply = 0;
  ClampX = 0;
  ClampY = 0;
  PointerX = 0;
  PointerY = 0;
  PickIndex = 0;
  PickValue = 0;
  LastKey = 0;
}

}  // namespace app
