// Keyboard codes, the exit chain, console text row, clock and random numbers, memory setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/services.h"
#include "support/headless_fixture.h"

// Runs the keyboard, random, text row, tone and exit services on the headless backend, where
// scripts supply the keys and a virtual clock supplies the time, so waits and tone lengths can be
// compared as exact numbers. The services keep their state per process, which is why several tests
// put a setting back at their end. The exit tests expect the program to stop and so run in a child
// process.
class ServicesTest : public HeadlessTest {};

TEST_F(ServicesTest, ExtendedKeysArriveAsZeroThenScanCode) {
  RunScript("type A\nkey up\nkey return\nkey f1\n");
  std::vector<int> got;
  // Four keys take six reads: A and return give one code each, up and f1 two each.
  for (int i = 0; i < 6; ++i) got.push_back(static_cast<unsigned char>(platform::ReadKey()));
  EXPECT_EQ(got, (std::vector<int>{'A', 0, 0x48, 13, 0, 0x3B}));
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(ServicesTest, ReadKeyWaitsForTheKey) {
  RunScript("wait 500\ntype x\n");
  EXPECT_EQ(platform::ReadKey(), 'x');
  EXPECT_GE(platform::Milliseconds(), 500u);
}

TEST_F(ServicesTest, DiscardTypeAheadEmptiesTheBuffer) {
  platform::InputKey('1');
  platform::InputKey('2');
  platform::DiscardTypeAhead();
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(ServicesTest, RandomRepeatsForTheSameClockAndStaysInRange) {
  platform::Randomize();
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(platform::Random(7));
  // Starts the script and its clock afresh, so the second Randomize meets the same time as the
  // first and the sequence repeats.
  RunScript("");
  platform::Randomize();
  for (int i = 0; i < 50; ++i) b.push_back(platform::Random(7));
  EXPECT_EQ(a, b);
  for (int v : a) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
  // An empty range gives 0 instead of a division by zero.
  EXPECT_EQ(platform::Random(0), 0);
}

TEST_F(ServicesTest, ShowTextRowDrawsOnTheBottomRowAndRestoreBringsThePixelsBack) {
  int maxY = platform::GetMaxY();
  // Colour 4 under the row makes every pixel the text touches visible. The small clipped viewport
  // and colour 3 are there to show that the row ignores the caller's drawing state and gives it
  // back.
  platform::SetFillStyle(platform::SolidFill, 4);
  platform::Bar(0, maxY - 20, 200, maxY);
  platform::SetViewPort(10, 10, 100, 100, true);
  platform::SetColor(3);
  std::vector<std::uint8_t> before(platform::FrameBuffer(),
                                   platform::FrameBuffer() + platform::FrameWidth() * platform::FrameHeight());
  platform::ShowTextRow(25, "Stack-Überlauf");
  int lit = 0, black = 0;
  for (int y = maxY - 7; y <= maxY; ++y) {
    // The text has 14 characters but 15 UTF-8 bytes. Each character fills an 8 by 8 cell, so the
    // row ends at column 111 and column 112 must still be colour 4.
    for (int x = 0; x < 14 * 8; ++x) {
      int c = Pixel(x, y);
      if (c == 7) ++lit;
      else if (c == 0) ++black;
      else ADD_FAILURE() << "colour " << c << " at " << x << "," << y;
    }
  }
  EXPECT_GT(lit, 20);
  EXPECT_GT(black, 20);
  EXPECT_EQ(Pixel(14 * 8, maxY), 4);   // nothing beyond the text
  EXPECT_EQ(Pixel(0, maxY - 8), 4);    // nothing above the row
  // The caller's state is untouched.
  platform::ViewPortType vp;
  platform::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 10);
  EXPECT_EQ(vp.x2, 100);
  EXPECT_EQ(platform::GetColor(), 3);
  platform::RestoreTextRow();
  std::vector<std::uint8_t> after(platform::FrameBuffer(),
                                  platform::FrameBuffer() + platform::FrameWidth() * platform::FrameHeight());
  EXPECT_EQ(before, after);
}

TEST_F(ServicesTest, ToneLengthsFollowVirtualTime) {
  RunScript("wait 5000\n");
  platform::NoSound();
  platform::Sound(880);
  // A new Sound ends the one before it, so 880 is logged with 10 although no NoSound comes
  // between. The silence of 5 leaves no entry.
  platform::Delay(10);
  platform::Sound(440);
  platform::Delay(10);
  platform::NoSound();
  platform::Delay(5);
  platform::Sound(1000);
  platform::Delay(500);
  platform::NoSound();
  auto tones = platform::headless::Tones();
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{880, 10}, {440, 10}, {1000, 500}}));
}

