// Fuzzes the headless script parser: any text parses into commands that keep their limits, or
// into one error that names an existing line; never both, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/script.h"

namespace {

// Parses the input once and holds the result against a line count taken independently of the
// parser. The failure branch checks the error and returns; the success branch walks the commands
// in order, checking line numbers first and then the operands that each operation uses.
int LineCount(std::string_view text) {
  // Starts at 1, so an empty text has one line and "a\n" has two, the second one empty.
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::script::ParseResult r = platform::script::Parse(text);
  const int lines = LineCount(text);
  if (!r.ok) {
    if (!r.commands.empty()) __builtin_trap();
    if (r.errorLine < 1 || r.errorLine > lines) __builtin_trap();
    if (r.error.rfind("line " + std::to_string(r.errorLine) + ": ", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!r.error.empty() || r.errorLine != 0) __builtin_trap();
  int previous = 0;
  for (const platform::script::Command& c : r.commands) {
    // Line numbers may repeat but not fall, so one script line can yield several commands.
    if (c.line < previous || c.line < 1 || c.line > lines) __builtin_trap();
    previous = c.line;
    switch (c.op) {
      case platform::script::Op::Wait:
        if (c.a < 0 || c.a > 100000000) __builtin_trap();
        break;
      case platform::script::Op::Keys:
        if (c.keys.empty()) __builtin_trap();
        break;
      case platform::script::Op::Move:
        if (c.a < 0 || c.b < 0 || c.a > 32767 || c.b > 32767) __builtin_trap();
        break;
      case platform::script::Op::Press:
      case platform::script::Op::Release:
        if (c.a < 0 || c.a > 2) __builtin_trap();
        break;
      case platform::script::Op::Shot:
        if (c.text.empty()) __builtin_trap();
        break;
      case platform::script::Op::Quit:
        break;
    }
  }
  return 0;
}
