// Loading a configuration chosen from the file list, and bringing the whole screen in line with
// changed settings (chain length, colours).
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Where a configuration is opened from. Each place brings the program in line with the file in
// its own way, as it always has:
enum class OpenPlace : std::uint8_t {
  // Datei -> "Konfiguration laden": step rule, boundary procedures, views, colours, menus and
  // picture in line with the file at once, the file's running ends (phases, pulses, the levels
  // they drive) kept as saved; then experiment mode or a nonstop run as the file asks.
  Menu,
  // A name on the command line, read where the arguments are taken; the start sequence then
  // restarts the ends, installs the mode and the formula as it builds the screen, and the
  // program acts on the start flags once the screen is there.
  CommandLine,
  // orvante-batch: as the command line, but the start flags never act (they are cleared).
  Batch,
};

// Opens a configuration file: one read, its faults reported once (a message box), and the
// program brought in line with it as the place does. False when the file could not be used
// (missing, or not a configuration); a file cut short is loaded as far as it goes, but only a
// whole one brings its formula and its start flags.
bool OpenConfiguration(const std::string& name, OpenPlace place);

// Sets up the views with the current settings, rebuilds every menu in the colours of the
// scheme now in force, redraws bar, mode title and chain. openTitle is the bar title whose
// command is running (its highlight is put back), 0 for none.
void RebuildScreen(int openTitle);

// The clamp position a loaded experiment starts from, as at program start.
void ResetClampForLoad();

}  // namespace app
