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

// 0 menu bar line, 1 simulation area, 2 unused, 3 formula entry box, 4 status line.
extern TRegion ScreenRegions[5];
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
