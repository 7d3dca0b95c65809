// The program's own options: words that start with two hyphens (--help, --version, --folder),
// answered before anything starts, so they work without a display. Every other word is the
// lesson's command line.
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
  bool OwnFolder = false;           // --folder: work in the teacher's own folder (own_folder.h)
};

// Looks at the words in order: --folder is noted and the reading goes on; of the other words
// with two leading hyphens the first decides: --help and --version answer with exit code 0, any
// other ends with one line and exit code 2. "--" itself
// ends the options: every word after it keeps its meaning as a lesson word. Texts are in
// language (0 German, 1 English, 2 French; any other value German).
TProgramOptions ReadProgramOptions(const std::vector<std::string>& words, std::int16_t language);

// The short usage, the version line and the unknown-option line of ReadProgramOptions. The usage
// names the README, the lessons and the own folder where the running program finds them; the
// second form takes those places as given.
std::string UsageText(std::int16_t language);
std::string UsageText(std::int16_t language, const std::string& docDir, const std::string& lessonDir,
                      const std::string& ownFolder);
std::string VersionText();
std::string UnknownOptionText(const std::string& word, std::int16_t language);

}  // namespace app
