// The page's installed places and own folder: the page is not installed anywhere and its folder
// is the one kept in the browser, where it already works with the ready lessons (web/lessons_pre.js
// puts them there), so nothing is looked up, made or copied (and the C++ library's filesystem
// code stays out of the page).
#include <unistd.h>

#include "app/install_paths.h"
#include "app/own_folder.h"

namespace app {

namespace {

constexpr const char* PageFolder = "/orvante";            // web/orvante_pre.js's WORK_DIR
constexpr const char* PageLessons = "/orvante-lessons";   // where the page's lessons arrive

}  // namespace

TInstallPaths InstallPathsFor(const std::string&) { return {PageLessons, "."}; }

TInstallPaths InstallPaths() { return InstallPathsFor({}); }

std::string OwnFolderPath() { return PageFolder; }

bool EnterOwnFolder(const std::string& folder, const std::string&, std::int16_t, std::string& warning) {
  warning.clear();
  return chdir(folder.c_str()) == 0;
}

std::vector<std::string> AnchorConfigArguments(const std::vector<std::string>& args) { return args; }

}  // namespace app
