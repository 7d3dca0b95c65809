// The teacher's own folder for a start from the desktop menu.
#include "app/own_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// The warnings, in the message language: the own folder could not be had and the lessons open
// from their installed folder, or not even that; or not every lesson was copied.
std::string CannotMakeText(std::int16_t language, const std::string& folder, const std::string& lessons) {
  // Language 0 and values other than 1 and 2 give the German text. An empty lessons means that
  // folder could not be entered either, and selects the sentence about staying in the current
  // folder.
  switch (language) {
    case 1:
      return "orvante: the folder \"" + folder + "\" cannot be made or opened; " +
             (lessons.empty() ? "the program stays in the current folder.\n"
                              : "the lessons are opened from \"" + lessons + "\".\n");
    case 2:
      return "orvante : le dossier \"" + folder + "\" ne peut être ni créé ni ouvert ; " +
             (lessons.empty() ? "le programme reste dans le dossier actuel.\n"
                              : "les leçons sont ouvertes depuis \"" + lessons + "\".\n");
    default:
      return "orvante: Der Ordner \"" + folder + "\" kann nicht angelegt oder geöffnet werden; " +
             (lessons.empty() ? "das Programm bleibt im aktuellen Ordner.\n"
                              : "die Lektionen kommen aus \"" + lessons + "\".\n");
  }
}

std::string NotAllCopiedText(std::int16_t language, const std::string& folder, const std::string& lessons) {
  switch (language) {
    case 1: return "orvante: not every lesson of \"" + lessons + "\" could be copied to \"" + folder + "\".\n";
    case 2:
      return "orvante : toutes les leçons de \"" + lessons + "\" n'ont pas pu être copiées dans \"" + folder +
             "\".\n";
    default:
      return "orvante: Nicht alle Lektionen aus \"" + lessons + "\" konnten nach \"" + folder +
             "\" kopiert werden.\n";
  }
}

// The comparison is exact and looks at the last suffix only: "wave.cfg.part", a leftover of
// CopyWhole, has the extension ".part" and does not count as a lesson.
bool IsCfg(const fs::path& p) { return p.extension() == ".cfg"; }

// Copies one lesson under a temporary name first, so a full disk leaves no half file.
bool CopyWhole(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // The temporary file lies beside its target, so the rename stays within one folder and needs no
  // second copy.
  const fs::path part = to.string() + ".part";
  // A leftover ".part" of an earlier attempt is overwritten and does not block the copy.
  if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(part, ec);
    return false;
  }
  fs::rename(part, to, ec);
  if (ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

// False means either that the folder could not be made or that a lesson is missing; EnterOwnFolder
// tells the two apart by looking for the folder afterwards. A folder that already exists gives
// true with nothing copied.
bool MakeWithLessons(const fs::path& folder, const fs::path& lessons) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!fs::create_directories(folder, ec) || ec) return false;
  std::vector<fs::path> names;
  for (fs::directory_iterator it(lessons, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsCfg(it->path()) && it->is_regular_file(ec)) names.push_back(it->path().filename());
  }
  // A directory is read in no fixed order; sorting makes the copies follow the same sequence
  // everywhere.
  std::sort(names.begin(), names.end());
  bool whole = true;
  // CopyWhole stands left of && so that it runs for each name; the other way round, the first
  // failure would skip all later lessons.
  for (const fs::path& name : names) whole = CopyWhole(lessons / name, folder / name) && whole;
  return whole;
}

}  // namespace

std::string OwnFolderPath() {
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr) home = h;
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
  }
  if (home.empty()) return {};
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // The loop above leaves a lone "/", which is dropped here: "/home/class/" gives
  // "/home/class/ORVANTE" and "/" gives "/ORVANTE", not "//ORVANTE".
  return (home == "/" ? "" : home) + "/ORVANTE";
}

bool EnterOwnFolder(const std::string& folder, const std::string& lessonDir, std::int16_t language,
                    std::string& warning) {
  warning.clear();
  std::error_code ec;
  if (!folder.empty()) {
    const bool whole = MakeWithLessons(folder, lessonDir);
    // Entering the folder decides the result, not the copying: with some lessons missing the start
    // still succeeds, and only the warning says so.
    if (fs::is_directory(folder, ec) && chdir(folder.c_str()) == 0) {
      if (!whole) warning = NotAllCopiedText(language, folder, lessonDir);
      return true;
    }
  }
  const std::string shown = folder.empty() ? std::string("~/ORVANTE") : folder;
  // The change of folder happens inside this condition, so the text below is chosen by where the
  // program really ended up.
  const bool lessons = fs::is_directory(lessonDir, ec) && chdir(lessonDir.c_str()) == 0;
  warning = CannotMakeText(language, shown, lessons ? lessonDir : std::string());
  return false;
}

// Must run before EnterOwnFolder, since relative words are resolved against the working folder of
// the moment.
std::vector<std::string> AnchorConfigArguments(const std::vector<std::string>& args) {
  std::vector<std::string> anchored = args;
  for (std::string& arg : anchored) {
    if (arg.find(".cfg") == std::string::npos || arg.empty() || arg[0] == '/') continue;
    std::error_code ec;
    if (!fs::is_regular_file(arg, ec)) continue;
    const fs::path absolute = fs::absolute(arg, ec);
    // With "/home/class" as working folder, "old/../wave.cfg" becomes "/home/class/wave.cfg",
    // provided the file exists. If no absolute path can be had, the word stays unchanged.
    if (!ec) arg = absolute.lexically_normal().string();
  }
  return anchored;
}

}  // namespace app
