// The screen the lesson tools' tests start from: the program's modules set up on the headless
// backend, the main screen with the chain drawn, every lesson tool off.
#pragma once

#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"

namespace testsupport {

inline void StartLessonToolsScreen(const char* adapter = "vga") {
  displaytest::StartScreen(adapter);
  platform::ResetOverlaysForTests();
  app::InitAppState();
  app::InitRunControl();
  app::InitLessonTools();
  display::SetUpViews();
  display::SetMessageTexts();
  display::ClearRegion(display::region::Simulation);
  app::SelectCalcMode(sim::CalcMode);
  display::DrawChain();
}

// Copies of the framebuffer and of the frame as shown (the tools' overlays on it).
inline std::vector<std::uint8_t> FrameCopy() {
  const std::uint8_t* f = platform::FrameBuffer();
  return {f, f + static_cast<std::size_t>(platform::FrameWidth()) * platform::FrameHeight()};
}
inline std::vector<std::uint8_t> ShownCopy() {
  const std::uint8_t* f = platform::ShownFrame();
  return {f, f + static_cast<std::size_t>(platform::FrameWidth()) * platform::FrameHeight()};
}

}  // namespace testsupport
