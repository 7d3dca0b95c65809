// Start of the platform (backend choice, settings) and the orderly end through the exit chain.
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {

namespace {
ExitProc gExitProc = nullptr;
}  // namespace

ExitProc GetExitProc() { return gExitProc; }
void SetExitProc(ExitProc proc) { gExitProc = proc; }

bool StartPlatform() {
  // Output to a printer pipe or a console whose reader went away reports an error instead.
  IgnoreBrokenPipes();
  LoadMemorySettings();
  LoadMouseSettings();
  const char* name = std::getenv("ORVANTE_BACKEND");
  return StartBackend((name != nullptr && *name != '\0') ? name : "sdl");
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
