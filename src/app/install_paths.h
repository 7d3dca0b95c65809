// Where the program finds its ready lessons and its documentation: beside the installed program
// (wherever `make install` or the package put it), or in the source tree for a build there.
#pragma once

#include <string>

namespace app {

struct TInstallPaths {
  std::string LessonDir;   // the ready lessons (*.cfg)
  std::string DocDir;      // README.md and the teacher's sheet lessons.md
};

// For the program at programPath: PREFIX/bin/orvante finds PREFIX/share/orvante/lessons and
// PREFIX/share/doc/orvante when that lessons folder is there (the layout of the installation,
// whatever its prefix); a program elsewhere (the build folder) the source tree's lessons/ and
// README; failing both, the places of the configured prefix.
TInstallPaths InstallPathsFor(const std::string& programPath);

// The same for the running program.
TInstallPaths InstallPaths();

}  // namespace app
