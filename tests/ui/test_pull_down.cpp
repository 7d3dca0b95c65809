// Pull-down runs: entry rows, the row between entries, leaving, Esc, keys, check marks, the
// refused save, and the caption strip.
#include <filesystem>
#include <string>

#include "menu_tree_texts.h"
#include "ui_fixture.h"

namespace {

using uitest::Grab;
using uitest::Pixel;
using uitest::Screen;
using uitest::UiTest;

// Above the help line: what a closed pull-down must have put back.
std::vector<std::uint8_t> Picture() { return Grab(0, 0, 639, 462); }

// Slanted lines in changing colours make neighbouring rows and columns differ, so an area put back
// a pixel off, or not at all, shows in the comparison. The viewport clips the lowest lines, which
// would end below row 479.
void PaintPicture() {
  platform::SetViewPort(0, 0, 639, 479, true);
  for (int y = 20; y < 460; y += 6) {
    platform::SetColor((y / 6) % 16);
    platform::Line(0, y, 639, y + 30);
  }
}

// Opens the file menu at (2, 18) over the striped picture with the bar drawn. The tests run it
// from a script and compare the screen above the help line with before, which is taken last in
// SetUp so that it holds stripes and bar but no menu.
class PullDownRun : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PaintPicture();
    uitest::BuildBar(bar);
    ui::DrawMenuBar(bar);
    uitest::BuildPullDown(file, 2, 18, uitest::FileEntries);
    before = Picture();
  }
  ui::TMenuBar bar;
  ui::TPullDown file;
  std::vector<std::uint8_t> before;
};

// The longest entry has 27 characters, so the width is 8 * 27 + 15 = 231 and X2 is 233; nine
// entries give Y2 = 18 + 144 + 6 = 168. The scripts below rely on these edges.
TEST_F(PullDownRun, GeometryOfTheFileMenu) {
  EXPECT_EQ(file.ItemCount, 9);
  EXPECT_EQ(file.Width, 8 * 27 + 15);
  EXPECT_EQ(file.X2, 2 + 231);
  EXPECT_EQ(file.Y2, 18 + 16 * 9 + 6);
}

