// Loading a configuration chosen from the file list, and bringing the whole screen in line with
// changed settings (chain length, colours).
#pragma once

#include <string>

namespace app {

// Loads the file and brings step rule, boundaries, views, colours, menus and picture in line
// with it; then starts experiment mode or a nonstop run as the file asks. A file that cannot
// be loaded whole gets one message and starts nothing.
void LoadChosenConfiguration(const std::string& name);

// Sets up the views with the current settings, rebuilds every menu in the colours of the
// scheme now in force, redraws bar, mode title and chain. openTitle is the bar title whose
// command is running (its highlight is put back), 0 for none.
void RebuildScreen(int openTitle);

// The clamp position a loaded experiment starts from, as at program start.
void ResetClampForLoad();

}  // namespace app
