// Graphics of the display module on the backend already installed (headless in tests, benchmarks
// and fuzz targets): drivers and fonts registered, the adapter ORVANTE_ADAPTER names started, and
// the mouse layer reset, started and hidden.
#pragma once

#include "display/display_init.h"
#include "display/graphics_startup.h"
#include "ui/mouse.h"

namespace testsupport {

inline void StartDisplayScreen() {
  display::ResetDisplayModules();
  display::RegisterDrivers();
  display::RegisterFonts();
  display::StartGraphics();
  ui::ResetMouseModule();
  ui::InitMouse();
  ui::HideMouse();
}

}  // namespace testsupport
