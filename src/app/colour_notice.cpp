// The notice that inverted colours are not shown in black and white.
#include "app/colour_notice.h"

#include <string_view>

#include "app/lesson_tools/lesson_tools.h"
#include "app/menu_texts.h"
#include "display/color_scheme.h"
#include "display/texts.h"
#include "platform/graphics.h"

namespace app {

namespace {

// Decides whether inverted colours are invisible on the present screen and tells the user so on
// the status line. TellInvertNotShown asks InvertNotShownText for the wording and stays silent on
// an empty string, so the choice rests in that one function, which reads the display's global
// settings anew at each call.
constexpr int NoticeMs = 4000;

std::string Trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  // A string of blanks only ends here, so the second search below always finds a character. "
  // Mono / Color " gives a = 4 and a last index of 15, hence 12 characters.
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

std::string InvertNotShownText() {
  if (display::InvertColors == 0) return {};
  const int l = display::Language >= 0 && display::Language <= 2 ? display::Language : 0;
  // Tested before Monochrome, so a screen with few colours gets its own text and is not pointed to
  // a menu entry.
  if (platform::GetMaxColor() < 15) {
    static constexpr std::string_view Hercules[3] = {
        " Hercules zeigt nur zwei Farben: Farben invertieren geht hier nicht.",
        " Hercules shows two colours only: the colours cannot be inverted.",
        " Hercules n'a que deux couleurs : pas d'inversion des couleurs."};
    return std::string(Hercules[l]);
  }
  if (display::Monochrome == 0) return {};
  // The entry that brings the colours back, as the menus name it.
  const std::string entry = "\"" + Trimmed(MenuText("    Mono / Color ")) + "\"";
  static constexpr std::string_view Mono[3][2] = {
      {" Schwarzweiß: die Farben sind invertiert nach ", "."},
      {" Black and white: the colours show inverted after ", "."},
      {" Noir et blanc : couleurs inversées après ", "."}};
  return std::string(Mono[l][0]) + entry + std::string(Mono[l][1]);
}

void TellInvertNotShown() {
  const std::string text = InvertNotShownText();
  if (!text.empty()) ShowToolNotice(text, NoticeMs);
}

}  // namespace app
