// The program's real menus, form and dialogs in the colours of the colour display: their
// measures, the exact pixels of their highlights, marks and help line, and screenshots of each.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "menu_tree_texts.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "ui/file_dialog.h"
#include "ui_fixture.h"

namespace {

using uitest::Pixel;
using uitest::UiTest;

// The colour display's menu colours: highlight, item text, help text, frame, fill.
constexpr int Hi = 4, Ink = 1, HelpInk = 14, Frame = 15, Fill = 7;

std::string ShotPath(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "orvante-shots-review-ui";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

void Build(ui::TPullDown& menu, int x, int y, const std::array<ui::TMenuEntry, 10>& entries) {
  ui::InitPullDown(menu, x, y, {.Highlight = Hi, .ItemText = Ink, .Text = HelpInk, .Frame = Frame, .Fill = Fill}, entries);
}

// A striped picture under the menus, so that what they save and put back shows.
void PaintPicture() {
  platform::SetViewPort(0, 0, 639, 479, true);
  for (int y = 20; y < 460; y += 6) {
    platform::SetColor(2 + (y / 6) % 3);
    platform::Line(0, y, 639, y + 30);
  }
}

class RealMenus : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PaintPicture();
    ui::InitMenuBar(bar, 0, 0, {.Highlight = Hi, .ItemText = Ink, .Text = HelpInk, .Frame = Frame, .Fill = Fill},
                    uitest::BarEntries);
    ui::DrawMenuBar(bar);
  }
  // Left edge of title i on the screen (the bar starts at x 1).
  int TitleX(int i) const { return 1 + bar.Left[i]; }
  ui::TMenuBar bar;
};

