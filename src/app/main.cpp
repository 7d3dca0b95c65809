// ORVANTE: answers its own options (--help, --version), enters the teacher's own folder when
// asked (--folder, the desktop menu's start), then starts the platform (window or headless
// script) and the program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/install_paths.h"
#include "app/own_folder.h"
#include "app/program_options.h"
#include "app/startup.h"
#include "display/texts.h"
#include "platform/backend.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  // Before any window or script exists, so that these work without a display.
  const std::int16_t language = display::LanguageFromSetting(std::getenv("ORVANTE_LANGUAGE"));
  app::TProgramOptions options = app::ReadProgramOptions(words, language);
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
  // After the start, which has read a headless script named relative to where the program was
  // started.
  if (options.OwnFolder) {
    options.Args = app::AnchorConfigArguments(options.Args);
    std::string warning;
    app::EnterOwnFolder(app::OwnFolderPath(), app::InstallPaths().LessonDir, language, warning);
    std::fputs(warning.c_str(), stderr);
  }
  app::RunProgram(options.Args);
}
