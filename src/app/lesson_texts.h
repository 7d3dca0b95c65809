// Texts of the lesson tools in the three message languages (German, English, French), chosen by
// display::Language like every message of the program.
#pragma once

#include <array>
#include <string_view>

namespace app {

struct TLessonTexts {
  std::array<std::string_view, 4> ModeNames;        // [0] any other mode, then waves, heat, formula
  std::array<std::string_view, 9> BoundaryNames;    // [0] unknown kind, then kinds 1..8
  std::array<std::string_view, 4> CouplingNames;    // [0] a value between the levels
  std::array<std::string_view, 4> DampingNames;     // none, weak, medium, strong
  std::string_view Left;                            // "links"
  std::string_view Right;                           // "rechts"
  std::string_view Coupling;                        // "Kopplung"
  std::string_view Deviation;                       // "Abweichung" (followed by I or II)
  std::string_view StepsPerPicture;                 // "Schr./Bild"
  std::string_view StepPerPicture;                  // the same after 1
  std::string_view Damping;                         // "Dämpfung"
  std::string_view Steps;                           // unit of the time steps
  std::string_view Step;                            // the same after 1
  std::string_view EnergyUnit;                      // unit of the energy
  std::string_view Link;                            // recorder title: "Glied"
  std::string_view PickLink;                        // status line while F4 waits for a click
  std::string_view PlacePanel;                      // the same while it waits to move the panel
  std::string_view DampingNow;                      // status notice, the level follows
  std::string_view SpeedNow;                        // status notice (F6), the pictures a second follow
  std::string_view PicturesPerSecond;               // after the number: "Bilder/s"
  std::string_view HardCopySaved;                   // status notice, the file name follows
  std::string_view HardCopyFailed;                  // status notice, the reason follows
  // The reasons: no right to write, a read-only folder, a full disk, something other than a
  // file under the name, every name taken, the browser's refusal, any other failure.
  std::array<std::string_view, 7> HardCopyReasons;
  char DecimalMark;                                 // ',' or '.'
};

// The texts of the current message language (German for any value but 1 and 2).
const TLessonTexts& LessonTexts();

}  // namespace app
