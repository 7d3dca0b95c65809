// The mouse layer and the driver under it: counted show/hide with the guard flag, buttons and
// their latching, ranges, and the waits for idle input.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/services.h"
#include "support/headless_fixture.h"
#include "ui/mouse.h"

using platform::CurrentPointer;

// Script lines fall due as the platform's millisecond clock advances, and polling advances it, so
// loops that poll until a given time come to an end.
class MouseTest : public HeadlessTest {};

TEST_F(MouseTest, InitMouseShowsThePointerAtTheCentre) {
  EXPECT_EQ(ui::MousePresent, 1);
  EXPECT_EQ(ui::MouseShown, 1);
  auto p = CurrentPointer();
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.x, 320);
  EXPECT_EQ(p.y, 240);
}

TEST_F(MouseTest, WithoutADriverNothingIsCalled) {
  // The fixture has already left the mouse present and shown, so both layers are reset before the
  // driver is taken away.
  ui::ResetMouseModule();
  platform::ResetInputForTests();   // driver counter -1: hidden
  platform::SetMouseDriverPresent(false);
  ui::InitMouse();
  EXPECT_EQ(ui::MousePresent, 0);
  EXPECT_EQ(ui::MouseShown, 0);
  EXPECT_FALSE(CurrentPointer().visible);
}

TEST_F(MouseTest, GuardFlagMakesASecondHideANoOp) {
  ui::HideMouse();
  ui::HideMouse();
  EXPECT_FALSE(CurrentPointer().visible);
  ui::ShowMouse();
  EXPECT_TRUE(CurrentPointer().visible);
  ui::ShowMouse();   // already shown: the driver's counter must not go above 0
  // MouseFunction goes to the driver past the guard flag. One raw hide takes the counter from 0 to
  // -1; had the second ShowMouse raised it to 1, the pointer would still be visible here.
  ui::MouseFunction(2);
  EXPECT_FALSE(CurrentPointer().visible);
  ui::MouseFunction(1);
  EXPECT_TRUE(CurrentPointer().visible);
}

TEST_F(MouseTest, RawHideShowPairWhileHiddenStaysHidden) {
  ui::HideMouse();
  // The counter goes from -1 to -2 and back to -1, so the pointer stays hidden, and MouseShown is
  // not touched by raw calls.
  ui::MouseFunction(2);
  ui::MouseFunction(1);
  EXPECT_FALSE(CurrentPointer().visible);
  EXPECT_EQ(ui::MouseShown, 0);
  ui::ShowMouse();
  EXPECT_TRUE(CurrentPointer().visible);
}

TEST_F(MouseTest, ButtonStateReportsTheHeldButtons) {
  // Right goes down at 0 ms, left at 10, right comes up at 20 and left at 30. As a mask with left
  // 1 and right 2, that reads 2, 3, 1, 0.
  RunScript("press right\nwait 10\npress left\nwait 10\nrelease right\nwait 10\nrelease left\n");
  EXPECT_EQ(ui::MouseButtonState(), 2);
  // This is the number of the driver function that asks for the buttons, not the mask, which is 2
  // at this point.
  EXPECT_EQ(ui::MouseState.Func, 3);
  while (platform::Milliseconds() < 10) ui::PollMouse();
  EXPECT_EQ(ui::MouseButtonState(), 3);
  while (platform::Milliseconds() < 20) ui::PollMouse();
  EXPECT_EQ(ui::MouseButtonState(), 1);
  while (platform::Milliseconds() < 30) ui::PollMouse();
  EXPECT_FALSE(ui::MouseButtonDown());
}

TEST_F(MouseTest, AQuickClickBetweenTwoPollsIsSeenOnce) {
  ui::PollMouse();
  // Both lines fall due within the one-millisecond step of the next poll.
  AppendScript("press left\nrelease left\n");
  // The press is latched: this query still reports it although the release has also arrived, and
  // by reporting it uses it up.
  EXPECT_EQ(ui::MouseButtonState(), 1);
  EXPECT_EQ(ui::MouseButtonState(), 0);
}

TEST_F(MouseTest, PollingUpdatesMouseStateButGetMousePosDoesNot) {
  RunScript("move 100 50\n");
  ui::PollMouse();
  EXPECT_EQ(ui::MouseState.X, 100);
  EXPECT_EQ(ui::MouseState.Y, 50);
  AppendScript("move 200 60\n");
  int x = 0, y = 0;
  // The new position comes back through the arguments only; MouseState keeps what the last
  // PollMouse stored.
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(ui::MouseState.X, 100);
  EXPECT_EQ(ui::MouseState.Y, 50);
}

TEST_F(MouseTest, RangesClampSetMousePosAndRealMoves) {
  // Reversed bounds are taken in order, as the driver does.
  ui::MouseService(7, 634, 1);
  // Function 7 sets the x range and 8 the y range, here 1 to 634 and 1 to 449. So (700, 0) becomes
  // (634, 1), and (-20, 500) becomes (1, 449).
  ui::MouseService(8, 1, 449);
  ui::SetMousePos(700, 0);
  int x = 0, y = 0;
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 634);
  EXPECT_EQ(y, 1);
  ui::SetMousePos(-20, 500);
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 449);
  AppendScript("move 639 479\n");
  ui::GetMousePos(x, y);
  EXPECT_EQ(x, 634);
  EXPECT_EQ(y, 449);
  // A new range pulls the pointer inside at once.
  ui::MouseService(7, 10, 20);
  // The pointer stood at x = 634. It is read with no move or poll in between, so the range call
  // itself must have brought it to 20.
  auto p = CurrentPointer();
  EXPECT_EQ(p.x, 20);
}

TEST_F(MouseTest, WaitInputIdleWithAKeyWaitingReturnsAtOnceAndEmptiesTheBuffer) {
  platform::InputKey('a');
  platform::InputExtendedKey(platform::scan::F6);
  std::uint64_t before = platform::Milliseconds();
  ui::WaitInputIdle();
  EXPECT_LE(platform::Milliseconds() - before, 5u);
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(MouseTest, WaitButtonsReleasedWaitsForTheRelease) {
  RunScript("press left\nwait 300\nrelease left\n");
  ui::WaitButtonsReleased();
  EXPECT_GE(platform::Milliseconds(), 300u);
}

TEST_F(MouseTest, WaitingForAReleaseThatNeverComesEndsTheScript) {
  RunScript("press left\n");
  // The button is still held when the script runs out, so the wait cannot end by itself. The
  // exception breaks it off and keeps the test from hanging.
  EXPECT_THROW(ui::WaitButtonsReleased(), HeadlessQuit);
}
