// Program start: module initialisation, the start sequence with the command line and the
// caption screen, and the orderly end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/config_load.h"

namespace app {

constexpr int MaxCaptionWords = 8;
// Caption words 1..8 from the command line ([0] unused) and the next free index.
extern std::array<std::string, MaxCaptionWords + 1> CaptionWords;
extern int NextCaptionWord;
// True once a configuration named on the command line was loaded; the second once one brought
// its whole record, formula included.
extern bool CommandLineLoaded;
extern bool CommandLineFormula;

// Allocates the four chain buffers (a procedure variable so tests can make it fail).
using AllocateBuffersFn = bool (*)();
extern AllocateBuffersFn AllocateBuffers;

// Every module back to its initial state, in the order the program needs.
void InitModules();

// Runs the whole program with the command-line arguments (without the program name); never
// returns.
[[noreturn]] void RunProgram(const std::vector<std::string>& args);
// The start sequence up to the finished screen (chain and menu bar drawn), before the start
// flags are acted on; shared with the batch program, which opens its file as OpenPlace::Batch.
void StartScreen(const std::vector<std::string>& args, OpenPlace place = OpenPlace::CommandLine);

// Steps 1 and 2 of the command line: empties the caption words and applies each argument in
// turn (a configuration is opened from `place` when its argument is reached).
void ApplyArguments(const std::vector<std::string>& args, OpenPlace place = OpenPlace::CommandLine);
// The whole command-line processing: the arguments, the title screen if still wanted, the
// caption screen, views, boundaries and the pointer.
void ProcessCommandLine(const std::vector<std::string>& args, OpenPlace place = OpenPlace::CommandLine);

// Caption line k (1..4): word 2k-1, a blank, word 2k.
std::string CaptionLine(int k);
// Left edge of a caption line of the given length in characters: centred on 640 pixels at 12
// pixels a character; a line too long to be centred starts at the left edge.
int CaptionLineX(int length);
constexpr std::array<int, 4> CaptionLineY = {100, 180, 260, 320};
// The caption screen; waits for a key (left in the buffer) or a button.
void CaptionScreen();

// The chain buffers could not be had: back to text mode, say so, exit code 1.
[[noreturn]] void NoBufferStop();
// The menu's end: text mode again, exit code 0.
[[noreturn]] void EndProgram();

// Program-image values of this module (tests).
void InitStartup();

}  // namespace app
