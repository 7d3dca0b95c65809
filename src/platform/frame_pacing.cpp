// Picture slots at the display rate for the window and the page.
#include "platform/frame_pacing.h"

#include <algorithm>

namespace platform {

void FramePacer::Start(double now_ms) {
  next_slot_ms_ = now_ms;
  last_present_ms_ = -1e9;
}

double FramePacer::PictureSlot(double now_ms) {
  if (next_slot_ms_ < now_ms - RefreshMs) next_slot_ms_ = now_ms;   // fell behind: start afresh
  // Never two presents within one refresh, even after an in-between present just now.
  return std::max(next_slot_ms_, last_present_ms_ + RefreshMs - slack_ms_);
}

}  // namespace platform
