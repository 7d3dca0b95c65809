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

// The current backend; before StartPlatform (and in tests that install none) a quiet stand-in
// that keeps time with the steady clock and shows nothing.
Backend& CurrentBackend();
void SetBackend(Backend* backend);   // nullptr returns to the stand-in; the caller owns backend
Backend* MakeHeadlessBackend();
// Defined only in backend_sdl.cpp, which is linked only into the orvante program. StartPlatform
// reaches it through the factory registered below, so orv_platform links without SDL. The
// program's main registers it (which also pulls backend_sdl.o out of its static library):
//   #ifdef ORVANTE_HAVE_SDL
//   platform::RegisterSdlFactory(&platform::MakeSdlBackend);
//   #endif
Backend* MakeSdlBackend();
using BackendFactory = Backend* (*)();
void RegisterSdlFactory(BackendFactory factory);

}  // namespace platform