TEST(Memory, LargestFreeBlockIsASetting) {
  platform::SetLargestFreeBlock(1234);
  EXPECT_EQ(platform::LargestFreeBlock(), 1234u);
  // Later tests in this process would otherwise see 1234; this is also the value StartPlatform
  // sets when the variable is absent.
  platform::SetLargestFreeBlock(600000);
}

namespace {
std::vector<int> gOrder;
platform::ExitProc gSavedA = nullptr;
platform::ExitProc gSavedB = nullptr;
void HandlerA() {
  // Each handler first puts back the one installed before it. That is how the chain moves on to
  // the next handler and finally ends at null.
  platform::SetExitProc(gSavedA);
  gOrder.push_back(1);
}
void HandlerB() {
  platform::SetExitProc(gSavedB);
  gOrder.push_back(2);
}
// Prints to stderr because the death test matches its pattern there. It is registered after gOrder
// was constructed, so it runs before that vector is destroyed.
void WriteOrderAtExit() {
  std::string s;
  for (int v : gOrder) s += std::to_string(v);
  std::fprintf(stderr, "order=%s\n", s.c_str());
}
}  // namespace

// HandlerA saves null and HandlerB saves HandlerA, so each GetExitProc has to come before the
// matching SetExitProc. ExitProgram then runs B, which adds 2, and A, which adds 1, giving "21".
TEST(ExitChainDeathTest, ExitProgramUnwindsTheChainNewestFirst) {
  EXPECT_EXIT(
      {
        platform::SetExitProc(nullptr);
        std::atexit(WriteOrderAtExit);
        gSavedA = platform::GetExitProc();
        platform::SetExitProc(HandlerA);
        gSavedB = platform::GetExitProc();
        platform::SetExitProc(HandlerB);
        platform::ExitProgram(7);
      },
      ::testing::ExitedWithCode(7), "order=21");
}

// Had KeyPressed returned, the child would end with code 5 and fail the test.
TEST(ExitChainDeathTest, AQuitFromTheBackendEndsWithCodeZeroAtTheNextPoll) {
  EXPECT_EXIT(
      {
        platform::SetBackend(nullptr);
        platform::InputQuit();
        platform::KeyPressed();
        std::fprintf(stderr, "still running\n");
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StartPlatform, ReadsTheBackendAndTheServiceSettings) {
  setenv("ORVANTE_BACKEND", "headless", 1);
  unsetenv("ORVANTE_SCRIPT");
  setenv("ORVANTE_MOUSE", "none", 1);
  setenv("ORVANTE_FREE_MEMORY", "4000", 1);
  ASSERT_TRUE(platform::StartPlatform());
  EXPECT_FALSE(platform::MouseDriverPresent());
  EXPECT_EQ(platform::LargestFreeBlock(), 4000u);
  platform::CurrentBackend().Delay(7);
  EXPECT_EQ(platform::Milliseconds(), 7u);   // the virtual clock of the headless backend

  setenv("ORVANTE_BACKEND", "teletype", 1);
  unsetenv("ORVANTE_MOUSE");
  unsetenv("ORVANTE_FREE_MEMORY");
  // An unknown backend name makes the start fail, yet the service settings are still read: the
  // mouse is back and the memory is at its default.
  EXPECT_FALSE(platform::StartPlatform());
  EXPECT_TRUE(platform::MouseDriverPresent());
  EXPECT_EQ(platform::LargestFreeBlock(), 600000u);
  setenv("ORVANTE_BACKEND", "sdl", 1);       // no window backend registered in the tests
  EXPECT_FALSE(platform::StartPlatform());
  // The environment outlives the test, so the name is removed for those that follow.
  unsetenv("ORVANTE_BACKEND");
  platform::SetBackend(nullptr);
}
