// The English and French menus: every record keeps the German geometry, every entry, help line
// and caption fits its box in pixels, and every German text that says something is translated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_texts.h"
#include "app/menu_tree.h"
#include "app/run_control.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "ui/menu.h"

namespace {

struct Record {
  const char* name;
  ui::TMenu* menu;
};

std::vector<Record> AllRecords() {
  return {{"MenuBar", &app::MenuBar},        {"FileMenu", &app::FileMenu},
          {"LoadList", &app::LoadList},      {"EndMenu", &app::EndMenu},
          {"PictureMenu", &app::PictureMenu}, {"MaterialMenu", &app::MaterialMenu},
          {"StartMenu", &app::StartMenu},    {"SideMenu", &app::SideMenu},
          {"BoundaryMenu", &app::BoundaryMenu}, {"RunMenu", &app::RunMenu},
          {"StepsMenu", &app::StepsMenu},    {"OutputMenu", &app::OutputMenu}};
}

// What a record occupies on the screen.
struct Geometry {
  int x1, y1, x2, y2, width, items;
  bool operator==(const Geometry&) const = default;
};
Geometry GeometryOf(const ui::TMenu& m) {
  return {m.X1, m.Y1, m.X2, m.Y2, m.Width, m.ItemCount};
}

// A text with a letter, the scroll arrows of the file list ("vvv") aside.
bool SaysSomething(const std::string& text) {
  for (char ch : text) {
    if (ch != 'v' && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return true;
  }
  return false;
}

int Pixels(const std::string& text) { return 8 * platform::TextLength(text); }

class MenuTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    displaytest::StartScreen(GetParam());
    app::InitRunControl();
    display::SetColorScheme();
    app::MenuLanguage = 0;
    app::BuildMenuTree();
    for (const Record& r : AllRecords()) german_.push_back(GeometryOf(*r.menu));
    germanLeft_ = app::MenuBar.Left;
    germanRight_ = app::MenuBar.Right;
  }
  void TearDown() override {
    app::MenuLanguage = 0;
    app::BuildMenuTree();
  }
  std::vector<Geometry> german_;
  std::array<std::int16_t, 12> germanLeft_{}, germanRight_{};
};

TEST_P(MenuTexts, EveryGermanTextThatSaysSomethingHasATranslation) {
  for (const Record& r : AllRecords()) {
    for (int i = 1; i <= r.menu->ItemCount; ++i) {
      SCOPED_TRACE(std::string(r.name) + " entry " + std::to_string(i));
      const std::string& item = r.menu->Items[static_cast<std::size_t>(i)];
      const std::string& help = r.menu->Help[static_cast<std::size_t>(i)];
      if (SaysSomething(item)) {
        EXPECT_TRUE(app::HasMenuTranslation(item)) << '"' << item << '"';
      }
      if (SaysSomething(help)) {
        EXPECT_TRUE(app::HasMenuTranslation(help)) << '"' << help << '"';
      }
    }
  }
  EXPECT_TRUE(app::HasMenuTranslation(app::StepsCaption));
}

