// The one small interface a backend implements: frames out, input in, time, tones.
// backend_sdl.cpp is the real window, backend_headless.cpp runs scripts, a web backend may follow.
// Nothing above this interface assumes SDL or a desktop.
#pragma once

#include <cstdint>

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
};

Backend& CurrentBackend();
void SetBackend(Backend* backend);
Backend* MakeHeadlessBackend();
Backend* MakeSdlBackend();   // nullptr when built without SDL

}  // namespace platform