struct MenuCase {
  const char* name;
  const std::array<ui::TMenuEntry, 10>* entries;
  int x, y;          // as the menu tree places it on a 640-pixel screen
  int count;         // entries counted
  int longest;       // characters of the longest counted entry
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class RealMenuMeasures : public RealMenus, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(RealMenuMeasures, WidthCornersAndImageSizes) {
  const MenuCase& c = GetParam();
  ui::TPullDown m;
  Build(m, c.x, c.y, *c.entries);
  const int width = 8 * c.longest + 15;
  const int height = 16 * c.count + 6;
  EXPECT_EQ(m.ItemCount, c.count);
  EXPECT_EQ(m.Width, width);
  EXPECT_EQ(m.X1, c.x);
  EXPECT_EQ(m.Y1, c.y);
  EXPECT_EQ(m.X2, c.x + width);
  EXPECT_EQ(m.Y2, c.y + height);
  // One byte a pixel after a 4-byte header of the two extents.
  EXPECT_EQ(m.ImageSize, static_cast<unsigned>((width + 1) * (height + 1) + 4));
  EXPECT_EQ(m.CaptionImageSize, static_cast<unsigned>((width + 1) * 22 + 4));
  EXPECT_EQ(m.Selected, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(m.Marks[k], 0);
  EXPECT_EQ(m.HelpX1, 1);
  EXPECT_EQ(m.HelpY1, 463);
  EXPECT_EQ(m.HelpX2, 638);
  EXPECT_EQ(m.HelpY2, 478);
}

INSTANTIATE_TEST_SUITE_P(
    Tree, RealMenuMeasures,
    ::testing::Values(MenuCase{"File", &uitest::FileEntries, 2, 18, 9, 27},
                      MenuCase{"LoadList", &uitest::LoadListEntries, 100, 70, 10, 17},
                      MenuCase{"End", &uitest::EndEntries, 10, 58, 2, 17},
                      MenuCase{"Picture", &uitest::PictureEntries, 47, 18, 10, 21},
                      MenuCase{"Material", &uitest::MaterialEntries, 97, 18, 9, 25},
                      MenuCase{"Start", &uitest::StartEntries, 221, 47, 3, 15},
                      MenuCase{"Side", &uitest::SideEntries, 306, 18, 4, 15},
                      MenuCase{"Boundary", &uitest::BoundaryEntries, 389, 47, 8, 20},
                      MenuCase{"Run", &uitest::RunEntries, 392, 18, 10, 28},
                      MenuCase{"Steps", &uitest::StepsEntries, 399, 47, 10, 22},
                      MenuCase{"Output", &uitest::OutputEntries, 477, 158, 2, 10}),
    [](const ::testing::TestParamInfo<MenuCase>& p) { return std::string(p.param.name); });

TEST_F(RealMenus, TitlePositionsOfTheRealBar) {
  const int left[] = {0, 57, 122, 211, 316, 389, 502, 630};
  const int right[] = {56, 121, 210, 315, 388, 501, 622, 638};
  ASSERT_EQ(bar.ItemCount, 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(bar.Left[i], left[i - 1]) << i;
    EXPECT_EQ(bar.Right[i], right[i - 1]) << i;
  }
  EXPECT_EQ(bar.Left[9], 5000);
  EXPECT_EQ(bar.Right[10], 5000);
}

// Six thick XOR lines at y 1, 4, ..., 16 of the bar: rows 1..16 of the screen (the bar's
// viewport clips the rows above and below), columns Left..Right of the title.
TEST_F(RealMenus, BarHighlightCoversRowsOneToSixteenOfTheTitle) {
  const auto before = uitest::Grab(0, 0, 639, 20);
  ui::ToggleBarItem(bar, 3);
  const int x1 = TitleX(3), x2 = 1 + bar.Right[3];
  for (int y = 0; y <= 20; ++y) {
    for (int x = x1 - 2; x <= x2 + 2; ++x) {
      const int old = before[static_cast<std::size_t>(y * 640 + x)];
      const bool inside = y >= 1 && y <= 16 && x >= x1 && x <= x2;
      ASSERT_EQ(Pixel(x, y), inside ? (old ^ Hi) : old) << x << "," << y;
    }
  }
  ui::ToggleBarItem(bar, 3);
  EXPECT_EQ(uitest::Grab(0, 0, 639, 20), before);
}

// The bar: cleared, filled in the fill colour, titles in the item colour with their top row
// at y 4 of the bar (screen row 5).
TEST_F(RealMenus, BarTitlesStandAtRowFourOfTheFilledBar) {
  for (int x = 1; x <= 638; ++x) {
    ASSERT_EQ(Pixel(x, 1), Fill) << x;
    ASSERT_EQ(Pixel(x, 16), Fill) << x;
  }
  EXPECT_EQ(Pixel(0, 5), 0);
  EXPECT_EQ(Pixel(639, 5), 0);
  for (int i = 1; i <= 7; ++i) {
    bool top = false, above = false, below = false;
    for (int x = TitleX(i); x <= 1 + bar.Right[i]; ++x) {
      top = top || Pixel(x, 5) == Ink || Pixel(x, 6) == Ink;
      above = above || Pixel(x, 4) == Ink;
      below = below || Pixel(x, 13) == Ink;
    }
    EXPECT_TRUE(top) << i;
    EXPECT_FALSE(above) << i;
    EXPECT_FALSE(below) << i;
  }
}

// Help texts are centred on (maximum x - 8 length) div 2 of the help line (which starts at
// x 1), with their top at row 4 of it; the viewport stays on the help line.
TEST_F(RealMenus, HelpLineCentresTheTextAndKeepsItsViewport) {
  const std::string help(uitest::FileEntries[3].Help);
  const int len = platform::TextLength(help);
  ui::ShowHelp(bar, help);
  platform::ViewPortType vp{};
  platform::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 1);
  EXPECT_EQ(vp.y1, 463);
  EXPECT_EQ(vp.x2, 638);
  EXPECT_EQ(vp.y2, 478);
  EXPECT_TRUE(vp.clip);
  const int x0 = 1 + (639 - 8 * len) / 2;
  int first = -1, last = -1;
  for (int x = 0; x <= 639; ++x)
    for (int y = 463; y <= 478; ++y)
      if (Pixel(x, y) == HelpInk) {
        if (first < 0) first = x;
        last = x;
      }
  EXPECT_GE(first, x0 + 8);   // " Werte..." starts with a blank, then the W
  EXPECT_LT(first, x0 + 16);
  EXPECT_LT(last, x0 + 8 * len);
  EXPECT_GE(last, x0 + 8 * len - 16);
  for (int y = 463; y <= 478; ++y) {
    const bool textRow = y >= 467 && y <= 474;
    bool any = false;
    for (int x = 0; x <= 639; ++x) any = any || Pixel(x, y) == HelpInk;
    EXPECT_EQ(any, textRow) << "row " << y;
  }
}

// The pull-down: frame, entries at (14, 16 i - 8), marks at (5, 16 m - 8); the highlight of
// entry i covers rows Y1 + 16 i - 11 .. Y1 + 16 i + 4 from x X1 + 1 to X1 + Width - 2.
TEST_F(RealMenus, PullDownFrameEntriesMarksAndHighlightRows) {
  ui::TPullDown m;
  Build(m, 97, 18, uitest::MaterialEntries);
  m.Marks[1] = 3;
  m.Marks[4] = 9;
  ui::OpenPullDown(m);
  ASSERT_FALSE(m.NoMemory);
  for (int x = m.X1; x <= m.X2; ++x) {
    ASSERT_EQ(Pixel(x, m.Y1), Frame);
    ASSERT_EQ(Pixel(x, m.Y2), Frame);
  }
  for (int y = m.Y1; y <= m.Y2; ++y) {
    ASSERT_EQ(Pixel(m.X1, y), Frame);
    ASSERT_EQ(Pixel(m.X2, y), Frame);
  }
  auto inkIn = [&](int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x)
      if (Pixel(x, y) == Ink) return true;
    return false;
  };
  // Entry 2 "   Kopplung   klein ": its K is the fourth character, at x X1 + 14 + 24.
  const int ky = m.Y1 + 16 * 2 - 8;
  EXPECT_TRUE(inkIn(m.X1 + 38, m.X1 + 45, ky));
  EXPECT_FALSE(inkIn(m.X1 + 14, m.X1 + 37, ky + 3));
  EXPECT_FALSE(inkIn(m.X1 + 1, m.X2 - 1, ky - 1));
  // Check marks in columns 5..12 on the rows of entries 3 and 9 only.
  for (int e = 1; e <= 9; ++e) {
    bool mark = false;
    for (int y = m.Y1 + 16 * e - 8; y <= m.Y1 + 16 * e - 1; ++y) mark = mark || inkIn(m.X1 + 5, m.X1 + 12, y);
    EXPECT_EQ(mark, e == 3 || e == 9) << "entry " << e;
  }
  const auto before = uitest::Grab(0, 0, 639, 462);
  ui::TogglePullItem(m, 4);
  for (int y = m.Y1; y <= m.Y2; ++y) {
    for (int x = m.X1; x <= m.X2; ++x) {
      const int old = before[static_cast<std::size_t>(y * 640 + x)];
      const bool inside = y >= m.Y1 + 16 * 4 - 11 && y <= m.Y1 + 16 * 4 + 4 && x >= m.X1 + 1 &&
                          x <= m.X1 + m.Width - 2;
      ASSERT_EQ(Pixel(x, y), inside ? (old ^ Hi) : old) << x << "," << y;
    }
  }
  ui::TogglePullItem(m, 4);
  EXPECT_EQ(uitest::Grab(0, 0, 639, 462), before);
  ui::RestoreUnder(m);
}

