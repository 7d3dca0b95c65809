// Where the emulated screen goes inside a window: the start-up scale, the letterboxed picture
// rectangle and the mapping of window positions back to screen pixels. Pure, so the window
// backend stays a thin shell and these rules are tested without a display.
#pragma once

namespace platform {

struct SizePx { int w, h; };
struct RectPx { int x, y, w, h; };

// Size at which a screen of w x h pixels is shown at scale 1: every adapter had a 4:3 monitor,
// so 640x480 keeps square pixels while 640x350 and 720x348 are stretched to 640x480 and 720x540.
SizePx ShownSize(int screen_w, int screen_h);

// The largest integer factor at which the shown size fits into the display's usable area (the
// desktop without its panels and docks); never below 1.
int WindowScale(SizePx shown, int usable_w, int usable_h);

// The window's size for a screen of screen_w x screen_h pixels: the 640x480 of VGA and EGA at
// WindowScale, so that every adapter has the same on-screen size (Hercules' 720x540 is drawn
// into it at 4:3 too). Only where that is scale 1 does a wider screen keep its own shown size
// rather than lose pixel columns.
SizePx WindowSize(int screen_w, int screen_h, int usable_w, int usable_h);

// The largest rectangle of the shown size's aspect ratio inside a window of any size, centred
// (letterboxed or pillarboxed). Empty (all zero) when the window has no area.
RectPx PictureRect(SizePx shown, int window_w, int window_h);

// Screen pixel under a window position, clamped to the screen so positions in the black bars or
// outside the window give the nearest edge pixel.
struct PointPx { int x, y; };
PointPx WindowToScreen(RectPx picture, int screen_w, int screen_h, int window_x, int window_y);

// Window position of the centre of a screen pixel (where a warped pointer goes); maps back to
// the same pixel through WindowToScreen whenever the picture is at least as large as the screen.
PointPx ScreenToWindow(RectPx picture, int screen_w, int screen_h, int screen_x, int screen_y);

}  // namespace platform
