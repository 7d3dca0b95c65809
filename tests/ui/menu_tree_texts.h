// The real menu bar and the pull-downs of the program, from the menu tree's own texts.
#pragma once

#include <array>

#include "app/menu_tree_texts.h"
#include "ui/menu.h"

namespace uitest {

// A menu's entries padded to the ten a record holds.
template <std::size_t N>
constexpr std::array<ui::TMenuEntry, 10> Padded(const ui::TMenuEntry (&entries)[N]) {
  // Value-initialising the array gives the slots the loop doesn't reach a defined empty entry, and
  // a constexpr function needs that before C++20.
  std::array<ui::TMenuEntry, 10> out{};
  // N comes from the array's own length, so a table of 4 entries fills slots 0 to 3 and leaves 4
  // to 9 empty. The second bound stops at ten: an eleventh entry would be dropped without an
  // error.
  for (std::size_t i = 0; i < N && i < out.size(); ++i) out[i] = entries[i];
  return out;
}

// These tables are built at compile time, so the app's texts must be constant expressions too.
inline constexpr std::array<ui::TMenuEntry, 10> BarEntries = Padded(app::BarTexts);
inline constexpr std::array<ui::TMenuEntry, 10> FileEntries = Padded(app::FileTexts);
inline constexpr std::array<ui::TMenuEntry, 10> MaterialEntries = Padded(app::MaterialTexts);
inline constexpr std::array<ui::TMenuEntry, 10> LoadListEntries = Padded(app::LoadListTexts);
inline constexpr std::array<ui::TMenuEntry, 10> EndEntries = Padded(app::EndTexts);
inline constexpr std::array<ui::TMenuEntry, 10> PictureEntries = Padded(app::PictureTexts);
inline constexpr std::array<ui::TMenuEntry, 10> StartEntries = Padded(app::StartTexts);
inline constexpr std::array<ui::TMenuEntry, 10> SideEntries = Padded(app::SideTexts);
inline constexpr std::array<ui::TMenuEntry, 10> BoundaryEntries = Padded(app::BoundaryTexts);
inline constexpr std::array<ui::TMenuEntry, 10> RunEntries = Padded(app::RunTexts);
inline constexpr std::array<ui::TMenuEntry, 10> StepsEntries = Padded(app::StepsTexts);
inline constexpr std::array<ui::TMenuEntry, 10> OutputEntries = Padded(app::OutputTexts);

// The colour scheme's five menu colours as the colour display passes them.
constexpr int HighlightColor = 14, ItemTextColor = 15, HelpTextColor = 14, FrameColor = 15,
              FillColor = 1;
// Designated initialisers must keep the member order of TMenuColors. Highlight and Text are both
// 14, ItemText and Frame both 15, so a pixel's colour alone can't tell the two of a pair apart.
constexpr ui::TMenuColors SchemeColors{.Highlight = HighlightColor,
                                       .ItemText = ItemTextColor,
                                       .Text = HelpTextColor,
                                       .Frame = FrameColor,
                                       .Fill = FillColor};

inline void BuildBar(ui::TMenuBar& bar) { ui::InitMenuBar(bar, 0, 0, SchemeColors, BarEntries); }
// Padding gives the tables above one type, so one function takes them all; a raw app table must go
// through Padded first.
inline void BuildPullDown(ui::TPullDown& menu, int x, int y,
                          const std::array<ui::TMenuEntry, 10>& entries) {
  ui::InitPullDown(menu, x, y, SchemeColors, entries);
}

}  // namespace uitest
