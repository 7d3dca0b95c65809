// ORVANTE: starts the platform (window or headless script), then the program.
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/backend.h"
#include "platform/services.h"

int main(int argc, char** argv) {
#ifdef ORVANTE_HAVE_SDL
  platform::RegisterBackend("sdl", &platform::MakeSdlBackend);
#endif
  if (!platform::StartPlatform()) return 1;
  app::RunProgram(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
}
