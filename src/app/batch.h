// orvante-batch: a saved lesson run forward without a window, its pictures written as PNG
// files or a film strip and its displacements as CSV, exactly as the program computes and
// draws them.
#pragma once

#include <string>
#include <vector>

namespace app {

struct TBatchArgs {
  std::string Config;       // the lesson, a name containing ".cfg"
  long Pictures = -1;       // pictures to run forward (required)
  int Steps = 0;            // time steps per picture; 0: the lesson's own
  std::string PngDir;       // every (or every k-th) picture as DIR/ORV0001.png, ...
  bool Clean = false;       // pictures ORV*.png of an earlier run removed from PngDir first
  std::string StripFile;    // the chosen pictures' simulation areas one below the other
  int Every = 1;            // k: pictures k, 2k, 3k, ... go into the PNG files and the strip
  std::string CsvFile;      // picture number, time step, one column per link; "-" standard output
  bool Info = false;        // the info strip in every picture
  std::string GifFile;      // the chosen pictures as an animated GIF
  int Fps = 10;             // its pictures per second
  std::string TableFile;    // the CSV's rows in W1 for spreadsheets
  std::string ModesFile;    // a_1 .. a_16 per picture for spreadsheets
  bool ModesPanel = false;  // the modes panel (F7) in every picture
  bool Compare = false;     // the loaded chain as the comparison picture (F8) in every picture
  std::string Adapter;      // vga | ega | herc (as ORVANTE_ADAPTER)
  std::string Language;     // de | en | fr (as ORVANTE_LANGUAGE)
  std::string Menus;        // de | en | fr (as ORVANTE_MENUS)
  std::string LinkBase;     // --link: print the lesson's link to the page at this address
  bool Help = false;
  bool Version = false;
};

// Exit codes.
constexpr int BatchOk = 0;
constexpr int BatchFailed = 1;       // the lesson file or an output could not be used
constexpr int BatchBadArguments = 2;
// Ended by SIGINT, SIGTERM or SIGHUP: 128 + the signal, every file whole or as it was.

// Reads the arguments (without the program name); false with a message when they are wrong.
bool ParseBatchArgs(const std::vector<std::string>& args, TBatchArgs& out, std::string& error);
// The usage text in the message language (0 German, 1 English, 2 French).
std::string BatchUsage(int language);
// Runs the whole program; returns its exit code. It never waits for a key: what the program
// would show in a message box goes to stderr.
int RunBatch(const std::vector<std::string>& args);

}  // namespace app
