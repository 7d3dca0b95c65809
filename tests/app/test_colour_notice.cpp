// The notice that inverted colours cannot show in black and white: only there, in the message
// language, naming the menu entry as the menus call it, and whole on the status line.
#include <gtest/gtest.h>

#include <string>

#include "app/colour_notice.h"
#include "app/menu_texts.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/texts.h"
#include "platform/text.h"

namespace {

TEST(ColourNotice, OnlyWhereTheInversionCannotShowAndWholeOnTheStatusLine) {
  struct Case { const char* adapter; int mono; bool said; };
  for (const Case& c : {Case{"vga", 0, false}, Case{"vga", 1, true}, Case{"ega", 1, true},
                        Case{"herc", 0, true}}) {
    displaytest::StartScreen(c.adapter);
    display::Monochrome = static_cast<std::uint8_t>(c.mono);
    display::InvertColors = 0;
    EXPECT_EQ(app::InvertNotShownText(), "") << c.adapter << " not inverted";
    display::InvertColors = 1;
    for (std::int16_t lang = 0; lang <= 2; ++lang) {
      for (std::int16_t menus = 0; menus <= 2; ++menus) {
        display::Language = lang;
        app::MenuLanguage = menus;
        const std::string text = app::InvertNotShownText();
        SCOPED_TRACE(std::string(c.adapter) + " mono " + std::to_string(c.mono) + " language " +
                     std::to_string(lang) + " menus " + std::to_string(menus) + ": " + text);
        EXPECT_EQ(!text.empty(), c.said);
        EXPECT_LE(platform::TextLength(text), 79);
        if (c.said && c.mono != 0) {
          EXPECT_NE(text.find(menus == 1 ? "Mono / Colour" : menus == 2 ? "Mono / Couleur" : "Mono / Color"),
                    std::string::npos);
        }
      }
    }
  }
  display::Language = 0;
  app::MenuLanguage = 0;
  display::Monochrome = 0;
  display::InvertColors = 0;
}

}  // namespace
