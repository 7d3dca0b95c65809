// Writes the ready lessons as configuration files, or checks that a folder holds exactly them.
//
//   make_lessons DIR                   writes DIR/NAME.cfg for every lesson
//   make_lessons --check DIR           exit 1 unless DIR's .cfg files are the lessons, byte for byte
//   make_lessons --list                the lesson names, one a line
//   make_lessons --picture-script NAME the headless input that makes the lesson's picture
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "io/config_file.h"
#include "lessons/lesson_book.h"

namespace {

// The program's own save dialog accepts at most 8 characters from 0-9 and A-z.
bool SaveableName(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'z'))) return false;
  return true;
}

int Usage() {
  std::fputs("usage: make_lessons DIR | --check DIR | --list | --picture-script NAME\n", stderr);
  return 2;
}

int Write(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const lessons::Lesson& l : lessons::Book()) {
    lessons::PrepareLesson(l);
    const std::string file = (dir / (std::string(l.Name) + ".cfg")).string();
    if (io::WriteConfigFile(file) != 0) {
      std::fprintf(stderr, "make_lessons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}

int Check(const std::filesystem::path& dir) {
  int faults = 0;
  std::set<std::string> expected;
  for (const lessons::Lesson& l : lessons::Book()) {
    const std::string file = std::string(l.Name) + ".cfg";
    expected.insert(file);
    lessons::PrepareLesson(l);
    std::ifstream in(dir / file, std::ios::binary);
    const std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() && have.empty()) {
      std::fprintf(stderr, "make_lessons: %s is missing\n", file.c_str());
      ++faults;
    } else if (have != lessons::LessonBytes()) {
      std::fprintf(stderr, "make_lessons: %s is not what the generator writes\n", file.c_str());
      ++faults;
    }
  }
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".cfg" && !expected.contains(name)) {
      std::fprintf(stderr, "make_lessons: %s is no lesson of the generator\n", name.c_str());
      ++faults;
    }
  }
  if (faults != 0) std::fprintf(stderr, "make_lessons: rewrite the folder with `make lessons`\n");
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (const lessons::Lesson& l : lessons::Book()) {
    if (!SaveableName(l.Name)) {
      std::fprintf(stderr, "make_lessons: \"%s\" is no name the program could save\n", l.Name);
      return 1;
    }
  }
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--list") {
    for (const lessons::Lesson& l : lessons::Book()) std::printf("%s\n", l.Name);
    return 0;
  }
  if (argc == 3 && first == "--picture-script") {
    const lessons::Lesson* l = lessons::FindLesson(argv[2]);
    if (l == nullptr) {
      std::fprintf(stderr, "make_lessons: no lesson %s\n", argv[2]);
      return 1;
    }
    std::fputs(l->PictureScript, stdout);
    return 0;
  }
  if (argc == 3 && first == "--check") return Check(argv[2]);
  if (argc == 2 && !first.starts_with("-")) return Write(first);
  return Usage();
}
