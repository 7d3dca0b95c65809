// The colour scheme and its three variants.
#include "display/color_scheme.h"

#include "platform/graphics.h"

namespace display {

// Fills one shared table of colours from two switches and the highest colour number. A change to
// Monochrome or InvertColors shows only after the table is filled again, as SetColorScheme does.
// Monochrome, or a highest colour below 15, wins over InvertColors.
TColorScheme ColorScheme{};
std::uint8_t Monochrome = 0;
std::uint8_t InvertColors = 0;

void FillColorScheme(int maxColor) {
  const auto m = static_cast<std::uint16_t>(maxColor);
  TColorScheme& s = ColorScheme;
  if (Monochrome != 0 || maxColor < 15) {
    s.TextColor = m;
    s.FrameLineColor = m;
    s.HighlightColor = m;
    s.ItemTextColor = 0;
    s.MenuFillColor = m;
    s.MenuFrameColor = 0;
    s.TitleFillColor = 0;
    s.TitleTextColor = 0;
    for (int k = 0; k < 16; ++k) s.ColorMap[k] = (k == 0 || k == 8) ? 0 : m;
    s.BackgroundColor = 0;
    s.ChainColor1 = m;
    s.ChainColor2 = m;
    return;   // the monochrome scheme has no inverted form
  }
  s.TextColor = 14;
  s.FrameLineColor = 7;
  s.HighlightColor = 4;
  s.ItemTextColor = 1;
  s.MenuFillColor = 7;
  s.MenuFrameColor = 15;
  s.TitleFillColor = 8;
  s.TitleTextColor = 14;
  for (int k = 0; k < 16; ++k) s.ColorMap[k] = static_cast<std::uint16_t>(k);
  s.BackgroundColor = 15;
  s.ChainColor1 = 1;
  s.ChainColor2 = 2;
  if (InvertColors != 0) {
    s.BackgroundColor = 0;
    s.ChainColor1 = 14;
    s.ChainColor2 = 15;
  }
}

void SetColorScheme() { FillColorScheme(platform::GetMaxColor()); }

void InitColorScheme() {
  Monochrome = 0;
  InvertColors = 0;
  // Takes 15 as the highest colour without asking the graphics library, so this needs no running
  // graphics; SetColorScheme later fits the table to the real value.
  FillColorScheme(15);
}

}  // namespace display