struct PullCase {
  const char* name;
  const char* script;
  // Expected entry number, counted from 1.
  int selected;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class PullChoice : public PullDownRun, public ::testing::WithParamInterface<PullCase> {};

// Entry i covers rows Y1 + 16 i - 13 .. Y1 + 16 i + 1; row Y1 + 16 i + 2 belongs to none.
TEST_P(PullChoice, ChoosesAndPutsThePictureBack) {
  Script(GetParam().script);
  ui::RunPullDown(file);
  EXPECT_EQ(file.Selected, GetParam().selected);
  // A finished run also leaves its choice in the first mark.
  EXPECT_EQ(file.Marks[1], GetParam().selected);
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(file.Popup.IsOpen());
}

// Entry 2 covers rows 18 + 32 - 13 = 37 to 51 and entry 3 starts at 53. Row 52 belongs to neither,
// so a click there takes the entry that was current before: 2 when coming from row 45, 3 when
// coming from row 60. A run starts on entry 1, and ten down arrows stop at 9. Row 177, nine below
// Y2, still counts as inside.
INSTANTIATE_TEST_SUITE_P(
    Runs, PullChoice,
    ::testing::Values(
        PullCase{"ClickEntryFour", "wait 50\nmove 60 80\nwait 30\nclick 60 80\n", 4},
        PullCase{"FirstRowOfEntryTwo", "wait 50\nmove 60 37\nwait 30\nclick 60 37\n", 2},
        PullCase{"LastRowOfEntryTwo", "wait 50\nmove 60 51\nwait 30\nclick 60 51\n", 2},
        PullCase{"RowBetweenKeepsTheEntryAbove", "wait 50\nmove 60 45\nwait 30\nclick 60 52\n", 2},
        PullCase{"RowBetweenKeepsTheEntryBelow", "wait 50\nmove 60 60\nwait 30\nclick 60 52\n", 3},
        PullCase{"ReturnOnTheFirstEntry", "wait 50\nkey return\n", 1},
        PullCase{"DownArrowsThenReturn", "wait 50\nkey down\nwait 30\nkey down\nwait 30\nkey return\n", 3},
        PullCase{"UpArrowStopsAtOne", "wait 50\nkey up\nwait 30\nkey return\n", 1},
        PullCase{"DownArrowStopsAtTheLast",
                 "wait 50\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\n"
                 "key down\nkey down\nkey down\nwait 30\nkey return\n", 9},
        PullCase{"StillInsideNineRowsBelow", "wait 50\nmove 60 163\nwait 30\nmove 60 177\nwait 30\nclick 60 177\n", 9}),
    [](const ::testing::TestParamInfo<PullCase>& p) { return std::string(p.param.name); });

struct LeaveCase {
  const char* name;
  const char* script;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class PullLeave : public PullDownRun, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PullLeave, EndsWithNothingChosenAndThePictureBack) {
  Script(GetParam().script);
  ui::RunPullDown(file);
  EXPECT_EQ(file.Selected, 0);
  EXPECT_EQ(Picture(), before);
}

// The limits sit close to the frame: row 178 is ten below Y2 and ends the run, while row 177 does
// not. Columns 0 and 235 are two pixels outside X1 = 2 and X2 = 233. Pressing both buttons neither
// chooses nor ends the run, so that case needs Esc to finish.
INSTANTIATE_TEST_SUITE_P(
    Ways, PullLeave,
    ::testing::Values(
        LeaveCase{"UpIntoTheBar", "wait 50\nmove 60 9\n"},
        LeaveCase{"Downward", "wait 50\nmove 60 178\n"},
        LeaveCase{"ToTheLeft", "wait 50\nmove 0 60\n"},
        LeaveCase{"ToTheRight", "wait 50\nmove 235 60\n"},
        LeaveCase{"Esc", "wait 50\nmove 60 80\nwait 30\nkey esc\n"},
        LeaveCase{"BothButtonsThenEsc",
                  "wait 50\nmove 60 80\nwait 30\npress left\npress right\nwait 50\n"
                  "release left\nrelease right\nwait 30\nkey esc\n"}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// A submenu run starts with the marks its caller set, so after Esc the first mark still holds 4,
// and the fifth holds a copy of it.
TEST_F(PullDownRun, RunSubMenuShowsTheCallersMarksAndKeepsACopy) {
  file.Marks[1] = 4;
  file.Marks[3] = 7;
  Script("wait 50\nkey esc\n");
  ui::RunSubMenu(file);
  EXPECT_EQ(file.Selected, 0);
  EXPECT_EQ(file.Marks[1], 4);
  EXPECT_EQ(file.Marks[5], 4);
  EXPECT_EQ(Picture(), before);
}

// Unlike RunSubMenu, this run does not keep a first mark set by the caller: after Esc it is 0, not
// the old 4.
TEST_F(PullDownRun, RunPullDownClearsTheFirstMark) {
  file.Marks[1] = 4;
  Script("wait 50\nkey esc\n");
  ui::RunPullDown(file);
  EXPECT_EQ(file.Marks[1], 0);
}

TEST_F(PullDownRun, OpenPullDownDrawsFrameEntriesAndCheckMarks) {
  // A mark holds the number of the entry to tick; its place in the array does not decide the row.
  file.Marks[1] = 2;
  file.Marks[4] = 5;
  ui::OpenPullDown(file);
  ASSERT_FALSE(file.NoMemory);
  EXPECT_EQ(Pixel(2, 18), uitest::FrameColor);
  EXPECT_EQ(Pixel(233, 168), uitest::FrameColor);
  EXPECT_EQ(Pixel(3, 19), uitest::FillColor);
  auto inked = [](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Pixel(x, y) == uitest::ItemTextColor) return true;
    return false;
  };
  // Check marks at x 5 of rows 2 and 5 (y 16 m - 8), none in row 1.
  EXPECT_TRUE(inked(2 + 5, 18 + 24, 2 + 12, 18 + 31));
  EXPECT_TRUE(inked(2 + 5, 18 + 72, 2 + 12, 18 + 79));
  EXPECT_FALSE(inked(2 + 5, 18 + 8, 2 + 12, 18 + 15));
  // OpenPullDown leaves the menu on the screen, so a test that calls it directly has to put the
  // picture back itself.
  ui::RestoreUnder(file);
  EXPECT_EQ(Picture(), before);
}

TEST_F(PullDownRun, RefusedSaveBeepsWaitsTwoSecondsAndChoosesNothing) {
  // A largest free block of exactly the image size is already refused: here (231 + 1) * (150 + 1)
  // + 4 = 35036 bytes, so the save needs more than that.
  platform::SetLargestFreeBlock(file.ImageSize);
  Script("wait 5000\nmove 60 60\n");
  const auto start = platform::Milliseconds();
  ui::RunPullDown(file);
  EXPECT_TRUE(file.NoMemory);
  EXPECT_EQ(file.Selected, 0);
  // The three tones of 200 ms take 600 ms, and the warning then stands for 2000 ms before the run
  // returns.
  EXPECT_GE(platform::Milliseconds() - start, 600u + 2000u);
  const std::vector<std::pair<int, int>> beep = {{220, 200}, {440, 200}, {220, 200}};
  EXPECT_EQ(Tones(), beep);
}

TEST_F(PullDownRun, ScreenshotOfAnOpenSubMenuWithMarksAndHelp) {
  std::filesystem::create_directories(uitest::ShotDir());
  const std::string shot = std::string(uitest::ShotDir()) + "/pull_down.png";
  ui::TPullDown material;
  uitest::BuildPullDown(material, 97, 18, uitest::MaterialEntries);
  material.Marks[1] = 3;
  material.Marks[3] = 9;
  ui::ToggleBarItem(bar, 3);
  // The run returns only after the menu has closed, so the script takes the picture while it is
  // still open. Row 124 lies in entry 7, which covers 18 + 112 - 13 = 117 to 131.
  Script("wait 50\nmove 150 124\nwait 30\nshot " + shot + "\nwait 30\nkey esc\n");
  ui::RunSubMenu(material);
  // The second toggle takes the XOR highlight off title 3 again; the run itself does not touch the
  // bar's highlight.
  ui::ToggleBarItem(bar, 3);
  uitest::Shot s;
  ASSERT_TRUE(uitest::ReadShot(shot, s));
  EXPECT_EQ(s.At(97, 18), uitest::FrameColor);
  // Entry 7 is current: its help text stands in the help line.
  bool help = false;
  for (int x = 1; x < 639; ++x) help = help || s.At(x, 470) == uitest::HelpTextColor;
  EXPECT_TRUE(help);
}

// Uses a small menu at (221, 47), which leaves room above it for the strip. Its longest entry has
// 15 characters, so the width is 8 * 15 + 15 = 135.
class CaptionStrip : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PaintPicture();
    uitest::BuildPullDown(start, 221, 47, {{{"  'Glocke' ", "a"}, {"Puls von links", "b"},
                                             {"Puls von rechts", "c"}}});
    before = Picture();
  }
  ui::TPullDown start;
  std::vector<std::uint8_t> before;
};

