// Start of the platform: the services' settings from the environment, then the backend that
// ORVANTE_BACKEND names (the window by default).
#include <cstdlib>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {

bool StartPlatform() {
  // Output to a printer pipe or a console whose reader went away reports an error instead.
  IgnoreBrokenPipes();
  LoadMemorySettings();
  LoadMouseSettings();
  const char* name = std::getenv("ORVANTE_BACKEND");
  return StartBackend((name != nullptr && *name != '\0') ? name : "sdl");
}

}  // namespace platform
