// Overlays: pictures laid over the framebuffer when a frame is shown (like the mouse pointer),
// never drawn into it. The program's own drawing, GetImage and every saved area see the
// framebuffer alone; windows, screenshots and hard copies show the frame with its overlays.
#pragma once

#include <cstdint>

namespace platform {

struct OverlayPainter {
  bool (*active)() = nullptr;          // anything to lay over the frame now
  void (*paint)() = nullptr;           // draws it with the ordinary graphics operations
  std::uint64_t (*serial)() = nullptr; // changes whenever what paint draws changes
  // The screen rows paint may draw on, as bands {first, last}; returns how many (at most max).
  // Rows outside them show the framebuffer whatever paint did there.
  int (*bands)(int (*out)[2], int max) = nullptr;
};

// While paint runs: the shown frame's pixels (row-major, FrameWidth() a row) for painters that
// write many single pixels; nullptr at any other time.
std::uint8_t* OverlayPixels();

// One painter (the lesson tools); an empty record removes it.
void SetOverlayPainter(const OverlayPainter& painter);

// Overlays are held back while a popup owns part of the screen (a counted hold, like the
// pointer's hidden counter) and shown again when the last hold is released.
void HoldOverlays();
void ReleaseOverlays();
// Lifts every hold for as long as it lives (the places where the overlays belong: a loop that
// shows the chain, entered from a command that holds them), then puts the holds back.
class OverlaysShown {
 public:
  OverlaysShown();
  ~OverlaysShown();
  OverlaysShown(const OverlaysShown&) = delete;
  OverlaysShown& operator=(const OverlaysShown&) = delete;

 private:
  int saved_;
};
bool OverlaysHeld();

// The frame as shown: FrameBuffer() with the overlays painted over it (FrameBuffer() itself
// when there are none), and a version that changes when either changes.
const std::uint8_t* ShownFrame();
// The same as one pointer a row (FrameHeight() of them), so that a backend converting the frame
// reads the overlays' rows from their copy and every other row from the framebuffer itself.
const std::uint8_t* const* ShownRows();
std::uint64_t ShownVersion();

// Called after every present of the frame (the end of a picture, and the present between
// pictures), for the one who watches what is shown (the film of the lesson tools); nullptr: none.
void SetFrameShownHook(void (*hook)());

// Holds released, painter removed (tests).
void ResetOverlaysForTests();

}  // namespace platform
