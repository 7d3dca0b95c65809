// The menu tree: title positions, pull-down places and sizes, the steps tick, the rebuild.
#include <gtest/gtest.h>

#include "app/menu_tree.h"
#include "app/run_control.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "ui/menu.h"

namespace {

class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    displaytest::StartScreen("vga");
    app::InitRunControl();
    display::SetColorScheme();
    app::BuildMenuTree();
  }
};

TEST_F(MenuTree, TitlesArePackedFromTheLeftAndTheBlankOneSitsAtTheRight) {
  const int left[] = {0, 57, 122, 211, 316, 389, 502, 630};
  const int right[] = {56, 121, 210, 315, 388, 501, 622, 638};
  EXPECT_EQ(app::MenuBar.ItemCount, 8);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(app::MenuBar.Left[i], left[i - 1]);
    EXPECT_EQ(app::MenuBar.Right[i], right[i - 1]);
  }
  EXPECT_EQ(app::MenuBar.Items[8], " ");
  EXPECT_EQ(app::MenuBar.Help[8], "");
}

TEST_F(MenuTree, PullDownsOpenAtTheirTitles) {
  struct Case { const ui::TPullDown* menu; const char* name; int x; int y; int items; };
  const Case cases[] = {
      {&app::FileMenu, "FileMenu", 2, 18, 9},       {&app::LoadList, "LoadList", 100, 70, 10},
      {&app::EndMenu, "EndMenu", 10, 58, 2},        {&app::PictureMenu, "PictureMenu", 47, 18, 10},
      {&app::MaterialMenu, "MaterialMenu", 97, 18, 9}, {&app::StartMenu, "StartMenu", 221, 47, 3},
      {&app::SideMenu, "SideMenu", 306, 18, 4},     {&app::BoundaryMenu, "BoundaryMenu", 389, 47, 8},
      {&app::RunMenu, "RunMenu", 392, 18, 10},      {&app::StepsMenu, "StepsMenu", 399, 47, 10},
      {&app::OutputMenu, "OutputMenu", 477, 158, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.menu->X1, c.x);
    EXPECT_EQ(c.menu->Y1, c.y);
    EXPECT_EQ(c.menu->ItemCount, c.items);
    EXPECT_EQ(c.menu->Y2, c.y + 16 * c.items + 6);
  }
  EXPECT_EQ(app::RunMenu.Items[1], "ein Bild weiter (\"+\"-Taste)");
  EXPECT_EQ(app::SideMenu.Items[3], " ------------  ");
  EXPECT_EQ(app::StepsCaption, "Zahl d. Rechenschritte");
}

TEST_F(MenuTree, TheStepsMenuTicksTheCurrentCount) {
  EXPECT_EQ(app::StepsMenu.Marks[1], 4);
  EXPECT_EQ(app::StepsMenu.Selected, 4);
  app::StepsPerPicture = 100;
  app::BuildMenuTree();
  EXPECT_EQ(app::StepsMenu.Marks[1], 10);
  app::StepsPerPicture = 7;   // from a configuration: not offered
  app::BuildMenuTree();
  EXPECT_EQ(app::StepsMenu.Marks[1], 0);
  EXPECT_EQ(app::StepsMenu.Selected, 0);
}

TEST_F(MenuTree, RebuildingTakesTheNewColoursAndResetsMarks) {
  app::MaterialMenu.Marks[1] = 3;
  app::MaterialMenu.Selected = 4;
  display::InvertColors = 1;
  display::Monochrome = 1;
  display::SetColorScheme();
  app::BuildMenuTree();
  EXPECT_EQ(app::MaterialMenu.Marks[1], 0);
  EXPECT_EQ(app::MaterialMenu.Selected, 0);
  EXPECT_EQ(app::MaterialMenu.X1, 97);
  EXPECT_EQ(app::MaterialMenu.FillColor, display::ColorScheme.MenuFillColor);
  EXPECT_EQ(app::MenuBar.ItemTextColor, display::ColorScheme.ItemTextColor);
  EXPECT_EQ(app::MenuBar.Left[7], 502);
}

}  // namespace
