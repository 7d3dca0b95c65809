// The texts of the modes panel, the comparison picture, the films and the info strip's energy
// split, in the message language (German first).
#pragma once

#include <string_view>

namespace app {

struct TViewToolTexts {
  std::string_view Modes;            // panel title
  std::string_view ComparisonKept;   // status notice after F8
  std::string_view FilmStarted;      // status notice, the file name and the stop key follow
  std::string_view FilmStopKey;
  std::string_view FilmSaved;        // status notice, the file name follows
  std::string_view Frames;           // "(123 Bilder)"
  std::string_view FilmFailed;       // status notice, the reason follows
  std::string_view EnergyLeft;       // info strip: the energy left of the material change
  std::string_view EnergyRight;
};
const TViewToolTexts& ViewToolTexts();

}  // namespace app