TEST_F(CaptionStrip, OpensAboveTheMenuAndClosesWithoutTrace) {
  ui::OpenCaption(start, "   Auswahl   ");
  EXPECT_TRUE(ui::CaptionSaved);
  // Row 0 of the strip is screen row 26, so its frame runs from row 27 to row 46, directly above
  // the menu's top edge at 47.
  EXPECT_EQ(Pixel(221, 27), uitest::FrameColor);   // frame (0,1)-(X2-X1,20) of the strip
  EXPECT_EQ(Pixel(221 + start.Width, 46), uitest::FrameColor);
  // The stripe that starts at row 20 crosses column 222 at about 20 + 222 * 30 / 639 = 30 in
  // colour 3, so a 0 here shows that the strip was cleared.
  EXPECT_EQ(Pixel(222, 30), 0);                    // cleared inside
  ui::CloseCaption(start);
  EXPECT_FALSE(ui::CaptionSaved);
  EXPECT_EQ(Picture(), before);
  ui::CloseCaption(start);   // a second close has nothing left to put back
  EXPECT_EQ(Picture(), before);
}

TEST_F(CaptionStrip, RefusedCaptionBeepsAndCloseRestoresNothing) {
  Script("wait 100000\nmove 0 0\n");
  // As with the menu, a block of exactly the needed size is refused.
  platform::SetLargestFreeBlock(start.CaptionImageSize);
  ui::OpenCaption(start, "   Auswahl   ");
  EXPECT_FALSE(ui::CaptionSaved);
  const std::vector<std::pair<int, int>> beep = {{220, 200}, {440, 200}, {220, 200}};
  EXPECT_EQ(Tones(), beep);
  EXPECT_EQ(Picture(), before);   // the warning went to the help line
  bool help = false;
  for (int x = 1; x < 639; ++x) help = help || Pixel(x, 470) == uitest::HelpTextColor;
  EXPECT_TRUE(help);
  // With CaptionSaved false there is no saved strip, so closing must leave the picture as it is.
  ui::CloseCaption(start);
  EXPECT_EQ(Picture(), before);
}

// The strip needs 136 * 22 + 4 = 2996 bytes and the menu 136 * 55 + 4 = 7484. With a largest block
// of 7484 the strip is saved and the menu refused. The two saves are kept apart, so the refusal
// must not clear CaptionSaved, or CloseCaption would leave the strip on the screen.
TEST_F(CaptionStrip, CaptionKeepsItsOwnSaveWhenThePullDownIsRefused) {
  // Memory for the small strip but not for the menu under it.
  platform::SetLargestFreeBlock(start.ImageSize);
  ASSERT_LT(start.CaptionImageSize, start.ImageSize);
  Script("wait 5000\nmove 0 0\n");
  ui::OpenCaption(start, "   Auswahl   ");
  ui::RunPullDown(start);
  EXPECT_TRUE(start.NoMemory);
  EXPECT_TRUE(ui::CaptionSaved);
  ui::CloseCaption(start);
  EXPECT_EQ(Picture(), before);
}

}  // namespace
