// The fixed screen layout: menu bar line, simulation area and status line, their frames, the
// status-line output, the mode title box, and two console helpers (beep, discarding keys).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace display {

struct TRegion {
  std::uint16_t X1, Y1, X2, Y2;   // absolute pixels, corners inclusive
};

// The indices of ScreenRegions.
namespace region {
inline constexpr int MenuBar = 0;      // menu bar line (the menu bar lies on it)
inline constexpr int Simulation = 1;   // simulation area
inline constexpr int Unused = 2;       // never set; no reader
inline constexpr int FormulaBox = 3;   // box of the formula entry screen
inline constexpr int StatusLine = 4;   // status line, also the menus' help line
inline constexpr int Count = 5;
}  // namespace region
extern TRegion ScreenRegions[region::Count];
// Text of the mode title box.
extern std::string ModeTitle;

void SetUpScreenRegions();
void FrameRegion(int i);
void DrawScreenFrame();
void SelectRegion(int i);
void ClearRegion(int i);
void ShowStatus(std::string_view text);
void DrawModeTitle();
void Beep();
// The main loop's drop of the keys typed while a key's picture or command ran (DiscardTypeAhead).
void DropKeysTypedMeanwhile();

// Program-image values (tests).
void InitLayout();

}  // namespace display
