// When a finished picture is shown: at the display rate (about 1/60 s), never two presents within
// one refresh, and a program that fell behind starts afresh instead of catching up in a burst.
// Shared by the window and the page; pure arithmetic on milliseconds, so it is tested alone.
#pragma once

namespace platform {

constexpr double RefreshMs = 1000.0 / 60.0;   // one display refresh; pictures are paced at it

class FramePacer {
 public:
  // slack_ms: how much sooner than a full refresh after the last present a picture may come
  // (the page measures from the start of a present, so its own lateness would cost slots).
  explicit FramePacer(double slack_ms = 0.0) : slack_ms_(slack_ms) {}

  // The first slot is now; nothing has been presented yet.
  void Start(double now_ms);
  // A refresh has passed since the last present: a changed frame may be shown in between.
  bool PresentDue(double now_ms) const { return now_ms >= last_present_ms_ + RefreshMs; }
  // The slot of the picture finished at now_ms, to wait for and present in.
  double PictureSlot(double now_ms);
  // A present happened; at_ms is the start of the refresh it belongs to.
  void Presented(double at_ms) { last_present_ms_ = at_ms; }
  // The picture of that slot is shown: the next one gets the following slot (from the slot,
  // not the clock, so waking late does not push every later picture back).
  void PictureShown(double slot_ms) { next_slot_ms_ = slot_ms + RefreshMs; }

 private:
  double slack_ms_;
  double next_slot_ms_ = 0.0;
  double last_present_ms_ = -1e9;
};

}  // namespace platform
