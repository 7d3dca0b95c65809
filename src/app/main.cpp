// ORVANTE: answers its own options (--help, --version), then starts the platform (window or
// headless script) and the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program_options.h"
#include "app/startup.h"
#include "display/texts.h"
#include "platform/backend.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  // Before any window or script exists, so that these work without a display.
  const app::TProgramOptions options =
      app::ReadProgramOptions(words, display::LanguageFromSetting(std::getenv("ORVANTE_LANGUAGE")));
  if (!options.Run) {
    std::fputs(options.Output.c_str(), stdout);
    std::fputs(options.Error.c_str(), stderr);
    // An answer that did not arrive (a full device, a closed pipe) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return options.ExitCode != 0 ? options.ExitCode : 1;
    return options.ExitCode;
  }
#ifdef ORVANTE_HAVE_SDL
  platform::RegisterBackend("sdl", &platform::MakeSdlBackend);
#endif
  if (!platform::StartPlatform()) return 1;
  app::RunProgram(options.Args);
}
