// Pieces shared between the service files that callers outside the platform do not use.
#pragma once

namespace platform {

// Read the settings of the services from the environment; StartPlatform calls them once.
void LoadMemorySettings();   // ORVANTE_FREE_MEMORY
void LoadMouseSettings();    // ORVANTE_MOUSE

// The mouse driver's state back to its power-on values (input.cpp's reset calls it).
void ResetMouseDriver();
}  // namespace platform
