// Building menu records from texts: entry counts, widths, title positions, pull-down geometry.
#include <string>

#include "platform/graphics.h"
#include "platform/text.h"
#include "ui_fixture.h"
#include "menu_tree_texts.h"

namespace {

using uitest::UiTest;

// The width is 8 pixels for each character of the longest counted entry plus 15, so "abcd" gives
// 47.
struct CountCase {
  const char* name;
  std::array<const char*, 10> items;
  int itemCount;
  int width;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class MenuCount : public UiTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MenuCount, CountsEntriesUpToTheFirstEmptyOneAfterEntryOne) {
  const CountCase& c = GetParam();
  std::array<ui::TMenuEntry, 10> entries{};
  // Every entry gets a help text, even the empty ones, so the count can depend only on the entry's
  // own text.
  for (int i = 0; i < 10; ++i) entries[i] = {c.items[i], "help"};
  ui::TPullDown menu;
  uitest::BuildPullDown(menu, 20, 40, entries);
  EXPECT_EQ(menu.ItemCount, c.itemCount);
  EXPECT_EQ(menu.Width, c.width);
  EXPECT_EQ(menu.X2, 20 + c.width);
  EXPECT_EQ(menu.Y2, 40 + 16 * c.itemCount + 6);
}

// Entry 1 counts even when empty, so the smallest menu has one row and a width of 15. An empty
// entry later on ends the menu: "longer text" behind the gap adds neither a row nor width.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuCount,
    ::testing::Values(
        CountCase{"AllEmpty", {"", "", "", "", "", "", "", "", "", ""}, 1, 15},
        CountCase{"EmptyThirdBeforeFourth", {"ab", "abcd", "", "longer text", "", "", "", "", "", ""}, 2, 47},
        CountCase{"EmptyFirstStillCounts", {"", "x", "xyz", "", "", "", "", "", "", ""}, 3, 39},
        CountCase{"TenEntries", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten entries"}, 10, 103},
        // Widths count characters, not bytes: "groß" is four of them.
        CountCase{"Umlauts", {"groß", "Rä", "", "", "", "", "", "", "", ""}, 2, 47}),
    [](const ::testing::TestParamInfo<CountCase>& p) { return std::string(p.param.name); });

TEST_F(UiTest, MaterialMenuCountsItsBlankFirstEntryAndAllNine) {
  ui::TPullDown menu;
  uitest::BuildPullDown(menu, 97, 18, uitest::MaterialEntries);
  EXPECT_EQ(menu.ItemCount, 9);
  EXPECT_EQ(menu.Width, 8 * 25 + 15);   // "keine Materialabweichung "
  EXPECT_EQ(menu.Marks, (std::array<std::uint8_t, 6>{}));
  // Both corners are included in the saved area, which therefore has to match the menu's own X2
  // and Y2: 97 + 215 and 18 + 150.
  EXPECT_EQ(menu.ImageSize, platform::ImageSize(97, 18, 97 + 215, 18 + 16 * 9 + 6));
  EXPECT_EQ(menu.CaptionImageSize, platform::ImageSize(97, 0, 97 + 215, 21));
  // Entries are numbered from 1, so slot 0 stays empty.
  EXPECT_EQ(menu.Help[0], "");
  EXPECT_EQ(menu.Selected, 0);
  EXPECT_EQ(menu.HelpX1, 1);
  EXPECT_EQ(menu.HelpY1, 479 - 16);
  EXPECT_EQ(menu.HelpX2, 638);
  EXPECT_EQ(menu.HelpY2, 478);
  EXPECT_EQ(menu.ScreenMaxX, 639);
}

TEST_F(UiTest, TextsAreCutToThirtyAndEightyCharacters) {
  // The cut at 30 falls among the umlauts, which take two bytes each. Counting bytes would keep
  // only the first of them, while counting characters keeps two.
  const std::string item = std::string(28, 'a') + "äöüß";   // 32 characters, 36 bytes
  const std::string help(90, 'h');
  const std::array<ui::TMenuEntry, 1> entries = {{{item, help}}};
  ui::TPullDown menu;
  // Five different colours reveal any two that are swapped on the way into the record.
  ui::InitPullDown(menu, 10, 30, {.Highlight = 1, .ItemText = 2, .Text = 3, .Frame = 4, .Fill = 5}, entries);
  EXPECT_EQ(platform::TextLength(menu.Items[1]), 30);
  EXPECT_EQ(menu.Items[1], std::string(28, 'a') + "äö");
  EXPECT_EQ(menu.Help[1], std::string(80, 'h'));
  EXPECT_EQ(menu.Width, 8 * 30 + 15);
  EXPECT_EQ(menu.ItemCount, 1);
  EXPECT_EQ(menu.HighlightColor, 1);
  EXPECT_EQ(menu.ItemTextColor, 2);
  EXPECT_EQ(menu.TextColor, 3);
  EXPECT_EQ(menu.FrameColor, 4);
  EXPECT_EQ(menu.FillColor, 5);
}

TEST_F(UiTest, BarTitlesArePackedAndTheBlankLastTitleIsRightAligned) {
  ui::TMenuBar bar;
  uitest::BuildBar(bar);
  EXPECT_EQ(bar.ItemCount, 8);
  // Slot 0 holds -1 and the slots behind the last title hold 5000, so the titles always have a
  // neighbour on both sides. Title 8 is placed from the right, at 639 - 8 - 1 = 630, which leaves
  // a gap after 622.
  const std::array<std::int16_t, 12> left = {-1, 0, 57, 122, 211, 316, 389, 502, 630, 5000, 5000, 5000};
  const std::array<std::int16_t, 12> right = {-1, 56, 121, 210, 315, 388, 501, 622, 638, 5000, 5000, 5000};
  EXPECT_EQ(bar.Left, left);
  EXPECT_EQ(bar.Right, right);
  EXPECT_EQ(bar.X1, 1);
  EXPECT_EQ(bar.Y1, 1);
  EXPECT_EQ(bar.X2, 638);
  EXPECT_EQ(bar.Y2, 16);
  EXPECT_EQ(bar.Width, 637);
}

TEST_F(UiTest, BarHotRangesReachToTheNeighboursAndTheGapGoesToTheLastTitle) {
  ui::TMenuBar bar;
  uitest::BuildBar(bar);
  // The table tests the first and last x of the titles, where an error of one pixel would show,
  // and then the gap from 623 to 629, which belongs to title 8.
  struct { int x; int title; } cases[] = {
      {0, 1}, {56, 1}, {57, 2}, {121, 2}, {122, 3}, {210, 3}, {211, 4}, {315, 4}, {316, 5},
      {388, 5}, {389, 6}, {501, 6}, {502, 7}, {622, 7}, {623, 8}, {629, 8}, {630, 8}, {639, 8}};
  for (auto c : cases) {
    // BarItemAt reads the pointer from this shared state, so the test sets it directly and needs
    // no script.
    ui::MouseState.X = static_cast<std::uint16_t>(c.x);
    int current = 0;
    ui::BarItemAt(bar, current);
    EXPECT_EQ(current, c.title) << "x " << c.x;
  }
}

TEST_F(UiTest, TenBarTitlesLeaveTheLastOneOpenToTheRight) {
  std::array<ui::TMenuEntry, 10> entries{};
  for (auto& e : entries) e = {"ab", ""};
  ui::TMenuBar bar;
  ui::InitMenuBar(bar, 0, 0, {.Highlight = 1, .ItemText = 2, .Text = 3, .Frame = 4, .Fill = 5}, entries);
  EXPECT_EQ(bar.ItemCount, 10);
  EXPECT_EQ(bar.Left[10], 639 - 16 - 1);
  // Ten titles still leave slot 11 as the upper bound. Position 639 is one past the last title's
  // right edge at 638 and must still find title 10.
  EXPECT_EQ(bar.Left[11], 5000);
  ui::MouseState.X = 639;
  int current = 0;
  ui::BarItemAt(bar, current);
  EXPECT_EQ(current, 10);
}

}  // namespace

namespace {

TEST_F(UiTest, OnTheMonochromeCardTheBarAndHelpLineFollowTheWiderScreen) {
  // The graphics are started before the bar is built, because the bar takes its measures from the
  // screen in use. Only the right-aligned title and the right and lower edges move; the packed
  // titles keep their places.
  StartGraphics("herc");
  ui::TMenuBar bar;
  uitest::BuildBar(bar);
  EXPECT_EQ(bar.Left[8], 719 - 8 - 1);
  EXPECT_EQ(bar.Right[8], 718);
  EXPECT_EQ(bar.Left[7], 502);   // packed from the left as on VGA
  EXPECT_EQ(bar.X2, 718);
  EXPECT_EQ(bar.HelpY1, 347 - 16);
  EXPECT_EQ(bar.HelpX2, 718);
  EXPECT_EQ(bar.ScreenMaxX, 719);
}

}  // namespace
