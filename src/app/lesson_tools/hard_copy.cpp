// The hard copy: the screen as shown, without the pointer, as ORV0001.png, ORV0002.png, ...
#include "app/lesson_tools/hard_copy.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/lesson_texts.h"
#include "app/lesson_tools/lesson_tools.h"
#include "platform/png_writer.h"

namespace app {

namespace {

int gLastCopy = 0;   // the page cannot see its downloads: never the same name twice a session

// The number of a name ORVnnnn.EXT, or 0 for any other name.
int CopyNumber(const char* name, const char* extension) {
  const std::size_t ext = std::strlen(extension);
  if (std::strlen(name) != 8 + ext || std::strncmp(name, "ORV", 3) != 0 || name[7] != '.' ||
      std::strcmp(name + 8, extension) != 0) {
    return 0;
  }
  int n = 0;
  for (int i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// The highest number of such names in the working folder: every entry counts, a link to
// nothing too.
int HighestNumber(const char* extension) {
  int highest = 0;
  if (DIR* dir = opendir(".")) {
    while (const dirent* e = readdir(dir)) highest = std::max(highest, CopyNumber(e->d_name, extension));
    closedir(dir);
  }
  return highest;
}

}  // namespace

// Numbered after the highest there is, so the numbers follow time.
std::string NextFreeName(const char* extension, int after) {
  const int n = std::max(after, HighestNumber(extension)) + 1;
  if (n > 9999) return {};
  char name[32];
  std::snprintf(name, sizeof name, "ORV%04d.%s", n, extension);
  return name;
}

std::string NextHardCopyName() { return NextFreeName("png", gLastCopy); }

std::string HardCopyReason(const std::string& error) {
  // The platform says why in the system's words (its strerror), or in its own for the rest.
  struct Reason { int Errno; const char* Words; std::size_t Text; };
  static constexpr Reason Reasons[] = {
      {EACCES, nullptr, 0}, {EPERM, nullptr, 0},  {EROFS, nullptr, 1},
      {ENOSPC, nullptr, 2}, {EDQUOT, nullptr, 2}, {EISDIR, nullptr, 3},
      {0, "not a regular file", 3}, {0, "ORV9999.png", 4}, {0, "the browser refused the download", 5},
  };
  std::size_t text = 6;   // any other failure
  for (const Reason& r : Reasons) {
    if (error == (r.Words != nullptr ? r.Words : std::strerror(r.Errno))) {
      text = r.Text;
      break;
    }
  }
  return std::string(LessonTexts().HardCopyReasons[text]);
}

bool MakeHardCopy(std::string& name, std::string& error) {
  name = NextHardCopyName();
  if (name.empty()) {
    error = "ORV9999.png";
    return false;
  }
  // A new file only: should the name be taken meanwhile, nothing is replaced or written through.
  if (!platform::SaveHardCopy(name, &error)) return false;
  gLastCopy = std::stoi(name.substr(3, 4));
  return true;
}

bool HardCopyKey(KeyPlace) {
  std::string name;
  std::string error;
  const TLessonTexts& t = LessonTexts();
  // The confirmation of an earlier copy is not part of the next one.
  ClearToolNotice();
  if (MakeHardCopy(name, error)) {
    ShowToolNotice(std::string(t.HardCopySaved) + name, 2000);
  } else {
    ShowToolNotice(std::string(t.HardCopyFailed) + HardCopyReason(error), 3000);
  }
  return true;
}

}  // namespace app
