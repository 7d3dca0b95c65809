// The table of the keys the program's additions take, by scan code.
#include "app/extra_keys.h"

#include <iterator>

#include "app/help_box.h"
#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/film_recording.h"
#include "app/lesson_tools/hard_copy.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/lesson_tools/reference_line.h"
#include "app/run_speed.h"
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
    {platform::scan::F2, InfoStripKey},                 // info strip on / off
    {platform::scan::F3, ReferenceLineKey},             // reference line at the pointer's row
    {platform::scan::ShiftF3, RemoveReferenceLineKey},  // reference line off
    {platform::scan::F4, RecorderKey},                  // point recorder: choose a link, move it
    {platform::scan::ShiftF4, RemoveRecorderKey},       // point recorder off
    {platform::scan::F5, DampingKey},                   // damping none / weak / medium / strong
    {platform::scan::F6, SpeedKey},                     // pictures a second: 60 / 20 / 6 / 2
    {platform::scan::F7, ModesKey},                     // modes panel
    {platform::scan::ShiftF7, RemoveModesKey},          // modes panel off
    {platform::scan::F8, ComparisonKey},                // comparison picture: the chain as it is now
    {platform::scan::ShiftF8, RemoveComparisonKey},     // comparison picture off
    {platform::scan::F12, HardCopyKey},                 // hard copy ORVnnnn.png
    {platform::scan::ShiftF12, FilmKey},                // film ORVnnnn.gif: start / stop
    {platform::scan::AltI, SayInfoKey},                 // the info strip's values, read aloud
};

}  // namespace

bool HandleExtraKey(std::uint8_t scan, KeyPlace place) {
  for (const ExtraKey& key : ExtraKeys) {
    if (key.handler != nullptr && key.scan == scan) return key.handler(place);
  }
  return false;
}

}  // namespace app
