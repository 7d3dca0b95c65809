// Moving pictures of the screen as shown (the tools included, the pointer and the tools' status
// notices not): Shift+F12 starts a film as the next free ORV0001.gif, ORV0002.gif, ... in the
// working folder, every change of the shown frame becomes a frame (at most 50 a second, each
// shown as long as it stood on the screen), Shift+F12 again writes the file.
#include "app/lesson_tools/film_recording.h"

#include <cstring>
#include <vector>

#include "app/lesson_tools/hard_copy.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/view_texts.h"
#include "platform/gif_writer.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/services.h"

namespace app {

namespace {

constexpr std::uint64_t MinFrameMs = 20;   // GIF counts in hundredths; browsers play 2 and more

platform::GifFilm gFilm;
std::string gName;
int gLastFilm = 0;                 // the page cannot see its downloads: never the same name twice
std::vector<std::uint8_t> gPending;   // the newest frame, written when the next one comes
std::uint64_t gPendingAt = 0;         // when it was first shown, ms
std::uint64_t gLastVersion = 0;
bool gCapturing = false;
bool gExitHandler = false;
platform::ExitProc gSavedExit = nullptr;

std::vector<std::uint8_t> CaptureShown() {
  gCapturing = true;
  const std::uint8_t* f = platform::ShownFrame();
  gCapturing = false;
  return {f, f + static_cast<std::size_t>(platform::FrameWidth()) * static_cast<std::size_t>(platform::FrameHeight())};
}

// Hundredths of a second between two times in ms, counted on the hundredths' grid so that the
// delays of a film add up to its length.
int DelayCs(std::uint64_t from, std::uint64_t to) {
  const std::uint64_t cs = to / 10 - from / 10;
  return cs < 2 ? 2 : cs > 65535 ? 65535 : static_cast<int>(cs);
}

// A film still running when the program ends is written first.
void FilmAtExit() {
  platform::SetExitProc(gSavedExit);
  if (gFilm.IsOpen()) {
    std::string name, error;
    int frames = 0;
    StopFilm(name, frames, error);
  }
}

}  // namespace

bool FilmRecording() { return gFilm.IsOpen(); }
bool FilmCapturing() { return gCapturing; }

std::string NextFilmName() { return NextFreeName("gif", gLastFilm); }

bool StartFilm(std::string& name, std::string& error) {
  name = NextFilmName();
  if (name.empty()) {
    error = "ORV9999.gif";
    return false;
  }
  if (!gFilm.Begin(name, platform::FrameWidth(), platform::FrameHeight(), &error)) return false;
  gName = name;
  gLastFilm = std::stoi(name.substr(3, 4));
  gPending = CaptureShown();
  gPendingAt = platform::Milliseconds();
  gLastVersion = platform::ShownVersion();
  if (!gExitHandler) {
    gSavedExit = platform::GetExitProc();
    platform::SetExitProc(FilmAtExit);
    gExitHandler = true;
  }
  return true;
}

void FilmFrameShown() {
  if (!gFilm.IsOpen()) return;
  const std::uint64_t version = platform::ShownVersion();
  if (version == gLastVersion) return;
  const std::uint64_t now = platform::Milliseconds();
  if (now - gPendingAt < MinFrameMs) return;   // taken at the next chance, the version stays new
  gLastVersion = version;
  std::vector<std::uint8_t> frame = CaptureShown();
  if (frame == gPending) return;   // only what the film leaves out changed
  std::string error;
  if (!gFilm.Add(gPending.data(), DelayCs(gPendingAt, now), &error)) {
    ShowToolNotice(std::string(ViewToolTexts().FilmFailed) + error, 3000);
    gPending.clear();
    return;
  }
  gPending = std::move(frame);
  gPendingAt = now;
}

bool StopFilm(std::string& name, int& frames, std::string& error) {
  name = gName;
  frames = 0;
  if (!gFilm.IsOpen()) {
    error = "no film";
    return false;
  }
  // The last frame, as long as it stood until now.
  FilmFrameShown();
  const std::uint64_t now = platform::Milliseconds();
  bool ok = gFilm.IsOpen() && gFilm.Add(gPending.data(), DelayCs(gPendingAt, now), &error);
  frames = gFilm.Frames();
  ok = ok && gFilm.Finish(&error);
  if (!ok) gFilm.Abandon();
  gPending.clear();
  return ok;
}

bool FilmKey(KeyPlace) {
  const TViewToolTexts& t = ViewToolTexts();
  std::string name;
  std::string error;
  ClearToolNotice();
  if (!gFilm.IsOpen()) {
    if (StartFilm(name, error)) {
      ShowToolNotice(std::string(t.FilmStarted) + name + std::string(t.FilmStopKey), 2000);
    } else {
      ShowToolNotice(std::string(t.FilmFailed) + error, 3000);
    }
    return true;
  }
  int frames = 0;
  if (StopFilm(name, frames, error)) {
    ShowToolNotice(std::string(t.FilmSaved) + name + " (" + std::to_string(frames) + " " + std::string(t.Frames) + ")",
                   3000);
  } else {
    ShowToolNotice(std::string(t.FilmFailed) + error, 3000);
  }
  return true;
}

void ResetFilm() {
  gFilm.Abandon();
  gPending.clear();
  gName.clear();
}

}  // namespace app
