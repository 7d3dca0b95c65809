// A graphics screen in the headless backend for display and run-control tests: every module
// that draws or steps is back at its program-image values, the chain is reset, and the mouse
// layer is started.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_init.h"
#include "display/graphics_startup.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "support/headless_screen.h"
#include "ui/mouse.h"

namespace displaytest {

// The script ran out while the code under test still waited for input.
struct ScriptEnded : std::runtime_error {
  explicit ScriptEnded(int code) : std::runtime_error("script ended, code " + std::to_string(code)) {}
};
inline void ThrowOnQuit(int code) { throw ScriptEnded(code); }

// Starts the screen of the given adapter ("vga", "ega", "herc") with a headless script. The
// default script only lets time pass: the headless run ends 200 ms after a script's last line,
// and pictures and tones take virtual time.
inline void StartScreen(const char* adapter, std::string_view script = "wait 60000\n") {
  setenv("ORVANTE_ADAPTER", adapter, 1);
  platform::ResetGraphicsForTests();
  platform::ResetInputForTests();
  platform::SetMouseDriverPresent(true);
  platform::headless::Install(script);
  platform::headless::SetQuitHandler(ThrowOnQuit);
  testsupport::StartDisplayScreen();
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
}

// Palette index at an absolute screen pixel.
inline int Pixel(int x, int y) {
  return platform::FrameBuffer()[static_cast<std::size_t>(y) * platform::FrameWidth() + x];
}

inline std::vector<std::uint8_t> Screen() {
  const std::uint8_t* fb = platform::FrameBuffer();
  return {fb, fb + static_cast<std::size_t>(platform::FrameWidth()) * platform::FrameHeight()};
}

// Number of pixels of a colour inside an absolute rectangle (corners inclusive).
inline int CountColor(int x1, int y1, int x2, int y2, int color) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Pixel(x, y) == color) ++n;
  return n;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen("vga"); }
};

}  // namespace displaytest
