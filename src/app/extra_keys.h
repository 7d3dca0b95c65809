// Keys the program's additions take (help, lesson tools): the one place where the main screen,
// the zoom view, experiment mode and a nonstop run hand an extended key to them.
#pragma once

#include <cstdint>

namespace app {

// Where the key was pressed; the additions may act differently in each place.
enum class KeyPlace : std::uint8_t {
  MainScreen,   // the main loop, the zoom view included (display::Zoomed tells)
  Experiment,   // experiment mode, the clamp following the pointer
  Nonstop,      // a nonstop run
};

// The scan code of an extended key (the byte after 0). True when an addition took the key;
// false leaves it to the caller's own handling, exactly as if no addition existed.
bool HandleExtraKey(std::uint8_t scan, KeyPlace place);

}  // namespace app
