// The hard copy: the screen as shown, without the pointer, as ORV0001.png, ORV0002.png, ...
#include "app/lesson_tools/hard_copy.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/lesson_texts.h"
#include "app/lesson_tools/lesson_tools.h"
#include "platform/png_writer.h"

namespace app {

namespace {

int gLastCopy = 0;   // the page cannot see its downloads: never the same name twice a session

}  // namespace

std::string NextFreeName(const char* extension, int after) {
  for (int n = after + 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ORV%04d.%s", n, extension);
    // Free only when surely absent: a name that cannot be looked at is passed over.
    struct stat st;
    if (stat(name, &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return name;
  }
  return {};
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
