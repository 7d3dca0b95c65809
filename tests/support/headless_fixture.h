// A GoogleTest fixture for scripted tests of code that draws and reads the mouse and keys.
//
//   class MenuTest : public HeadlessTest {};
//   TEST_F(MenuTest, ClickPicksTitle) {
//     RunScript("move 30 5\npress left\nwait 20\nrelease left\n");
//     ... call the function under test, check its result and Pixel(x, y) ...
//   }
//
// SetUp resets graphics, registers the drivers and fonts, starts the adapter (vga unless the
// test calls StartGraphics("ega") / ("herc") again), installs the headless backend with an empty
// script, resets the input and the mouse layer and runs InitMouse (pointer shown, at the screen
// centre, full ranges). RunScript starts a new script at virtual time 0 (driver state kept).
//
// The backend's rules hold in process as in the program: after the script's last line, once its
// keys are read and 200 ms of virtual time have passed, the run "ends": here the quit handler
// throws HeadlessQuit{0}, so code that would wait forever for input fails the test instead of
// hanging. A "quit" line throws HeadlessQuit{0}, a bad script HeadlessQuit{2}. Use
// EXPECT_THROW(f(), HeadlessQuit) when waiting out the script is the expected outcome. A test
// that lets more than 200 ms pass on purpose (Delay, pictures) gives itself time first:
// RunScript("wait 60000\n") (a final wait counts until it has passed).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/services.h"
#include "ui/mouse.h"

// Thrown by the quit handler of the fixture; never used by the program itself.
struct HeadlessQuit {
  int code;
};

class HeadlessTest : public ::testing::Test {
 protected:
  static void ThrowQuit(int code) { throw HeadlessQuit{code}; }

  void SetUp() override {
    platform::headless::SetQuitHandler(&ThrowQuit);
    platform::ResetInputForTests();
    platform::SetMouseDriverPresent(true);
    platform::headless::Install("");
    StartGraphics("vga");
  }

  void TearDown() override {
    platform::headless::SetQuitHandler(nullptr);
    platform::SetBackend(nullptr);
  }

  // Restarts graphics on the given adapter (vga, ega, herc) and the mouse on it.
  void StartGraphics(const char* adapter) {
    platform::ResetGraphicsForTests();
    setenv("ORVANTE_ADAPTER", adapter, 1);
    platform::RegisterBGIdriver(platform::EgaVgaDriverImage());
    platform::RegisterBGIdriver(platform::HercDriverImage());
    platform::RegisterBGIfont(platform::SansSerifFontImage());
    platform::RegisterBGIfont(platform::SmallFontImage());
    platform::RegisterBGIfont(platform::TriplexFontImage());
    int driver = platform::Detect, mode = 0;
    platform::InitGraph(driver, mode, "");
    ASSERT_EQ(platform::GraphResult(), platform::grOk) << "graphics did not start for " << adapter;
    ui::ResetMouseModule();
    platform::ResetInputForTests();
    ui::InitMouse();
  }

  // A new script at virtual time 0; keys, buttons and latches are cleared, the driver kept.
  void RunScript(std::string_view text) { platform::headless::Install(text); }
  void AppendScript(std::string_view text) { platform::headless::AppendScript(text); }

  static std::uint64_t Now() { return platform::Milliseconds(); }
  // Palette index at absolute screen pixel (x, y).
  static int Pixel(int x, int y) {
    return platform::FrameBuffer()[static_cast<std::size_t>(y) * static_cast<std::size_t>(platform::FrameWidth()) +
                                   static_cast<std::size_t>(x)];
  }
};
