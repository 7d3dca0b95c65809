// Test frame of the toolkit: the shared headless fixture (VGA graphics, scripted input), the
// toolkit's modules at their initial values, and helpers to read the screen and screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/services.h"
#include "support/headless_fixture.h"
#include "support/read_shot.h"
#include "ui/box.h"
#include "ui/edit_form.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace uitest {

// Screenshots of the toolkit tests, in a folder of the test run (made here: a shot makes none).
inline std::string ShotDir() {
  const std::string dir = ::testing::TempDir() + "orvante-shots-ui";
  std::filesystem::create_directories(dir);
  return dir;
}

// A rectangle of the framebuffer, in screen pixels.
inline std::vector<std::uint8_t> Grab(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> out;
  const std::uint8_t* fb = platform::FrameBuffer();
  const int w = platform::FrameWidth();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(fb[y * w + x]);
  return out;
}
inline std::vector<std::uint8_t> Screen() {
  return Grab(0, 0, platform::FrameWidth() - 1, platform::FrameHeight() - 1);
}
inline int Pixel(int x, int y) { return platform::FrameBuffer()[y * platform::FrameWidth() + x]; }

using testsupport::ReadShot;
using testsupport::Shot;

class UiTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetLargestFreeBlock(600000);
    ui::ResetBoxModule();
    ui::ResetMenuModule();
    ui::ResetEditFormModule();
  }

  // Starts a script; its lines run as the code under test polls.
  void Script(const std::string& text) { RunScript(text); }
  static std::vector<std::pair<int, int>> Tones() { return platform::headless::Tones(); }
};

// The formula form as the program sets it up (keys, cells, colours), in the box and with the
// text and title a test gives.
inline ui::TEditFormSetup FormulaFormSetup(int x1, int y1, int x2, int y2, std::string_view text,
                                           std::string_view title, int showTextColor = 1,
                                           bool insertMode = true) {
  return {.X1 = x1,
          .Y1 = y1,
          .X2 = x2,
          .Y2 = y2,
          .Allowed = ui::FormulaAllowed(),
          .IndexAfter = ui::FormulaIndexAfter(),
          .IndexChars = ui::FormulaIndexChars(),
          .SpecialChars = ui::FormulaSpecialChars,
          .Glyphs = ui::FormulaGlyphs(),
          .Text = text,
          .Title = title,
          .LeadText = "",
          .PrefixText = "yneu = ",
          .SuffixText = ";",
          .LineCount = 1,
          .ReservedWord = 0,
          .OriginX = 100,
          .OriginY = 25,
          .CharWidth = 16,
          .LineHeight = 18,
          .GapAfterLine = 2,
          .MinCol = 1,
          .MaxCol = 30,
          .MinRow = 1,
          .MaxRow = 1,
          .StartCol = 1,
          .StartRow = 1,
          .ExitFnKeys = ui::FormulaExitFnKeys,
          .ExitKey1 = platform::key::Return,
          .ExitKey2 = platform::key::Return,
          .CancelKey = platform::key::Esc,
          .ShowTextColor = showTextColor,
          .ShowBackColor = 7,
          .CursorColor = 1,
          .EditBackColor = 7,
          .ReservedColor = 4,
          .EditTextColor = 4,
          .InsertMode = insertMode};
}

}  // namespace uitest
