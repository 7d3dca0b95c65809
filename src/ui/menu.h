// The menu bar and the pull-down menus: records built from texts, their drawing, and the run
// loops that return a selection. The current entry is always the one under the pointer; the
// arrow keys move the pointer. Highlights are drawn in XOR, so drawing one twice removes it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ui/box.h"
#include "ui/popup_scope.h"

namespace ui {

constexpr int MaxMenuItems = 10;
constexpr int MaxItemLength = 30;   // characters of an entry text
constexpr int MaxHelpLength = 80;   // characters of a help text

// One entry as the menu tree passes it: the entry text and its help line.
struct TMenuEntry {
  std::string_view Text;
  std::string_view Help;
};

struct TMenu : TBox {
  std::array<std::string, MaxMenuItems + 1> Items;   // [1..10]; [0] unused
  std::array<std::string, MaxMenuItems + 1> Help;    // [0..10]; [0] stays empty
  std::int16_t Selected = 0;                          // last result: 1..10, or 0
  std::uint16_t HelpX1 = 0, HelpY1 = 0, HelpX2 = 0, HelpY2 = 0;   // the help line
  std::uint32_t CaptionImageSize = 0;                 // the caption strip above a pull-down
  std::int16_t ScreenMaxX = 0;                        // for centring help texts
};

// Titles' first and last pixel columns relative to the bar; [0] and [11] are sentinels.
struct TMenuBar : TMenu {
  std::array<std::int16_t, MaxMenuItems + 2> Left{};
  std::array<std::int16_t, MaxMenuItems + 2> Right{};
};

// Marks[1..4]: entry numbers shown with a check mark (0 = none); [5] keeps a copy of [1].
struct TPullDown : TMenu {
  std::array<std::uint8_t, 6> Marks{};
};

// How a run loop ended.
enum class TRunExit : std::uint8_t { Running, Done, LeftDownward, Cancelled };

// ---- module state
extern char MenuKey;          // last key read by a run loop (blank at the start of each run)
extern TRunExit RunExit;      // exit state of the run in progress; the file list shares it
extern PopupScope CaptionSave;   // the one caption strip open, with the screen under it
extern bool CaptionSaved;     // CaptionSave holds the strip of the open caption

inline constexpr std::string_view CheckMark = "√";

// The five colours of a menu record, named at the call: {.Highlight = …, .Fill = …}.
struct TMenuColors {
  int Highlight = 0;   // XOR colour of the current entry's bar
  int ItemText = 0;    // entry texts
  int Text = 0;        // help line and caption text
  int Frame = 0;       // menu frame and caption frame
  int Fill = 0;        // menu background
};

// ---- construction (texts beyond 30 / 80 characters are cut; missing entries are empty)
void InitMenu(TMenu& menu, int x1, int y1, const TMenuColors& colors,
              std::span<const TMenuEntry> entries);
void InitMenuBar(TMenuBar& bar, int x1, int y1, const TMenuColors& colors,
                 std::span<const TMenuEntry> entries);
void InitMenuBar(TMenuBar& bar, int x1, int y1, const TMenuColors& colors,
                 std::initializer_list<TMenuEntry> entries);
void InitPullDown(TPullDown& menu, int x1, int y1, const TMenuColors& colors,
                  std::span<const TMenuEntry> entries);
void InitPullDown(TPullDown& menu, int x1, int y1, const TMenuColors& colors,
                  std::initializer_list<TMenuEntry> entries);

// ---- the bar
void DrawMenuBar(TMenuBar& bar);
void RunMenuBar(TMenuBar& bar);             // result in bar.Selected
void ToggleBarItem(TMenuBar& bar, int i);   // XOR highlight of title i (0: nothing)
void BarItemAt(TMenuBar& bar, int& current);   // title under the polled pointer
void BarKeys(TMenuBar& bar, int& current);     // after a 0 key: arrows

// ---- help line and caption strip
void ShowHelp(TMenu& menu, std::string_view text);   // leaves the viewport on the help line
void OpenCaption(TMenu& menu, std::string_view text);   // strip above the menu (Y1 >= 21)
void CloseCaption(TMenu& menu);

// ---- pull-downs
void OpenPullDown(TPullDown& menu);          // saves, draws; menu.NoMemory when refused
void TogglePullItem(TPullDown& menu, int i);
void PullItemAt(TPullDown& menu, int& current);   // sets RunExit = Done when the pointer left
void PullKeys(TPullDown& menu, int& current);     // after a 0 key: up and down
void RunPullDown(TPullDown& menu);   // result in menu.Selected and menu.Marks[1]
void RunSubMenu(TPullDown& menu);    // the same, showing the marks the caller set

void ResetMenuModule();   // initial values (tests)

}  // namespace ui