TEST_F(RealMenus, ScreenshotsOfTheOpenPullDowns) {
  struct Open {
    const char* name;
    const std::array<ui::TMenuEntry, 10>* entries;
    int title;      // highlighted in the bar (0: a second-level menu)
    int x, y;
    int row;        // entry under the pointer for the shot
    int marks[4];
    bool sub;
    const char* caption;
  };
  const Open opens[] = {
      {"file_menu", &uitest::FileEntries, 1, 2, 18, 4, {0, 0, 0, 0}, false, nullptr},
      {"picture_menu", &uitest::PictureEntries, 2, 47, 18, 6, {1, 6, 0, 0}, true, nullptr},
      {"material_menu", &uitest::MaterialEntries, 3, 97, 18, 7, {3, 9, 0, 0}, true, nullptr},
      {"side_menu", &uitest::SideEntries, 5, 306, 18, 1, {0, 0, 0, 0}, false, nullptr},
      {"boundary_menu", &uitest::BoundaryEntries, 0, 389, 47, 6, {2, 0, 0, 0}, true, nullptr},
      {"run_menu", &uitest::RunEntries, 7, 392, 18, 5, {5, 0, 0, 0}, true, nullptr},
      {"steps_menu", &uitest::StepsEntries, 0, 399, 47, 4, {4, 0, 0, 0}, true,
       "Zahl d. Rechenschritte"},
      {"end_menu", &uitest::EndEntries, 0, 10, 58, 2, {0, 0, 0, 0}, false, nullptr},
  };
  for (const Open& o : opens) {
    SCOPED_TRACE(o.name);
    ui::TPullDown m;
    Build(m, o.x, o.y, *o.entries);
    for (int k = 0; k < 4; ++k) m.Marks[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(o.marks[k]);
    const auto picture = uitest::Grab(0, 17, 639, 462);
    if (o.title) ui::ToggleBarItem(bar, o.title);
    if (o.caption) ui::OpenCaption(m, o.caption);
    const std::string shot = ShotPath(o.name);
    std::filesystem::remove(shot);
    const int py = o.y + 16 * o.row - 6;
    Script("wait 30\nmove " + std::to_string(o.x + 40) + " " + std::to_string(py) + "\nwait 30\nshot " +
           shot + "\nwait 10\nkey return\n");
    if (o.sub) {
      ui::RunSubMenu(m);
    } else {
      ui::RunPullDown(m);
    }
    if (o.caption) ui::CloseCaption(m);
    if (o.title) ui::ToggleBarItem(bar, o.title);
    EXPECT_EQ(m.Selected, o.row);
    EXPECT_EQ(m.Marks[1], o.row);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(uitest::Grab(0, 17, 639, 462), picture);
  }
}

TEST_F(RealMenus, ScreenshotOfTheMessageBox) {
  const std::string shot = ShotPath("message_box");
  Script("wait 30\nmove 500 400\nwait 30\nshot " + shot + "\nkey esc\n");
  const auto picture = uitest::Screen();
  EXPECT_EQ(ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, "Datei  exp1.cfg  nicht gefunden !"), 27);
  EXPECT_EQ(uitest::Screen(), picture);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(RealMenus, ScreenshotOfTheFileListAndTheNameDialog) {
  char tmpl[] = "/tmp/orvante-rui-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(tmpl);
  for (const char* n : {"welle.cfg", "puls.cfg", "heat2.cfg", "a_long_experiment_name.cfg",
                        "kette80.cfg", "glocke.cfg", "rand.cfg", "formel.cfg", "zoom.cfg"})
    std::ofstream(n) << "x";
  ui::TPullDown list;
  Build(list, 100, 70, uitest::LoadListEntries);
  const std::string listShot = ShotPath("file_list");
  Script("wait 30\nmove 150 " + std::to_string(70 + 16 * 5 - 6) + "\nwait 30\nshot " + listShot +
         "\nwait 10\nkey esc\n");
  std::string name = "*.cfg";
  ui::SelectFile(name, list);
  EXPECT_EQ(name, "");
  std::filesystem::current_path(old);
  std::filesystem::remove_all(tmpl);
  EXPECT_TRUE(std::filesystem::exists(listShot));

  const std::string dialogShot = ShotPath("name_dialog");
  platform::SetViewPort(0, 0, 639, 479, false);
  Script("wait 20\ntype kette\nwait 20\nshot " + dialogShot + "\nkey return\n");
  EXPECT_EQ(ui::InputDialog(100, 120, 1, 15, "Bitte Dateinamen angeben", 8,
                            ui::CharRange('0', '9') | ui::CharRange('A', 'z'), "Test"),
            "Testkete");   // the ninth letter replaces the eighth
  EXPECT_TRUE(std::filesystem::exists(dialogShot));
}

TEST_F(RealMenus, ScreenshotOfTheFormulaForm) {
  ui::TEditForm form;
  ui::InitEditForm(form, uitest::FormulaFormSetup(30, 50, 610, 120, "2*y - ya + k* (dr-dl)         ",
                                                    "Geben Sie die neue Gleichung ein!"));
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 2);
  ui::ShowEditForm(form);
  const std::string shownShot = ShotPath("formula_form");
  ASSERT_TRUE(platform::headless::Screenshot(shownShot));
  const std::string editShot = ShotPath("formula_form_editing");
  Script("wait 10\nkey pgdn\nkey right\nkey right\ntype ,5*Dne\nwait 10\nshot " + editShot + "\nkey return\n");
  char exitKey = 'x';
  ui::RunEditForm(exitKey, form);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  EXPECT_EQ(exitKey, 'x');
  EXPECT_EQ(form.Lines[0], "2*.5*Dney - ya + k* (dr-dl)   ");
  EXPECT_TRUE(std::filesystem::exists(editShot));
}

}  // namespace
