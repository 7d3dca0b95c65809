// Graphics start-up: the detected modes, the exit handler, and the fatal console lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/display_init.h"
#include "display/graphics_startup.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/services.h"

namespace {

using namespace display;

void StartOn(const char* adapter) {
  setenv("ORVANTE_ADAPTER", adapter, 1);
  platform::ResetGraphicsForTests();
  platform::headless::Install("");
  ResetDisplayModules();
  RegisterDrivers();
  RegisterFonts();
  StartGraphics();
}

TEST(GraphicsStartup, DetectedModeGivesTheScreenSize) {
  struct Case { const char* adapter; int driver; int maxX; int maxY; int maxColor; };
  const Case cases[] = {{"vga", platform::VGA, 639, 479, 15},
                        {"ega", platform::EGA, 639, 349, 15},
                        {"herc", platform::HercMono, 719, 347, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    StartOn(c.adapter);
    EXPECT_EQ(GraphDriver, c.driver);
    EXPECT_EQ(MaxX, c.maxX);
    EXPECT_EQ(MaxY, c.maxY);
    EXPECT_EQ(platform::GetMaxColor(), c.maxColor);
    EXPECT_TRUE(platform::GraphicsActive());
  }
}

void EarlierHandler() {}

TEST(GraphicsStartup, ExitHandlerChainsOnAndLeavesGraphics) {
  platform::SetExitProc(EarlierHandler);
  StartOn("vga");
  EXPECT_EQ(platform::GetExitProc(), &GraphicsExitHandler);
  EXPECT_EQ(SavedExitProc, &EarlierHandler);
  // A second start must not make the handler its own successor.
  OpenGraphics(platform::Detect, 0);
  EXPECT_EQ(SavedExitProc, &EarlierHandler);
  GraphicsExitHandler();
  EXPECT_EQ(platform::GetExitProc(), &EarlierHandler);
  EXPECT_FALSE(platform::GraphicsActive());
  platform::SetExitProc(nullptr);
}

void LineToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

TEST(GraphicsStartupDeathTest, AMissingDriverPrintsExactlyThreeLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Detection finds an adapter that needs a driver that is not registered; the lines are
  // caught through the line writer.
  EXPECT_EXIT(
      {
        setenv("ORVANTE_ADAPTER", "herc", 1);
        platform::ResetGraphicsForTests();
        platform::headless::Install("");
        ResetDisplayModules();
        WriteConsoleLine = LineToStderr;
        platform::RegisterBGIdriver(platform::EgaVgaDriverImage());
        RegisterFonts();
        StartGraphics();
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(1),
      "^Graphics error: [^\n]*\nFalscher BGI-Pfad\\.\nBGI-Dateien ins aktuelle Verzeichnis "
      "legen!\n$");
}

// A setting that names no adapter is a slip of the user's: one line naming it and what it may
// be, and the program starts on VGA (no word of driver files).
TEST(GraphicsStartupDeathTest, AnAdapterSettingThatNamesNoneIsNamedAndVgaStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ORVANTE_ADAPTER", "xyz\x1b", 1);
        platform::ResetGraphicsForTests();
        platform::headless::Install("");
        ResetDisplayModules();
        WriteConsoleLine = LineToStderr;
        RegisterDrivers();
        RegisterFonts();
        StartGraphics();
        std::fprintf(stderr, "still running %d %d\n", MaxX, MaxY);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^ORVANTE_ADAPTER=xyz\\\\x1b ist nicht vga, ega oder herc: es gilt vga\\.\nstill running 639 479\n$");
}

}  // namespace
