// The animated title screen shown at start: blocks carrying the program's name and version,
// credit lines in the message language, and small squares popping up above the blocks.
#pragma once

#include <array>
#include <string_view>

namespace app {

// The rectangles of the title screen for the current screen size.
struct TitleBlock {
  int x1, y1, x2, y2, depth;
};
struct TitleLayout {
  TitleBlock pillar, name, base, side;
  int stripX1, stripY1, stripX2, stripY2;   // the animation strip
};
TitleLayout ComputeTitleLayout(int maxX, int maxY);

// Animation cycles run so far in this program run (never reset by the program).
extern int TitleCycles;
constexpr int MaxTitleCycles = 16;

// Draws the screen, runs the animation until a key, one button alone or the last cycle,
// clears the screen and returns; a key that ended it is left unread.
void TitleScreen();

// Credit lines of a language (0 German, 1 English, 2 French; others German).
struct TitleCredits {
  std::string_view base;     // on the base block, its first letter encircled
  std::string_view pillar;   // up the pillar
  std::array<std::string_view, 4> side;   // in the side panel (German and English use one)
  int sideLines;
};
const TitleCredits& CreditsFor(int language);

// Program-image values (tests).
void InitTitleScreen();

}  // namespace app
