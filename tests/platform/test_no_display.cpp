// Which video drivers count as a display, the no-display message in each language, and which
// renderer the window gets.
#include <gtest/gtest.h>

#include <string>

#include "platform/no_display.h"
#include "platform/renderer_choice.h"
#include "platform/text.h"

namespace platform {
namespace {

// A name must match in full, apart from case: "x1" and "waylan" are too short and "x11x" too long,
// while both spellings of kmsdrm count.
TEST(NoDisplay, OnlyDriversSomeoneCanSeeCount) {
  struct Case { const char* driver; bool shown; };
  const Case cases[] = {
      {"x11", true},      {"wayland", true},  {"KMSDRM", true},    {"kmsdrm", true},
      {"RPI", true},      {"offscreen", false}, {"dummy", false},  {"evdev", false},
      {"", false},        {"x1", false},      {"x11x", false},     {"waylan", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsPicture(c.driver), c.shown) << c.driver;
}

TEST(NoDisplay, WaylandIsTriedOnlyWhereLibwaylandCanLook) {
  // A null pointer is an unset variable. A relative socket name means something only inside a
  // runtime folder, so "wayland-0" without one is not reachable.
  struct Case { const char* runtime_dir; const char* display; bool reachable; };
  const Case cases[] = {
      {"/run/user/1000", nullptr, true},   // the default socket name in the runtime folder
      {"/run/user/1000", "wayland-1", true},
      {nullptr, "/tmp/wayland-9", true},   // an absolute socket needs no runtime folder
      {nullptr, "wayland-0", false},
      {"", nullptr, false},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    // Null is printed as (unset), so that a failure message tells an unset variable from an empty
    // one.
    EXPECT_EQ(WaylandReachable(c.runtime_dir, c.display), c.reachable)
        << (c.runtime_dir ? c.runtime_dir : "(unset)") << " " << (c.display ? c.display : "(unset)");
  }
}

TEST(NoDisplay, TheMessageSaysWhatIsMissingAndHowToRunWithoutADisplay) {
  // The bracket in the message is built from up to two parts: the unset variables, if no_variables
  // is true, and SDL's reason, if there is one. A semicolon joins them when both are there, and
  // with neither the whole bracket goes.
  struct Case { int language; bool no_variables; const char* reason; const char* want; };
  const Case cases[] = {
      {0, true, "x11 not available",
       "ORVANTE: keine Anzeige für das Fenster (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt; "
       "SDL: x11 not available). ORVANTE_BACKEND=headless führt Skripte ohne Anzeige aus."},
      {1, true, "",
       "ORVANTE: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set). "
       "ORVANTE_BACKEND=headless runs scripts without a display."},
      {1, false, "Could not create window",
       "ORVANTE: no display for the window (SDL: Could not create window). "
       "ORVANTE_BACKEND=headless runs scripts without a display."},
      {2, false, "",
       "ORVANTE : pas d'affichage pour la fenêtre. ORVANTE_BACKEND=headless exécute des scripts "
       "sans affichage."},
      {3, true, "",
       "ORVANTE: keine Anzeige für das Fenster (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt). "
       "ORVANTE_BACKEND=headless führt Skripte ohne Anzeige aus."},
  };
  // The texts are compared in full, so punctuation counts, including the space before the French
  // colon. Language 3 has no text of its own and gets the German one.
  for (const Case& c : cases) {
    EXPECT_EQ(NoDisplayMessage(c.language, c.no_variables, c.reason), c.want) << c.language;
  }
}

TEST(LanguageSetting, CaseAndLocaleFormsNameTheLanguageAndAnythingElseIsUnknown) {
  // Codes are 0 for German, 1 for English, 2 for French and -1 for unknown. Two letters in either
  // case name the language, and they must be followed by the end or by a separator such as '_',
  // '-' or '.': "en-GB" is 1, but "english" and "enx_US" are -1.
  struct Case { const char* setting; int code; };
  const Case cases[] = {
      {nullptr, 0},       {"", 0},          {"de", 0},          {"en", 1},       {"fr", 2},
      {"EN", 1},          {"Fr", 2},        {"DE", 0},          {"en_US", 1},    {"en_US.UTF-8", 1},
      {"de_DE", 0},       {"de_DE@euro", 0}, {"fr_CA.utf8", 2}, {"en-GB", 1},    {"fr.UTF-8", 2},
      {"english", -1},    {"e", -1},        {"it", -1},         {"it_IT", -1},   {"C", -1},
      {"POSIX", -1},      {"_en", -1},      {" en", -1},        {"enx_US", -1},  {"C.UTF-8", -1},
  };
  for (const Case& c : cases) {
    const char* shown = c.setting ? c.setting : "(unset)";
    EXPECT_EQ(LanguageCode(c.setting), c.code) << shown;
    // The messages given before the program's texts exist: German for an unknown setting.
    EXPECT_EQ(MessageLanguage(c.setting), c.code < 0 ? 0 : c.code) << shown;
  }
}

TEST(RendererChoice, SoftwareWhereOpenGlWouldRunOnTheProcessor) {
  // The probe holds the values of LIBGL_ALWAYS_SOFTWARE and GALLIUM_DRIVER, then whether there is
  // a render node, whether the display is X, and whether X offers DRI3. Lacking DRI3 counts only
  // under X: the Wayland row has both last flags false and still gets the GPU.
  struct Case { const char* what; GlProbe probe; bool software; };
  // Any one reason is enough for software: a missing render node decides even on a DRI3 server,
  // and a variable asking for software decides even with a working GPU. LIBGL_ALWAYS_SOFTWARE=0
  // forces nothing and leaves the decision to the other fields.
  const Case cases[] = {
      {"GPU node, X with DRI3", {nullptr, nullptr, true, true, true}, false},
      {"GPU node, Wayland", {nullptr, nullptr, true, false, false}, false},
      {"GPU node, Xvfb (no direct rendering)", {nullptr, nullptr, true, true, false}, true},
      {"no render node", {nullptr, nullptr, false, false, false}, true},
      {"no render node, even on a DRI3 server", {nullptr, nullptr, false, true, true}, true},
      {"LIBGL_ALWAYS_SOFTWARE=1", {"1", nullptr, true, true, true}, true},
      {"LIBGL_ALWAYS_SOFTWARE=true", {"TRUE", nullptr, true, false, false}, true},
      {"LIBGL_ALWAYS_SOFTWARE=0", {"0", nullptr, true, true, true}, false},
      {"LIBGL_ALWAYS_SOFTWARE empty", {"", nullptr, true, true, true}, false},
      {"GALLIUM_DRIVER=llvmpipe", {nullptr, "llvmpipe", true, true, true}, true},
      {"GALLIUM_DRIVER=softpipe", {nullptr, "softpipe", true, false, false}, true},
      {"GALLIUM_DRIVER=radeonsi", {nullptr, "radeonsi", true, true, true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GlWouldBeSoftware(c.probe), c.software) << c.what;
}

TEST(RendererChoice, MesaYesReadsYesOnly) {
  // Case is ignored but the whole word must match, so "yess" is no. It is not a test for nonzero
  // numbers either, as "2" is also no.
  for (const char* yes : {"1", "true", "True", "y", "YES"}) EXPECT_TRUE(MesaYes(yes)) << yes;
  for (const char* no : {"0", "false", "no", "", "2", "yess"}) EXPECT_FALSE(MesaYes(no)) << no;
  // An unset variable arrives as null and must read as no, not be dereferenced.
  EXPECT_FALSE(MesaYes(nullptr));
}

}  // namespace
}  // namespace platform
