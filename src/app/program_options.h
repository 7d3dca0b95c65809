// The program's own options: words that start with two hyphens (--help, --version), answered
// before anything starts, so they work without a display. Every other word is the lesson's
// command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct TProgramOptions {
  bool Run = true;                  // false: print Output and Error, end with ExitCode
  int ExitCode = 0;
  std::string Output;               // for stdout
  std::string Error;                // for stderr
  std::vector<std::string> Args;    // the lesson's command line (a "--" taken out)
};

// Looks at the words in order; the first one with two leading hyphens decides: --help and
// --version answer with exit code 0, any other ends with one line and exit code 2. "--" itself
// ends the options: every word after it keeps its meaning as a lesson word. Texts are in
// language (0 German, 1 English, 2 French; any other value German).
TProgramOptions ReadProgramOptions(const std::vector<std::string>& words, std::int16_t language);

// The short usage, the version line and the unknown-option line of ReadProgramOptions.
std::string UsageText(std::int16_t language);
std::string VersionText();
std::string UnknownOptionText(const std::string& word, std::int16_t language);

}  // namespace app
