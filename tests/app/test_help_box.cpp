// The F1 help box: its lines fit the box and the box the screen in every place, language and
// adapter; it closes on a key or a click and leaves the picture exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/extra_keys.h"
#include "app/help_box.h"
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
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/start_values.h"
#include "ui/mouse.h"

namespace {

using displaytest::Pixel;
using displaytest::Screen;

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
  displaytest::StartScreen(adapter, script);
  app::InitRunControl();
  display::SetColorScheme();
  app::BuildMenuTree();
  display::SetMessageTexts();
  display::ClearRegion(1);
  app::SelectCalcMode(1);
  sim::AddBell(40);
  app::ShowPictureProc(10, 0);
  ui::DrawMenuBar(app::MenuBar);
  display::ShowStatus(display::MsgContinue);
}

class HelpBoxTable : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    app::MenuLanguage = 0;
    display::Zoomed = 0;
  }
};

TEST_P(HelpBoxTable, EveryLineFitsTheBoxAndTheBoxTheSimulationArea) {
  MainScreen(GetParam(), "wait 60000\n");
  for (std::int16_t menus = 0; menus <= 2; ++menus) {
    app::MenuLanguage = menus;
    app::BuildMenuTree();
    for (int lang = 0; lang <= 2; ++lang) {
      for (const Place& p : Places) {
        display::Zoomed = p.zoomed ? 1 : 0;
        SCOPED_TRACE(std::string(p.name) + ", language " + std::to_string(lang) + ", menus " +
                     std::to_string(menus));
        const std::vector<std::string> lines = app::HelpLines(app::HelpPlaceOf(p.key), lang);
        ASSERT_GE(lines.size(), 4u);
        const app::THelpBoxRect r = app::HelpBoxRect(lines);
        EXPECT_GE(r.X1, 0);
        EXPECT_LE(r.X2, display::MaxX);
        EXPECT_GE(r.Y1, 18);
        EXPECT_LE(r.Y2, display::MaxY - 18);
        const int inner = r.X2 - r.X1 + 1 - 2 * app::HelpMargin;
        const int innerHeight = r.Y2 - r.Y1 + 1 - 2 * app::HelpMargin;
        EXPECT_LE(app::HelpLineHeight * static_cast<int>(lines.size()) - 2, innerHeight);
        for (const std::string& l : lines) {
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
    const bool blank = row.Text[0].empty();
    EXPECT_EQ(row.Text[1].empty(), blank) << row.Text[0];
    EXPECT_EQ(row.Text[2].empty(), blank) << row.Text[0];
    EXPECT_NE(row.Places, 0) << row.Text[0];
  }
}

TEST(HelpRows, ThePlacesTellTheirOwnKeysApart) {
  display::Zoomed = 0;
  auto has = [](std::uint8_t place, std::string_view what) {
    for (const std::string& l : app::HelpLines(place, 1)) {
      if (l.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(app::HelpMain, "pointer into the menu bar"));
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
    const std::vector<std::uint8_t> before = Screen();
    const std::vector<std::string> lines = app::HelpLines(app::HelpMain, 0);
    app::THelpBox box = app::OpenHelpBox(lines);
    const app::THelpBoxRect r = box.Rect;
    ASSERT_TRUE(box.Saved);
    EXPECT_EQ(Pixel(r.X1, r.Y1), display::ColorScheme.MenuFrameColor);
    EXPECT_EQ(Pixel(r.X2, r.Y2), display::ColorScheme.MenuFrameColor);
    EXPECT_GT(displaytest::CountColor(r.X1 + 2, r.Y1 + 2, r.X2 - 2, r.Y2 - 2,
                                      display::ColorScheme.ItemTextColor),
              200);
    EXPECT_NE(Screen(), before);
    platform::ViewPortType vp{};
    platform::GetViewSettings(vp);
    EXPECT_EQ(vp.x1, 200);
    EXPECT_FALSE(vp.clip);
    EXPECT_EQ(platform::GetColor(), colour);
    app::WaitHelpClosed();
    app::CloseHelpBox(box);
    EXPECT_EQ(Screen(), before);
    EXPECT_FALSE(platform::KeyPressed()) << "the closing key is used up";
  }
}

TEST_F(HelpBox, F1OpensItAndAClickClosesItWithoutActingFurther) {
  MainScreen("vga", "wait 100\nclick 300 200\nwait 100\n");
  const std::vector<std::uint8_t> before = Screen();
  EXPECT_TRUE(app::HandleExtraKey(platform::scan::F1, app::KeyPlace::MainScreen));
  EXPECT_EQ(Screen(), before);
  EXPECT_FALSE(ui::MouseButtonDown());
  EXPECT_FALSE(platform::KeyPressed());
  // Other extended keys stay with the program.
  EXPECT_FALSE(app::HandleExtraKey(platform::scan::F9, app::KeyPlace::MainScreen));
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
  const std::string cont = display::MsgContinue;
  const std::string stop = display::MsgStopHint;
  const std::string exper = display::MsgExperimentHint;
  app::MenuLanguage = 0;
  app::AddHelpHints();
  EXPECT_EQ(display::MsgContinue, cont);
  EXPECT_EQ(display::MsgStopHint, stop);
  app::MenuLanguage = 1;
  app::AddHelpHints();
  EXPECT_EQ(display::MsgContinue, cont + "   F1: HELP");
  EXPECT_EQ(display::MsgStopHint, stop + "   F1: HELP");
  EXPECT_EQ(display::MsgExperimentHint, exper) << "no room left on this line";
  EXPECT_LE(platform::TextLength(display::MsgContinue), 79);
  display::Language = 0;
  display::FillTextSlots();
}

}  // namespace
