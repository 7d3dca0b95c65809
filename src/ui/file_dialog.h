// The two dialogs that name files: the file list shown in a pull-down (eight names at a time,
// scrolled by its first and last rows) and the file-name dialog with its input field.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/charset.h"
#include "ui/menu.h"

namespace ui {

constexpr int MaxListNames = 50;
constexpr int ListRowChars = 12;   // characters of a name a list row shows
constexpr int DialogMarginX = 12;
constexpr int DialogMarginY = 12;
constexpr int MaxInputLength = 80;

// The names of one run of SelectFile (kept in full; rows show the first 12 characters).
struct TFileList {
  std::array<std::string, MaxListNames + 1> Names;   // [1..50]
  int Count = 0;
  int Top = 1;       // index of the name in row 2
  int Current = 1;   // entry of the pull-down
};

// On entry name is the search pattern; on return the chosen name (full, no directory part),
// or empty when nothing was chosen. The list is drawn in `list` (ten entries: scroll up, eight
// rows, scroll down).
void SelectFile(std::string& name, TPullDown& list);
void DrawFileList(TPullDown& list);
void ScrollListUp(TPullDown& list, TFileList& files);
void ScrollListDown(TPullDown& list, TFileList& files);

// The cancel marker InputDialog and EditLine return: the one character Esc.
inline const std::string CancelMarker(1, platform::key::Esc);

// Box at (x, y) with prompt, field and the buttons ESC and OK; returns the typed text or
// CancelMarker (Esc, the ESC button, or an empty field).
std::string InputDialog(int x, int y, int inkColor, int paperColor, std::string_view prompt,
                        int maxLength, const CharSet& allowed, std::string_view defaultText);
// The input field itself; button ranges are the x ranges of the two buttons.
std::string EditLine(int fx, int fy, int textColor, int eraseColor, int maxLength, int escX1,
                     int escX2, int okX1, int okX2, const CharSet& allowed,
                     std::string_view defaultText);
// Blinks an underline from x1 to x2 on row y until a key or a mouse button is pressed.
void BlinkCaret(int x1, int x2, int y, int delay);

}  // namespace ui
