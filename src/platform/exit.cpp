// The orderly end of the program through the exit-handler chain, and the chain itself.
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/services.h"

namespace platform {

namespace {
ExitProc gExitProc = nullptr;
}  // namespace

ExitProc GetExitProc() { return gExitProc; }
void SetExitProc(ExitProc proc) { gExitProc = proc; }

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
