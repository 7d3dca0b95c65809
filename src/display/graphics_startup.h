// Graphics start-up: registers the linked drivers and fonts, enters the detected mode, records
// the screen size, and returns to text mode through the exit-handler chain.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/services.h"

namespace display {

extern std::int16_t GraphDriver;   // driver chosen by detection (7: Hercules)
extern std::int16_t GraphMode;     // its highest-resolution mode
extern std::uint16_t MaxX;         // largest x pixel coordinate of the screen
extern std::uint16_t MaxY;         // largest y pixel coordinate
extern platform::ExitProc SavedExitProc;   // the exit handler installed before ours

// Where the fatal start-up lines go: the text console (a procedure variable so tests can
// capture the lines).
using ConsoleLineProc = void (*)(std::string_view line);
extern ConsoleLineProc WriteConsoleLine;

void RegisterDrivers();   // EGA/VGA, then Hercules; a failure ends the program with code 1
void RegisterFonts();     // SansSerif, Small, Triplex; a failure ends the program with code 1
void StartGraphics();     // OpenGraphics(detect), then the chosen mode again
void OpenGraphics(int driver, int mode);
void GraphicsExitHandler();

// Program-image values (tests).
void InitGraphicsStartup();

}  // namespace display
