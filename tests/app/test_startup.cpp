// Start-up: the command-line table, the caption lines and their positions, the two stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "io/config_file.h"
#include "platform/headless.h"
#include "platform/services.h"
#include "sim/chain.h"

namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    displaytest::StartScreen("vga");
    app::InitAppState();
    app::InitStartup();
    display::InvertColors = 0;
  }
};

TEST_F(CommandLine, SwitchesAndCaptionWords) {
  struct Case {
    std::vector<std::string> args;
    int showTitle;
    int invert;
    int words;   // caption words taken
  };
  // Nine words fill only the eight places: the ninth is dropped and NextCaptionWord stays at 9.
  const Case cases[] = {
      {{"/i"}, 1, 1, 0},
      {{"/I", "/0"}, 0, 1, 0},
      {{"/0"}, 0, 0, 0},
      {{"DEMO.CFG"}, 0, 0, 1},   // only the lower-case ".cfg" names a configuration
      {{"/x"}, 0, 0, 1},
      {{"Wellen", "in", "Ketten"}, 0, 0, 3},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // ShowTitle starts at 1 so that a change to 0 can be seen; "/i" alone is the one case that
    // leaves it. NextCaptionWord is not reset here, because ApplyArguments has to begin again at
    // word 1 by itself.
    app::ShowTitle = 1;
    display::InvertColors = 0;
    app::ApplyArguments(c.args);
    EXPECT_EQ(app::ShowTitle, c.showTitle);
    EXPECT_EQ(display::InvertColors, c.invert);
    // NextCaptionWord is the index of the next free place, counted from 1, and so one more than
    // the words taken.
    EXPECT_EQ(app::NextCaptionWord, c.words + 1);
    for (int k = 1; k <= c.words; ++k) EXPECT_EQ(app::CaptionWords[k], c.args[k - 1]);
    for (int k = c.words + 1; k <= 8; ++k) EXPECT_EQ(app::CaptionWords[k], "");
  }
}

TEST_F(CommandLine, AConfigurationIsLoadedWhenItsArgumentIsReached) {
  const std::string dir = ::testing::TempDir();
  const std::string name = dir + "/lesson.cfg";
  sim::SetChainLength(64);
  ASSERT_EQ(io::WriteConfigFile(name), 0);
  // The file holds length 64. Changing the chain to 128 afterwards means that the 64 expected
  // below can only come from loading it.
  sim::SetChainLength(128);
  app::ShowTitle = 1;
  // The arguments work from left to right: the word before the file is kept as a caption, and "/i"
  // after it still takes effect on top of the loaded configuration.
  app::ApplyArguments({"Titel", name, "/i"});
  EXPECT_EQ(sim::ChainLength, 64);
  EXPECT_EQ(app::ShowTitle, 0);
  EXPECT_EQ(app::ClampReapply, 1);
  EXPECT_TRUE(app::CommandLineLoaded);
  EXPECT_EQ(app::NextCaptionWord, 2) << "a configuration name is never a caption word";
  EXPECT_EQ(display::InvertColors, 1);
  std::remove(name.c_str());
}

// Line n joins words 2n-1 and 2n with a blank, even when one or both are empty. Three words thus
// give "Ketten " with a trailing blank, and lines without words give a single blank.
TEST(CaptionLines, PairsOfWordsCentredAtTwelvePixelsACharacter) {
  app::InitStartup();
  app::ApplyArguments({"Wellen", "in", "Ketten"});
  EXPECT_EQ(app::CaptionLine(1), "Wellen in");
  EXPECT_EQ(app::CaptionLine(2), "Ketten ");
  EXPECT_EQ(app::CaptionLine(3), " ");
  EXPECT_EQ(app::CaptionLine(4), " ");
  // Half of 12 pixels a character is taken off the middle, 320: 9 characters give 320 - 54 = 266,
  // and 7 give 320 - 42 = 278.
  EXPECT_EQ(app::CaptionLineX(9), 266);
  EXPECT_EQ(app::CaptionLineX(7), 278);
  EXPECT_EQ(app::CaptionLineX(1), 314);

  // A second call replaces the earlier words; "i" is the ninth and appears in no line.
  app::ApplyArguments({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  EXPECT_EQ(app::CaptionLine(1), "a b");
  EXPECT_EQ(app::CaptionLine(4), "g h");
}

// 53 characters give 320 - 318 = 2. With 54 the result would be -4, which is held at 0; an empty
// line starts at the middle.
TEST(CaptionLines, ALineTooLongToCentreStartsAtTheLeftEdge) {
  EXPECT_EQ(app::CaptionLineX(53), 2);
  EXPECT_EQ(app::CaptionLineX(54), 0);
  EXPECT_EQ(app::CaptionLineX(200), 0);
  EXPECT_EQ(app::CaptionLineX(0), 320);
}

TEST_F(CommandLine, CaptionScreenWaitsForAKeyAndLeavesIt) {
  // Starts the screen again, this time with a script; the one from SetUp has no key that could end
  // the caption screen.
  displaytest::StartScreen("vga", "wait 10\nkey return\nwait 60000\n");
  app::ApplyArguments({"Wellen", "in", "Ketten"});
  app::CaptionScreen();
  // Cleared afterwards, the 8x8 font back for the menus, and the key still waiting for the
  // start-up to discard.
  EXPECT_EQ(displaytest::CountColor(0, 0, 639, 479, 0), 640 * 480);
  platform::TextSettingsType ts{};
  platform::GetTextSettings(ts);
  EXPECT_EQ(ts.font, platform::DefaultFont);
  EXPECT_EQ(ts.charsize, 1);
  EXPECT_TRUE(platform::KeyPressed());
}

TEST(StartStops, NoBuffersEndsWithExitCodeOne) {
  // The block runs in a child process, so the replaced AllocateBuffers, the environment variable
  // and the exit do not reach the other tests. The empty pattern accepts whatever is written to
  // the error stream.
  EXPECT_EXIT(
      {
        platform::headless::SetQuitHandler(nullptr);
        setenv("ORVANTE_ADAPTER", "vga", 1);
        platform::headless::Install("wait 100\n");
        sim::ResetForTests();
        app::AllocateBuffers = [] { return false; };
        app::RunProgram({});
      },
      ::testing::ExitedWithCode(1), "");
}

// A missing mouse ends the program with code 0, unlike missing buffers with code 1. The script's
// key at 50 ms is what lets the program finish.
TEST(StartStops, NoMouseEndsWithExitCodeZeroAfterAKey) {
  EXPECT_EXIT(
      {
        platform::headless::SetQuitHandler(nullptr);
        setenv("ORVANTE_ADAPTER", "vga", 1);
        platform::headless::Install("wait 50\ntype x\nwait 60000\n");
        platform::SetMouseDriverPresent(false);
        sim::ResetForTests();
        app::RunProgram({});
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
