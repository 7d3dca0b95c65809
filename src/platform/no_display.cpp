// The no-display message and the video drivers that count as a display.
#include "platform/no_display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace platform {

namespace {

// Decides which video drivers and environments count as a display, and builds the message for when
// there is none. ReportNoDisplay reads the environment and passes its findings to
// NoDisplayMessage, which picks a row of Texts and joins the parts without touching the
// environment itself.
struct NoDisplayTexts {
  const char* no_display;      // the start of the message
  const char* no_variables;    // what is missing when neither variable is set
  const char* headless_hint;
};

// The row index is the language number: 0 German, 1 English, 2 French. Reordering rows changes the
// language shown.
const NoDisplayTexts Texts[] = {
    {"ORVANTE: keine Anzeige für das Fenster", "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt",
     "ORVANTE_BACKEND=headless führt Skripte ohne Anzeige aus."},
    {"ORVANTE: no display for the window", "neither DISPLAY nor WAYLAND_DISPLAY is set",
     "ORVANTE_BACKEND=headless runs scripts without a display."},
    {"ORVANTE : pas d'affichage pour la fenêtre", "ni DISPLAY ni WAYLAND_DISPLAY n'est défini",
     "ORVANTE_BACKEND=headless exécute des scripts sans affichage."},
};

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool ShowsPicture(std::string_view video_driver) {
  // SDL's own names, compared without case (it writes KMSDRM and RPI in capitals).
  static constexpr std::string_view Shown[] = {"x11", "wayland", "kmsdrm", "kmsdrm_legacy",
                                                "directfb", "rpi", "vivante"};
  for (std::string_view shown : Shown) {
    if (SameIgnoringCase(shown, video_driver)) return true;
  }
  // Unlisted names, the empty one included, count as showing nothing.
  return false;
}

bool WaylandReachable(const char* xdg_runtime_dir, const char* wayland_display) {
  // An absolute socket path does not need the runtime directory, so it is checked first.
  if (wayland_display != nullptr && wayland_display[0] == '/') return true;
  return xdg_runtime_dir != nullptr && xdg_runtime_dir[0] != '\0';
}

std::string NoDisplayMessage(int language, bool no_display_variables, std::string_view reason) {
  const NoDisplayTexts& t = Texts[language >= 0 && language <= 2 ? language : 0];
  std::string what;
  if (no_display_variables) what = t.no_variables;
  if (!reason.empty()) {
    // The separator is added only between two parts. Language 1 with no variables and reason "x"
    // gives "(neither DISPLAY nor WAYLAND_DISPLAY is set; SDL: x)"; with neither part, the
    // parentheses are dropped too.
    if (!what.empty()) what += "; ";
    what += "SDL: ";
    what += reason;
  }
  std::string message = t.no_display;
  if (!what.empty()) message += " (" + what + ")";
  message += ". ";
  message += t.headless_hint;
  return message;
}

void ReportNoDisplay(std::string_view reason) {
  bool no_variables = !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
  std::string message = NoDisplayMessage(MessageLanguage(std::getenv("ORVANTE_LANGUAGE")), no_variables, reason);
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace platform
