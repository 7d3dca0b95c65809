// Start of the platform (backend choice, settings) and the orderly end through the exit chain.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {

BackendFactory SdlFactory();   // backend.cpp

namespace {
ExitProc gExitProc = nullptr;
Backend* gStarted = nullptr;
}  // namespace

ExitProc GetExitProc() { return gExitProc; }
void SetExitProc(ExitProc proc) { gExitProc = proc; }

bool StartPlatform() {
  // Output to a printer pipe or a console whose reader went away reports an error instead.
  IgnoreBrokenPipes();
  LoadMemorySettings();
  LoadMouseSettings();
  const char* name = std::getenv("ORVANTE_BACKEND");
  std::string which = (name != nullptr && *name != '\0') ? name : "sdl";
  Backend* backend = nullptr;
  if (which == "headless") {
    backend = MakeHeadlessBackend();
  } else if (which == "sdl") {
    BackendFactory factory = SdlFactory();
    if (factory == nullptr) {
      std::fprintf(stderr, "orvante: this build has no window backend; use ORVANTE_BACKEND=headless\n");
      return false;
    }
    backend = factory();
  } else {
    std::fprintf(stderr, "orvante: unknown ORVANTE_BACKEND '%s' (sdl or headless)\n", which.c_str());
    return false;
  }
  if (backend == nullptr) {
    std::fprintf(stderr, "orvante: the %s backend is not available\n", which.c_str());
    return false;
  }
  SetBackend(backend);
  if (!backend->Start()) {
    SetBackend(nullptr);
    delete backend;
    return false;
  }
  gStarted = backend;
  return true;
}

void ExitProgram(int code) {
  // Each handler puts back the one it replaced, so this loop walks the whole chain; a handler
  // that does not chain on ends the walk.
  while (ExitProc proc = gExitProc) {
    gExitProc = nullptr;
    proc();
  }
  std::fflush(stdout);
  CurrentBackend().Close();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace platform
