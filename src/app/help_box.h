// The help box of F1: what the keys and the mouse do in the current place, what the menus hold
// and how to leave, in the message language. Its lines are a table of rows, each marked with the
// places it belongs to, so that further keys of the additions are one more row each.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/extra_keys.h"
#include "ui/popup_scope.h"

namespace app {

// Places a help row belongs to (bits); the zoom view is a place of its own.
enum HelpPlace : std::uint8_t {
  HelpMain = 1,
  HelpZoom = 2,
  HelpExperiment = 4,
  HelpNonstop = 8,
  HelpEverywhere = 15,
};

// One line of the help in the three message languages. In the texts {T1} .. {T7} stand for the
// titles of the menu bar and {END} for the end entry of the first menu, as the menus show them.
struct THelpRow {
  std::uint8_t Places;
  std::string_view Text[3];   // German, English, French
};

std::span<const THelpRow> HelpRows();

// The help place of a key place (the main screen with the zoom view on is HelpZoom).
std::uint8_t HelpPlaceOf(KeyPlace place);
// The lines of the box for a place, in a message language (outside 0..2: German).
std::vector<std::string> HelpLines(std::uint8_t place, int language);

// The box's rectangle on the screen for these lines: centred in the simulation area.
struct THelpBoxRect {
  int X1, Y1, X2, Y2;
};
THelpBoxRect HelpBoxRect(const std::vector<std::string>& lines);
inline constexpr int HelpMargin = 8;       // pixels between the frame and the text
inline constexpr int HelpLineHeight = 10;  // pixels from one line to the next

// An open help box: its hold on the screen (the area under it, the overlays held back, the
// graphics settings), kept until it closes.
struct THelpBox {
  THelpBoxRect Rect{};
  ui::PopupScope Popup;
};

// Saves the screen under the box and draws it; the graphics settings stay as they were.
THelpBox OpenHelpBox(const std::vector<std::string>& lines);
// Waits for a key or a click, then until the buttons are up; the key and the click are used up.
// F12 makes a hard copy of the screen with the help on it (the key of that place) and the help
// stays open.
void WaitHelpClosed(KeyPlace place = KeyPlace::MainScreen);
// Puts the saved screen back, pixel for pixel.
void CloseHelpBox(THelpBox& box);

// The F1 handler: the whole round for the place of the key. Always takes the key.
bool ShowHelpBox(KeyPlace place);

// With a menu language other than German (an opt-in setting), the status hints after a
// picture and during a nonstop run mention F1; otherwise the hints stay as they are.
void AddHelpHints();

}  // namespace app
