// The headless backend's script language, parsed into a list of timed input commands.
//   wait MS | type TEXT | key NAME | move X Y | press BUTTON | release BUTTON | click X Y
//   shot FILE | quit
// A line whose first non-blank character is '#' is a comment, and so is the rest of a line from
// a '#' that follows a blank (except after "type", whose text runs to the end of the line).
// Blank lines are ignored. "click X Y" becomes move, press left, wait 50, release left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

enum class Op { Wait, Keys, Move, Press, Release, Shot, Quit };

struct Command {
  Op op;
  int line;                        // 1-based line of the script
  int a = 0, b = 0;                // Wait: ms; Move: x, y; Press/Release: button bit
  std::vector<std::uint8_t> keys;  // Keys: bytes for the type-ahead buffer (0, scan for extended)
  std::string text;                // Shot: file name
};

struct ParseResult {
  bool ok = true;
  int errorLine = 0;
  std::string error;               // "line N: ..." when not ok
  std::vector<Command> commands;
};

ParseResult Parse(std::string_view text);

// The scan code of a key name of "key NAME" (esc, return, f1 ...); false when unknown.
// Plain keys (esc, return, backspace, tab) come back as a byte with extended = false.
bool KeyByName(std::string_view name, std::uint8_t& code, bool& extended);

}  // namespace platform::script
