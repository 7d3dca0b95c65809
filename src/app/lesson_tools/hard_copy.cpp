// The hard copy: the screen as shown, without the pointer, as ORV0001.png, ORV0002.png, ...
#include "app/lesson_tools/hard_copy.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !ec) return name;
  }
  return {};
}

std::string NextHardCopyName() { return NextFreeName("png", gLastCopy); }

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
    ShowToolNotice(std::string(t.HardCopyFailed) + error, 3000);
  }
  return true;
}

}  // namespace app
