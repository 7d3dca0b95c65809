// The F1 help box: its lines fit the box and the box the screen in every place, language and
// adapter; it closes on a key or a click and leaves the picture exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/extra_keys.h"
#include "app/help_box.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/main_loop.h"
#include "app/menu_texts.h"
#include "app/menu_tree.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/start_values.h"
#include "support/read_shot.h"
#include "ui/mouse.h"

namespace {

using displaytest::Pixel;
using displaytest::Screen;

// The zoom view has no key place of its own: it shares MainScreen, and only display::Zoomed tells
// the two apart. A test that walks the places therefore has to set that flag before it asks for
// the help place.
struct Place {
  const char* name;
  app::KeyPlace key;
  bool zoomed;
};
constexpr Place Places[] = {{"main screen", app::KeyPlace::MainScreen, false},
                            {"zoom view", app::KeyPlace::MainScreen, true},
                            {"experiment mode", app::KeyPlace::Experiment, false},
                            {"nonstop run", app::KeyPlace::Nonstop, false}};

// The program's screen: menus, frame, status line, mode title and chain.
void MainScreen(const char* adapter, std::string_view script) {
  // The script stands in for the user: its waits, keys, clicks and moves arrive while the code
  // under test polls for input. It is handed over here, so what a test needs in order to close a
  // box has to be in it from the start.
  displaytest::StartScreen(adapter, script);
  app::InitAppState();   // as the program starts: no clamp or pointer left from another test
  app::InitRunControl();
  display::SetColorScheme();
  app::BuildMenuTree();
  display::SetMessageTexts();
  display::ClearRegion(display::region::Simulation);
  app::SelectCalcMode(sim::calc::Waves);
  // The bell gives the chain a shape, so the picture under the box is more than a flat line. It is
  // set before ShowPictureProc draws the chain.
  sim::AddBell(40);
  app::ShowPictureProc(10, 0);
  ui::DrawMenuBar(app::MenuBar);
  display::ShowStatus(display::MsgContinue);
}

class HelpBoxTable : public ::testing::TestWithParam<const char*> {
 protected:
  // These are globals that outlive a test; a menu language or zoom left behind would change the
  // help lines of the next one.
  void TearDown() override {
    app::MenuLanguage = 0;
    display::Zoomed = 0;
  }
};

TEST_P(HelpBoxTable, EveryLineFitsTheBoxAndTheBoxTheSimulationArea) {
  MainScreen(GetParam(), "wait 60000\n");
  // The menu language is varied apart from the message language because the help lines quote menu
  // titles, whose length changes with it. That makes 36 combinations of menus, language and place
  // on each adapter.
  for (std::int16_t menus = 0; menus <= 2; ++menus) {
    app::MenuLanguage = menus;
    // The titles come from the menu tree, so it is built again after every change of the menu
    // language; otherwise the lines would be measured with the old titles.
    app::BuildMenuTree();
    for (int lang = 0; lang <= 2; ++lang) {
      for (const Place& p : Places) {
        display::Zoomed = p.zoomed ? 1 : 0;
        SCOPED_TRACE(std::string(p.name) + ", language " + std::to_string(lang) + ", menus " +
                     std::to_string(menus));
        const std::vector<std::string> lines = app::HelpLines(app::HelpPlaceOf(p.key), lang);
        // Without this, an empty list would pass the checks in the loop below unnoticed.
        ASSERT_GE(lines.size(), 4u);
        const app::THelpBoxRect r = app::HelpBoxRect(lines);
        EXPECT_GE(r.X1, 0);
        EXPECT_LE(r.X2, display::MaxX);
        // The top and bottom 18 rows are kept free, so the box covers neither the menu bar nor the
        // status line.
        EXPECT_GE(r.Y1, 18);
        EXPECT_LE(r.Y2, display::MaxY - 18);
        // Both edges belong to the box, hence the 1, and the margin is taken off on each side. A
        // box from column 100 to 499 is 400 wide before the margins.
        const int inner = r.X2 - r.X1 + 1 - 2 * app::HelpMargin;
        const int innerHeight = r.Y2 - r.Y1 + 1 - 2 * app::HelpMargin;
        // The last line needs no gap below it, so the text may be two rows shorter than its full
        // line heights.
        EXPECT_LE(app::HelpLineHeight * static_cast<int>(lines.size()) - 2, innerHeight);
        for (const std::string& l : lines) {
          // A character of the 8x8 font is eight pixels wide, so a line of 60 characters needs
          // 480.
          EXPECT_LE(8 * platform::TextLength(l), inner) << l;
          EXPECT_EQ(l.find('{'), std::string::npos) << "a name left unfilled: " << l;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, HelpBoxTable, ::testing::Values("vga", "ega", "herc"));

TEST(HelpRows, EachRowSaysItInAllThreeLanguagesOrIsBlankInAll) {
  for (const app::THelpRow& row : app::HelpRows()) {
    // The first text decides and the other two must match it: a translation left out would show as
    // a gap in one language only.
    const bool blank = row.Text[0].empty();
    EXPECT_EQ(row.Text[1].empty(), blank) << row.Text[0];
    EXPECT_EQ(row.Text[2].empty(), blank) << row.Text[0];
    // A row that belongs to no place would never be seen in any help.
    EXPECT_NE(row.Places, 0) << row.Text[0];
  }
}

TEST(HelpRows, ThePlacesTellTheirOwnKeysApart) {
  display::Zoomed = 0;
  // Looks in the English lines for a part of a line. The place is passed in directly, so the zoom
  // view's lines are found although display::Zoomed is 0.
  auto has = [](std::uint8_t place, std::string_view what) {
    for (const std::string& l : app::HelpLines(place, 1)) {
      if (l.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(app::HelpMain, "pointer into the menu bar"));
  // The refusals matter as much as the finds: a help that listed every row everywhere would pass
  // all the positive checks.
  EXPECT_FALSE(has(app::HelpMain, "leave the zoom view"));
  EXPECT_TRUE(has(app::HelpZoom, "leave the zoom view"));
  EXPECT_TRUE(has(app::HelpMain, "Ctrl+Y"));
  EXPECT_TRUE(has(app::HelpExperiment, "clamp"));
  EXPECT_FALSE(has(app::HelpExperiment, "Ctrl+Y"));
  EXPECT_TRUE(has(app::HelpNonstop, "stop the run"));
  for (std::uint8_t p : {app::HelpMain, app::HelpZoom, app::HelpExperiment, app::HelpNonstop}) {
    EXPECT_TRUE(has(p, "Close the help")) << int{p};
  }
}

class HelpBox : public ::testing::Test {
 protected:
  void TearDown() override {
    app::MenuLanguage = 0;
    display::Zoomed = 0;
  }
};

TEST_F(HelpBox, ShowsTheMenuTitlesAsTheMenusNameThem) {
  MainScreen("vga", "wait 60000\n");
  app::MenuLanguage = 2;
  app::BuildMenuTree();
  // English messages with French menus: the title must follow the menus and the rest of the line
  // the messages, so a mixed line is right here.
  const std::vector<std::string> lines = app::HelpLines(app::HelpMain, 1);
  bool found = false;
  for (const std::string& l : lines) found = found || l.rfind("Matériau: ", 0) == 0;
  EXPECT_TRUE(found) << "the French title of the Material menu heads its line";
}

TEST_F(HelpBox, DrawsOverThePictureAndPutsItBackPixelForPixel) {
  for (const char* adapter : {"vga", "ega", "herc"}) {
    SCOPED_TRACE(adapter);
    MainScreen(adapter, "wait 100\ntype x\nwait 100\n");
    // A viewport and colour of the caller's that the box must not disturb.
    platform::SetViewPort(200, 20, 410, 35, false);
    platform::SetColor(3);
    const int colour = platform::GetColor();   // 1 on the two-colour adapter
    // Taken after the viewport and colour are set and before the box opens, so it is exactly the
    // picture that closing has to bring back.
    const std::vector<std::uint8_t> before = Screen();
    const std::vector<std::string> lines = app::HelpLines(app::HelpMain, 0);
    app::THelpBox box = app::OpenHelpBox(lines);
    const app::THelpBoxRect r = box.Rect;
    // The test stops here if the picture under the box was not kept, since the comparison after
    // closing would then have nothing to rest on.
    ASSERT_TRUE(box.Popup.Saved());
    EXPECT_EQ(Pixel(r.X1, r.Y1), display::ColorScheme.MenuFrameColor);
    EXPECT_EQ(Pixel(r.X2, r.Y2), display::ColorScheme.MenuFrameColor);
    // A frame alone would satisfy the two corner checks, so the text colour is counted inside it,
    // two pixels in from each edge.
    EXPECT_GT(displaytest::CountColor(r.X1 + 2, r.Y1 + 2, r.X2 - 2, r.Y2 - 2,
                                      display::ColorScheme.ItemTextColor),
              200);
    // Makes the last comparison mean something: if the box had drawn nothing, the screen would be
    // equal after closing as well.
    EXPECT_NE(Screen(), before);
    platform::ViewPortType vp{};
    platform::GetViewSettings(vp);
    EXPECT_EQ(vp.x1, 200);
    EXPECT_FALSE(vp.clip);
    EXPECT_EQ(platform::GetColor(), colour);
    // Returns when the script's x arrives. Waiting and closing are two steps, and the picture
    // comes back only with the second.
    app::WaitHelpClosed();
    app::CloseHelpBox(box);
    EXPECT_EQ(Screen(), before);
    EXPECT_FALSE(platform::KeyPressed()) << "the closing key is used up";
  }
}

// The lesson tools lay their panels over the shown frame; while the box is open none of them
// may cover it (the recorder's panel sits in the top right corner, where the help text runs).
TEST_F(HelpBox, TheLessonToolsOverlaysWaitWhileTheBoxIsOpen) {
  MainScreen("vga", "wait 100\ntype x\nwait 100\n");
  platform::ResetOverlaysForTests();
  app::InitLessonTools();
  app::RecordLink(41);
  app::RecorderOn = true;
  app::PlaceRecorderPanel();
  // Overlays are laid over the shown frame and leave the frame buffer alone, so the pixels where
  // the two differ are those an overlay covers. Both corners are included.
  auto differing = [](int x1, int y1, int x2, int y2) {
    const std::uint8_t* frame = platform::FrameBuffer();
    const std::uint8_t* shown = platform::ShownFrame();
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        // The frames hold one byte per pixel, row after row: with a width of 640, column 5 of row
        // 2 is at 1285.
        const std::size_t i = static_cast<std::size_t>(y) * platform::FrameWidth() + x;
        n += frame[i] != shown[i] ? 1 : 0;
      }
    }
    return n;
  };
  const int maxX = platform::FrameWidth() - 1;
  const int maxY = platform::FrameHeight() - 1;
  ASSERT_GT(differing(0, 0, maxX, maxY), 500) << "the recorder's panel shows over the picture";
  app::THelpBox box = app::OpenHelpBox(app::HelpLines(app::HelpMain, 0));
  const app::THelpBoxRect r = box.Rect;
  // Two rectangles overlap when each begins before the other ends, in both directions. If the
  // panel lay beside the box, the next check would find no covered pixels even with the overlays
  // still showing.
  ASSERT_TRUE(app::RecorderX + app::RecorderWidth > r.X1 && app::RecorderX < r.X2 &&
              app::RecorderY + app::RecorderHeight > r.Y1 && app::RecorderY < r.Y2)
      << "the panel's place overlaps the box";
  EXPECT_EQ(differing(r.X1, r.Y1, r.X2, r.Y2), 0) << "pixels of the box covered by an overlay";
  app::WaitHelpClosed();
  app::CloseHelpBox(box);
  // Nothing places the panel again here; closing the box has to be enough to let it show.
  EXPECT_GT(differing(0, 0, maxX, maxY), 500) << "the panel is back once the box has closed";
  // The recorder and its overlay are global too and must not reach the next test.
  app::InitLessonTools();
  platform::ResetOverlaysForTests();
}

TEST_F(HelpBox, F1OpensItAndAClickClosesItWithoutActingFurther) {
  MainScreen("vga", "wait 100\nclick 300 200\nwait 100\n");
  const std::vector<std::uint8_t> before = Screen();
  // The call opens the box, waits and closes it before it returns, so the click has to be in the
  // script already. True means that the key was handled.
  EXPECT_TRUE(app::HandleExtraKey(platform::scan::F1, app::KeyPlace::MainScreen));
  EXPECT_EQ(Screen(), before);
  // The click is used up by the box: a button still down would go on to act on the menus or the
  // chain beneath.
  EXPECT_FALSE(ui::MouseButtonDown());
  EXPECT_FALSE(platform::KeyPressed());
  // Other extended keys stay with the program.
  EXPECT_FALSE(app::HandleExtraKey(platform::scan::F9, app::KeyPlace::MainScreen));
}

// F1 in each running place shows that place's own help: the box in the screenshot taken while
// it is open is, pixel for pixel, the box of the place's lines (another place's help has other
// lines and another size, so part of the picture or of other lines would show in its rectangle).
TEST_F(HelpBox, F1WhileTheChainRunsShowsThatPlacesOwnHelp) {
  const std::string dir = ::testing::TempDir() + "orvante-help-box";
  std::filesystem::create_directories(dir);
  struct Case { const char* name; app::KeyPlace key; void (*run)(); };
  const Case cases[] = {{"nonstop run", app::KeyPlace::Nonstop, app::NonstopRun},
                        {"experiment mode", app::KeyPlace::Experiment, app::ExperimentCommand}};
  for (const Case& c : cases) {
    for (int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(lang));
      const std::string shot = dir + "/help-" + std::to_string(lang) + "-" + c.name + ".png";
      // A picture left by an earlier run would be read as if this run had taken it, so it goes
      // first and a missing shot is noticed.
      std::filesystem::remove(shot);
      // The run ends with Esc (experiment mode) or its second key (the nonstop run).
      MainScreen("vga", "move 320 300\nwait 300\nkey f1\nwait 300\nshot " + shot +
                            "\nwait 100\ntype x\nwait 300\nkey esc\nwait 300\n");
      display::Language = static_cast<std::int16_t>(lang);
      // Blocks until the script ends the run. The x closes the help and the Esc after it reaches
      // the run itself.
      c.run();
      display::Language = 0;
      testsupport::Shot s;
      ASSERT_TRUE(testsupport::ReadShot(shot, s)) << "the script took no shot while the box was open";
      const std::vector<std::string> lines = app::HelpLines(app::HelpPlaceOf(c.key), lang);
      // The same box is drawn again after the run as the pattern for the screenshot. Only its
      // rectangle is compared, because the chain around it has moved on since the shot.
      app::THelpBox box = app::OpenHelpBox(lines);
      const app::THelpBoxRect r = box.Rect;
      int differing = 0;
      for (int y = r.Y1; y <= r.Y2; ++y) {
        for (int x = r.X1; x <= r.X2; ++x) differing += s.At(x, y) != Pixel(x, y) ? 1 : 0;
      }
      EXPECT_EQ(differing, 0);
      platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
      ui::HideMouse();
      app::CloseHelpBox(box);
    }
  }
}

TEST_F(HelpBox, LeavesThePointerShownOrHiddenAsItWas) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden (a nonstop run)");
    MainScreen("vga", "wait 100\ntype x\nwait 100\n");
    if (shown) {
      ui::ShowMouse();
    } else {
      ui::HideMouse();
    }
    app::THelpBox box = app::OpenHelpBox(app::HelpLines(app::HelpNonstop, 0));
    // A hidden pointer must stay hidden even though a click would close the box, and a shown one
    // must not be lost to the drawing.
    EXPECT_EQ(ui::MouseShown != 0, shown) << "while the box is open";
    app::WaitHelpClosed();
    app::CloseHelpBox(box);
    EXPECT_EQ(ui::MouseShown != 0, shown) << "after it closed";
  }
}

TEST_F(HelpBox, TheHintsMentionF1OnlyWithAChosenMenuLanguage) {
  displaytest::StartScreen("vga");
  display::Language = 1;
  display::FillTextSlots();
  // Copies, because AddHelpHints changes the slots themselves.
  const std::string cont = display::MsgContinue;
  const std::string stop = display::MsgStopHint;
  const std::string exper = display::MsgExperimentHint;
  app::MenuLanguage = 0;
  // With menu language 0 this call must add nothing. If it did, the call below would append the
  // hint a second time and the exact comparisons would fail.
  app::AddHelpHints();
  EXPECT_EQ(display::MsgContinue, cont);
  EXPECT_EQ(display::MsgStopHint, stop);
  app::MenuLanguage = 1;
  app::AddHelpHints();
  EXPECT_EQ(display::MsgContinue, cont + "   F1: HELP");
  EXPECT_EQ(display::MsgStopHint, stop + "   F1: HELP");
  EXPECT_EQ(display::MsgExperimentHint, exper) << "no room left on this line";
  // The status line holds 79 characters, and the hint has to fit within them along with the text
  // before it.
  EXPECT_LE(platform::TextLength(display::MsgContinue), 79);
  display::Language = 0;
  // Filling the slots again removes the added hints and brings back the texts of language 0 for
  // the tests that follow.
  display::FillTextSlots();
}

}  // namespace
