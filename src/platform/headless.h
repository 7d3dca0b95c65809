// In-process control of the headless backend, for tests: load a script, catch the end.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::headless {

// Makes the headless backend current with the given script text (the script language of the
// README), virtual time 0, empty input. Graphics is started separately (InitGraph).
void Install(std::string_view scriptText);
// Appends script lines to the running script.
void AppendScript(std::string_view scriptText);
// What happens when the script says quit or runs out while the program still asks for input.
// The default ends the process with the code; tests install a handler that throws.
using QuitHandler = void (*)(int code);
void SetQuitHandler(QuitHandler handler);
// Every tone so far as (hz, ms), in order; a tone's length is the virtual time until the next
// Sound or NoSound.
std::vector<std::pair<int, int>> Tones();
// Writes the current screen (with the pointer if shown) as PNG into a regular file in a folder
// that exists; false on error, with the reason in error.
bool Screenshot(const std::string& path, std::string* error = nullptr);

}  // namespace platform::headless
