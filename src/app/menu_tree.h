// The menu tree: the menu bar and the eleven pull-downs with every entry text, help line and
// position, built from the title positions of the bar and the colours of the colour scheme.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/menu.h"
#include "sim/boundaries.h"

namespace app {

extern ui::TMenuBar MenuBar;
extern ui::TPullDown FileMenu;
extern ui::TPullDown LoadList;
extern ui::TPullDown EndMenu;
extern ui::TPullDown PictureMenu;
extern ui::TPullDown MaterialMenu;
extern ui::TPullDown StartMenu;
extern ui::TPullDown SideMenu;
extern ui::TPullDown BoundaryMenu;
extern ui::TPullDown RunMenu;
extern ui::TPullDown StepsMenu;
extern ui::TPullDown OutputMenu;

// Shown in the caption box above StepsMenu.
extern std::string StepsCaption;

// The step counts StepsMenu offers, in the order of its entries.
inline constexpr std::array<std::int16_t, 10> StepChoices = {1, 2, 5, 10, 15, 20, 30, 50, 75, 100};
// Entry number (1..10) of a step count in StepsMenu, 0 when the menu does not offer it.
int StepsMenuEntry(int steps);

// Entry numbers of the menus, as their Selected and Marks hold them (the gaps are separator
// and blank rows, which can be chosen too and choose nothing).
enum MenuTitle : int {            // MenuBar
  TitleFile = 1, TitlePicture, TitleMaterial, TitleStartValues, TitleBoundaries, TitleExperiment,
  TitleRunService, TitleBlank
};
enum FileChoice : int {           // FileMenu
  FileNew = 1, FileResetStart, FileSeparator1, FileLoad, FileSave, FileSaveExperiment,
  FileSaveNonstop, FileSeparator2, FileEnd
};
enum EndChoice : int { EndBack = 1, EndQuit };                        // EndMenu
enum PictureChoice : int {        // PictureMenu
  PictureLength128 = 1, PictureLength80, PictureLength64, PictureSeparator1, PictureCircles,
  PictureLine, PictureSeparator2, PictureZoom, PictureInvert, PictureMonochrome
};
enum MaterialChoice : int {       // MaterialMenu
  MaterialBlank1 = 1, MaterialCouplingSmall, MaterialCouplingMedium, MaterialCouplingLarge,
  MaterialBlank2, MaterialSeparator, MaterialDeviationI, MaterialDeviationII, MaterialDeviationNone
};
enum StartChoice : int { StartBell = 1, StartPulseLeft, StartPulseRight };   // StartMenu
enum SideChoice : int { SideLeft = 1, SideRight, SideSeparator, SideBoth };  // SideMenu
// BoundaryMenu: the entry number is the boundary kind itself (sim::LeftBoundary); these two
// draw their fixed level, so the chain is drawn again.
enum BoundaryChoice : int {
  BoundaryFixedW1 = sim::boundary::FixedW1, BoundaryFixedTwiceW1 = sim::boundary::FixedTwiceW1
};
enum RunChoice : int {            // RunMenu
  RunOnePicture = 1, RunNonstop, RunSteps, RunSeparator1, RunWaves, RunHeatFlow, RunUserFormula,
  RunEnterFormula, RunSeparator2, RunPrintValues
};
enum OutputChoice : int { OutputFile = 1, OutputPrinter };            // OutputMenu

// Builds all twelve records afresh (selections and marks reset) in the current colours, then
// ticks the current step count in StepsMenu. Draws nothing.
void BuildMenuTree();

}  // namespace app
