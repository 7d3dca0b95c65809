// The backend table: every way a start can go leaves a valid backend current, frees only what
// the registry made, and a failing window start ends the program with the no-display message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/no_display.h"
#include "platform/services.h"

namespace platform {
namespace {

int gMade = 0;
int gDestroyed = 0;

// Stands in for the window: starts or fails as told, counts its lives.
class StandInBackend final : public Backend {
 public:
  explicit StandInBackend(bool starts) : starts_(starts) { ++gMade; }
  ~StandInBackend() override { ++gDestroyed; }
  bool Start() override {
    // The text passed here turns up after "SDL:" in the no-display message, which is how the tests
    // know the backend's own reason gets through.
    if (!starts_) ReportNoDisplay("stand-in: no X server");   // what the window says then
    return starts_;
  }
  void Poll() override {}
  void Delay(int) override {}
  void EndOfPicture() override {}
  void PresentIfDue() override {}
  std::uint64_t NowMs() override { return 4242; }
  void Tone(int) override {}
  void WarpPointer(int, int) override {}
  void Close() override {}

 private:
  bool starts_;
};

std::unique_ptr<Backend> MakeFailing() { return std::make_unique<StandInBackend>(false); }
std::unique_ptr<Backend> MakeWorking() { return std::make_unique<StandInBackend>(true); }
std::unique_ptr<Backend> MakeNothing() { return nullptr; }

// Casting the address gives null for another backend type, where casting the reference would
// throw.
bool StandInIsCurrent() { return dynamic_cast<StandInBackend*>(&CurrentBackend()) != nullptr; }

TEST(BackendRegistry, EveryStartLeavesAValidBackendCurrent) {
  // The expected text depends on the language and on both display variables being unset. The
  // script variable goes too, because the last case starts the headless backend, which reads it.
  unsetenv("ORVANTE_SCRIPT");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("ORVANTE_LANGUAGE", "en", 1);
  struct Case {
    const char* what;
    const char* name;
    BackendFactory sdl_row;
    bool started;
    const char* message;   // part of what stderr says
    int made, destroyed;   // stand-ins made and destroyed by this start
    bool stand_in_current;
  };
  const Case cases[] = {
      {"unknown name", "teletype", &MakeWorking, false, "unknown ORVANTE_BACKEND 'teletype' (sdl or headless)", 0, 0, false},
      {"no factory", "sdl", nullptr, false, "this build has no sdl backend", 0, 0, false},
      {"factory makes nothing", "sdl", &MakeNothing, false, "the sdl backend is not available", 0, 0, false},
      {"start fails", "sdl", &MakeFailing, false, "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL: stand-in: no X server). ORVANTE_BACKEND=headless runs scripts without a display.", 1, 1, false},
      {"success", "sdl", &MakeWorking, true, "", 1, 0, true},
      {"a second success replaces the first", "headless", &MakeWorking, true, "", 0, 1, false},
  };
  for (const Case& c : cases) {
    // A null factory is accepted for a known name and empties its row; an unknown name is refused
    // even with a working factory, as the check after the loop shows.
    ASSERT_TRUE(RegisterBackend("sdl", c.sdl_row));
    // The counters run on from case to case, so only the difference across this start counts.
    int made = gMade, destroyed = gDestroyed;
    testing::internal::CaptureStderr();
    bool started = StartBackend(c.name);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, c.started) << c.what;
    // An empty message stands for silence and needs its own check, since searching for an empty
    // string succeeds in any text.
    if (*c.message != '\0') {
      EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    } else {
      EXPECT_EQ(err, "") << c.what;
    }
    EXPECT_EQ(gMade - made, c.made) << c.what;
    EXPECT_EQ(gDestroyed - destroyed, c.destroyed) << c.what;
    EXPECT_EQ(StandInIsCurrent(), c.stand_in_current) << c.what;
    // Whatever is current answers: the stand-in, the headless backend or the quiet default.
    CurrentBackend().Delay(1);
    CurrentBackend().PresentIfDue();
    if (c.stand_in_current) {
      EXPECT_EQ(CurrentBackend().NowMs(), 4242u) << c.what;
    }
  }
  EXPECT_FALSE(RegisterBackend("teletype", &MakeWorking));
  RegisterBackend("sdl", nullptr);
  SetBackend(nullptr);
  unsetenv("ORVANTE_LANGUAGE");
}

TEST(BackendRegistry, AnUnknownOrMissingBackendIsNamedInTheMessageLanguage) {
  struct Case { const char* language; const char* name; BackendFactory sdl_row; const char* message; };
  // The teletype cases keep a working sdl factory registered, so an unknown name must fail rather
  // than fall back to that row.
  const Case cases[] = {
      {"de", "teletype", &MakeWorking, "orvante: ORVANTE_BACKEND 'teletype' gibt es nicht (sdl oder headless)\n"},
      {"fr", "teletype", &MakeWorking, "orvante : ORVANTE_BACKEND 'teletype' inconnu (sdl ou headless)\n"},
      {"de", "sdl", nullptr, "orvante: diese Fassung hat kein sdl-Backend; ORVANTE_BACKEND=headless geht\n"},
      {"fr", "sdl", &MakeNothing, "orvante : le backend sdl n'est pas disponible\n"},
  };
  for (const Case& c : cases) {
    setenv("ORVANTE_LANGUAGE", c.language, 1);
    ASSERT_TRUE(RegisterBackend("sdl", c.sdl_row));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartBackend(c.name));
    // Compares the whole output, prefix and newline included, so an extra line would fail too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.language << " " << c.name;
  }
  RegisterBackend("sdl", nullptr);
  SetBackend(nullptr);
  unsetenv("ORVANTE_LANGUAGE");
}

TEST(BackendRegistryDeathTest, AFailingWindowStartEndsWithTheMessageInTheMessageLanguage) {
  struct Case { const char* language; const char* message; };
  // These are regular expressions matched against the child's stderr, hence the escaped brackets
  // and full stops; .* skips the middle part that the German case spells out.
  const Case cases[] = {
      {"de", "keine Anzeige für das Fenster \\(weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt; SDL: stand-in: no X server\\)\\. ORVANTE_BACKEND=headless führt Skripte ohne Anzeige aus\\."},
      {"en", "no display for the window .*ORVANTE_BACKEND=headless runs scripts without a display\\."},
      {"fr", "pas d'affichage pour la fenêtre .*ORVANTE_BACKEND=headless exécute des scripts sans affichage\\."},
      {"xx", "keine Anzeige für das Fenster"},   // an unknown language: the first one
  };
  for (const Case& c : cases) {
    // Each case gets its own child process, so its environment and table changes vanish with it.
    // ORVANTE_BACKEND is unset there, so StartPlatform has to reach the sdl row by default, and
    // exit code 9 keeps an unexpected success apart from the expected 1.
    EXPECT_EXIT(
        {
          setenv("ORVANTE_LANGUAGE", c.language, 1);
          unsetenv("ORVANTE_BACKEND");
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          RegisterBackend("sdl", &MakeFailing);
          // As the program's main does.
          if (!StartPlatform()) std::exit(1);
          std::exit(9);
        },
        ::testing::ExitedWithCode(1), c.message)
        << c.language;
  }
}

}  // namespace
}  // namespace platform