TEST_P(MenuTexts, TranslationsKeepTheGeometryAndFitTheirBoxes) {
  for (std::int16_t lang : {1, 2}) {
    app::MenuLanguage = lang;
    app::BuildMenuTree();
    const auto records = AllRecords();
    for (std::size_t k = 0; k < records.size(); ++k) {
      const ui::TMenu& m = *records[k].menu;
      SCOPED_TRACE(std::string(records[k].name) + (lang == 1 ? " en" : " fr"));
      EXPECT_EQ(GeometryOf(m), german_[k]);
      const int helpWidth = m.HelpX2 - m.HelpX1 + 1;
      for (int i = 1; i <= m.ItemCount; ++i) {
        const std::string& item = m.Items[static_cast<std::size_t>(i)];
        const std::string& help = m.Help[static_cast<std::size_t>(i)];
        SCOPED_TRACE("entry " + std::to_string(i) + " \"" + item + "\"");
        // An entry is written at x 14 inside the frame's right edge at Width; a title between
        // its Left and Right.
        if (k == 0) {
          EXPECT_LE(Pixels(item), m.Width);
        } else {
          EXPECT_LE(14 + Pixels(item), m.Width - 1);
        }
        EXPECT_LE(Pixels(help), helpWidth) << '"' << help << '"';
      }
    }
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(app::MenuBar.Left[static_cast<std::size_t>(i)], germanLeft_[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(app::MenuBar.Right[static_cast<std::size_t>(i)], germanRight_[static_cast<std::size_t>(i)]) << i;
    }
    // The caption strip above the steps menu: text at x 10, the frame at the menu's width.
    EXPECT_LE(10 + Pixels(app::StepsCaption), app::StepsMenu.Width - 1) << app::StepsCaption;
    EXPECT_NE(app::StepsCaption, "Zahl d. Rechenschritte");
    EXPECT_NE(app::MenuBar.Items[1], " Datei ");
  }
}

// The captions the message texts put over the start-value and boundary menus (written at x 10)
// end at least a character before the strip's right edge in every message and menu language.
TEST_P(MenuTexts, MessageCaptionsKeepClearOfTheirStripsRightEdge) {
  for (std::int16_t menus = 0; menus <= 2; ++menus) {
    app::MenuLanguage = menus;
    app::BuildMenuTree();
    for (std::int16_t lang = 0; lang <= 2; ++lang) {
      display::Language = lang;
      display::FillTextSlots();
      struct Caption { const std::string& text; const ui::TMenu& menu; };
      for (const Caption& c : {Caption{display::CaptionSelect, app::StartMenu},
                               Caption{display::CaptionPlace, app::StartMenu},
                               Caption{display::CaptionLeftEnd, app::BoundaryMenu},
                               Caption{display::CaptionRightEnd, app::BoundaryMenu},
                               Caption{display::CaptionBothEnds, app::BoundaryMenu}}) {
        const std::string ink = c.text.substr(0, c.text.find_last_not_of(' ') + 1);
        EXPECT_LE(10 + Pixels(ink), c.menu.Width - 8)
            << '"' << c.text << "\", language " << lang << ", menus " << menus;
      }
    }
  }
  display::Language = 0;
  display::FillTextSlots();
}

INSTANTIATE_TEST_SUITE_P(Adapters, MenuTexts, ::testing::Values("vga", "ega", "herc"));

TEST(MenuLanguageSetting, NamesTheThreeLanguagesAndRefusesOthers) {
  EXPECT_EQ(app::MenuLanguageFromSetting(nullptr), 0);
  EXPECT_EQ(app::MenuLanguageFromSetting("EN"), 1);
  EXPECT_EQ(app::MenuLanguageFromSetting("fr_FR.UTF-8"), 2);
  EXPECT_EQ(app::MenuLanguageFromSetting("xx"), -1);
  // The warning about an unknown value is in the message language.
  struct Case { int language; const char* warning; };
  const Case cases[] = {
      {0, "ORVANTE_MENUS=xx ist nicht de, en oder fr: die Menüs bleiben deutsch.\n"},
      {1, "ORVANTE_MENUS=xx is not de, en or fr: the menus stay German.\n"},
      {2, "ORVANTE_MENUS=xx n'est pas de, en ou fr : les menus restent en allemand.\n"},
  };
  setenv("ORVANTE_MENUS", "xx", 1);
  for (const Case& c : cases) {
    display::Language = static_cast<std::int16_t>(c.language);
    testing::internal::CaptureStderr();
    app::InitMenuLanguage();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
    EXPECT_EQ(app::MenuLanguage, 0);
  }
  display::Language = 0;
  setenv("ORVANTE_MENUS", "fr", 1);
  app::InitMenuLanguage();
  EXPECT_EQ(app::MenuLanguage, 2);
  unsetenv("ORVANTE_MENUS");
  app::InitMenuLanguage();
  EXPECT_EQ(app::MenuLanguage, 0);
  EXPECT_EQ(app::MenuText(" Datei "), " Datei ");
}

}  // namespace
