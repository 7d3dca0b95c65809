// The main loop: keys, the menu bar when the pointer enters it, and the dispatch of every menu
// command.
#pragma once

#include <cstdint>
#include <string>

namespace app {

extern std::int16_t StatusShown;    // the continue prompt is on the status line
extern std::uint8_t RedrawNeeded;   // a command redraws the chain at its end
extern std::int16_t KeyStepX;       // pointer step of the arrow keys, pixels
extern std::int16_t KeyStepY;
extern std::string ConfigFileName;  // pattern for the file list, then the chosen name

// Never returns; the program ends through the menu.
[[noreturn]] void MainLoop();
// One pass of the loop.
void MainLoopCycle();
// One key (a key is waiting).
void HandleKey();
// Carries out the menu-bar title t (1..8) with its pull-down.
void DispatchTitle(int t);

// The commands, one per title.
void FileCommand();
void PictureCommand();
void MaterialCommand();
void StartValuesCommand();
void BoundariesCommand();
void ExperimentCommand();
void RunServiceCommand();

// Material marks: the tick of the coupling level (2, 3, 4) or 0 when Coupling matches none.
int CouplingMark(float coupling);
// The tick of the material deviation (7, 8, 9) or 0.
int DeviationMark(int deviation);

// Program-image values (tests).
void InitMainLoop();

}  // namespace app
