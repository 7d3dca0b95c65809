// Starting where no display can take the window (over ssh, in a container, with no X server):
// which of SDL's video drivers show a picture to a person, and the one message the program then
// gives before it ends, in the message language.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for the video drivers whose windows someone can see (x11, wayland, the Linux console's
// KMSDRM, ...); false for the off-screen and dummy ones, which would run the program invisibly.
bool ShowsPicture(std::string_view video_driver);

// Whether trying SDL's wayland driver makes sense: libwayland finds the compositor through
// WAYLAND_DISPLAY (an absolute path, or a name in XDG_RUNTIME_DIR); without XDG_RUNTIME_DIR it
// fails anyway, after an error line of its own on stderr.
bool WaylandReachable(const char* xdg_runtime_dir, const char* wayland_display);

// The message for a window that cannot be opened: what is missing, and that
// ORVANTE_BACKEND=headless runs scripts without a display. no_display_variables: neither DISPLAY
// nor WAYLAND_DISPLAY is set; reason: the window system's own words (may be empty).
// Languages other than 0..2 get the German text.
std::string NoDisplayMessage(int language, bool no_display_variables, std::string_view reason);

// Writes that message, for ORVANTE_LANGUAGE and the environment, to stderr as one line.
void ReportNoDisplay(std::string_view reason);

}  // namespace platform
