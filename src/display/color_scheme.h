// The colour scheme: the palette index of every colour role, for colour, inverted colour or
// monochrome display.
#pragma once

#include <cstdint>

namespace display {

struct TColorScheme {
  std::uint16_t TextColor;        // help line and status line text
  std::uint16_t FrameLineColor;   // frames of the menu bar line and the status line
  std::uint16_t HighlightColor;   // menu selection bars
  std::uint16_t ItemTextColor;    // menu item text, caption screen
  std::uint16_t MenuFillColor;    // menu background
  std::uint16_t MenuFrameColor;   // menu frames
  std::uint16_t TitleFillColor;   // fills of the title screen
  std::uint16_t TitleTextColor;   // text of the title screen
  std::uint16_t ColorMap[16];     // the colour numbered k, for drawing that names a fixed colour
  std::uint16_t BackgroundColor;  // simulation area and views; erases the chain
  std::uint16_t ChainColor1;      // links up to MaterialIndex
  std::uint16_t ChainColor2;      // links after MaterialIndex
};

extern TColorScheme ColorScheme;
extern std::uint8_t Monochrome;     // monochrome scheme wanted
extern std::uint8_t InvertColors;   // dark background for the chain wanted (colour scheme only)

// Fills ColorScheme from Monochrome, InvertColors and GetMaxColor (an adapter with fewer than
// 16 colours always gets the monochrome scheme).
void SetColorScheme();
// Fills ColorScheme for a given largest colour index (the part of SetColorScheme that does not
// ask the graphics library).
void FillColorScheme(int maxColor);

// Program-image values: both switches 0, the colour scheme of a 16-colour adapter.
void InitColorScheme();

}  // namespace display
