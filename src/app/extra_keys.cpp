// The table of the keys the program's additions take, by scan code.
#include "app/extra_keys.h"

#include <iterator>

#include "app/help_box.h"
#include "platform/input.h"

namespace app {

namespace {

struct ExtraKey {
  std::uint8_t scan;
  bool (*handler)(KeyPlace place);   // true when the key was taken in this place
};

// One row per key; keys the program itself uses never stand here.
constexpr ExtraKey ExtraKeys[] = {
    {platform::scan::F1, &ShowHelpBox},   // the help box of the place
};

}  // namespace

bool HandleExtraKey(std::uint8_t scan, KeyPlace place) {
  for (const ExtraKey& key : ExtraKeys) {
    if (key.handler != nullptr && key.scan == scan) return key.handler(place);
  }
  return false;
}

}  // namespace app
