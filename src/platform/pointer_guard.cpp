// The guarded show and hide of the pointer over the mouse driver's counter (services.h), below
// the drawing and the toolkit, which both hide the pointer while they draw.
#include "platform/services.h"

namespace platform {

std::uint8_t PointerShown = 0;

namespace {
void DriverFunction(std::uint16_t function) {
  MouseRegs regs{function, 0, 0, 0};
  MouseInterrupt(regs);
}
}  // namespace

void ShowPointer() {
  if (PointerShown == 0) {
    DriverFunction(1);
    PointerShown = 1;
  }
}

void HidePointer() {
  if (PointerShown == 1) {
    DriverFunction(2);
    PointerShown = 0;
  }
}

}  // namespace platform
