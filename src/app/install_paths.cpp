// The installed places, found from the running program's own path.
#include "app/install_paths.h"

#include <filesystem>
#include <system_error>

// The build passes the relative way from the program's folder to the data and documentation
// folders of the installation, the places of the configured prefix, and the source tree.
#ifndef ORVANTE_BIN_TO_LESSONS
#define ORVANTE_BIN_TO_LESSONS "../share/orvante/lessons"
#endif
#ifndef ORVANTE_BIN_TO_DOC
#define ORVANTE_BIN_TO_DOC "../share/doc/orvante"
#endif
#ifndef ORVANTE_DOC_DIR
#define ORVANTE_DOC_DIR "/usr/local/share/doc/orvante"
#endif
#ifndef ORVANTE_LESSON_DIR
#define ORVANTE_LESSON_DIR "/usr/local/share/orvante/lessons"
#endif
#ifndef ORVANTE_SOURCE_DIR
#define ORVANTE_SOURCE_DIR ""
#endif

namespace app {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string Clean(const fs::path& p) {
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

TInstallPaths InstallPathsFor(const std::string& programPath) {
  if (!programPath.empty()) {
    std::error_code ec;
    fs::path program = fs::weakly_canonical(fs::absolute(programPath, ec), ec);
    if (ec) program = programPath;
    const fs::path folder = program.parent_path();
    const fs::path lessons = folder / ORVANTE_BIN_TO_LESSONS;
    if (IsFolder(lessons)) return {Clean(lessons), Clean(folder / ORVANTE_BIN_TO_DOC)};
  }
  const fs::path source = ORVANTE_SOURCE_DIR;
  if (!source.empty() && IsFolder(source / "lessons")) return {Clean(source / "lessons"), Clean(source)};
  return {ORVANTE_LESSON_DIR, ORVANTE_DOC_DIR};
}

TInstallPaths InstallPaths() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return InstallPathsFor(ec ? std::string() : self.string());
}

}  // namespace app
