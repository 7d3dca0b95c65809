// The one small interface a backend implements: frames out, input in, time, tones.
// backend_sdl.cpp is the real window, backend_headless.cpp runs scripts, backend_web.cpp is the page.
// Nothing above this interface assumes SDL or a desktop.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/services.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the window or the script; false (with a message on stderr) when that fails.
  virtual bool Start() = 0;
  // One input poll: collects pending events into the input state (input.h). Never spins a core:
  // polls that come faster than about one a millisecond wait for events in between.
  virtual void Poll() = 0;
  // Lets ms milliseconds pass while keeping the window alive and input collected.
  virtual void Delay(int ms) = 0;
  // Presents the finished picture and waits for the next display slot (about 1/60 s).
  virtual void EndOfPicture() = 0;
  // Presents the frame if it changed and a display refresh has passed since the last present.
  virtual void PresentIfDue() = 0;
  virtual std::uint64_t NowMs() = 0;
  virtual void Tone(int hz) = 0;            // 0 silences the speaker
  virtual void WarpPointer(int x, int y) = 0;   // the program moved the pointer (screen pixels)
  virtual void Close() = 0;
  // What the program writes as text, for a screen reader; and whether it reads a line of text
  // (prompt: what it asks for). Only the page has a reader and a text field.
  virtual void Say(Said, std::string_view) {}
  virtual void WantText(bool, std::string_view) {}
};

// The current backend; before StartPlatform (and in tests that install none) a quiet stand-in
// that keeps time with the steady clock and shows nothing.
Backend& CurrentBackend();
// Points at a backend the caller keeps alive (the tests' in-process headless backend); nullptr
// returns to the stand-in. Never frees anything.
void SetBackend(Backend* backend);

// The backend registry: one table row per backend name, with the factory that makes it.
// Ownership: a factory hands the new backend over as a unique_ptr and the registry owns it from
// then on. A backend whose Start fails is destroyed at once; the started one stays alive until
// the program ends. Nothing else deletes a backend.
using BackendFactory = std::unique_ptr<Backend> (*)();
std::unique_ptr<Backend> MakeHeadlessBackend();
// Defined only in backend_sdl.cpp, which is linked only into the orvante program, so
// orv_platform links without SDL. The program's main fills the table's "sdl" row with it (which
// also pulls backend_sdl.o out of its static library); the web build has no SDL, and
// backend_web.cpp fills that row with the page before main runs.
std::unique_ptr<Backend> MakeSdlBackend();
// Fills (or with nullptr empties) the factory of a row; false for a name the table lacks.
bool RegisterBackend(std::string_view name, BackendFactory factory);
// Makes the backend of that name, starts it and makes it current. Unknown name, an empty row or
// a failing Start: a message on stderr, the stand-in stays current, false.
bool StartBackend(std::string_view name);

}  // namespace platform
