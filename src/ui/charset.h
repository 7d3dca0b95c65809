// Sets of characters (code page 437 bytes) as the input fields test them.
#pragma once

#include <bitset>
#include <string_view>

namespace ui {

using CharSet = std::bitset<256>;

inline bool InSet(const CharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// The set of the given characters.
inline CharSet CharsOf(std::string_view chars) {
  CharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

// The set of the characters first..last (inclusive; empty when last < first).
inline CharSet CharRange(char first, char last) {
  CharSet set;
  for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
    set.set(static_cast<std::size_t>(c));
  return set;
}

}  // namespace ui
