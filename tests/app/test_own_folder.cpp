// The teacher's own folder (--folder): made once with the ready lessons, entered as it is later,
// the installed lessons when it cannot be had.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/own_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks how the program picks its working folder, using a throwaway tree of real files and the
// process's real working directory. EnterOwnFolder is given a folder and a lessons source, and the
// tests then look at three results: where the process stands, which files were copied and what the
// warning says. Working directory and HOME belong to the whole process, so the tests set them
// before a call and put them back afterwards.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
  // empty string, so a missing lesson fails the text comparison.
  return {std::istreambuf_iterator<char>(in), {}};
}

class OwnFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs every test as a process of its own, several at once: a folder for each.
    was_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("orvante_own_folder_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "lessons");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a test copies them. The .txt file is there to show that only configurations
    // are taken along.
    std::ofstream(root_ / "lessons/01fest.cfg") << "fixed end";
    std::ofstream(root_ / "lessons/02offen.cfg") << "open end";
    std::ofstream(root_ / "lessons/notes.txt") << "not a lesson";
    lessons_ = (root_ / "lessons").string();
  }
  void TearDown() override {
    // The process has to leave the tree before it is deleted; otherwise it would stand in a folder
    // that no longer exists, and the next current_path() would fail.
    fs::current_path(was_);
    fs::remove_all(root_);
  }
  fs::path was_;
  fs::path root_;
  std::string lessons_;
};

TEST_F(OwnFolder, TheFirstStartMakesItWithTheLessonsAndWorksThere) {
  // None of the three levels below root_ exists yet, so the parents have to be made too.
  const fs::path folder = root_ / "home/anna/ORVANTE";
  std::string warning;
  ASSERT_TRUE(app::EnterOwnFolder(folder.string(), lessons_, 0, warning));
  EXPECT_EQ(warning, "");
  // equivalent compares the folders themselves, not their spelling, so a temporary path that leads
  // through a symbolic link still matches.
  EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
  EXPECT_EQ(Read(folder / "01fest.cfg"), "fixed end");
  EXPECT_EQ(Read(folder / "02offen.cfg"), "open end");
  EXPECT_FALSE(fs::exists(folder / "notes.txt"));
  // Exactly two entries: nothing besides the lessons is left in the new folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(OwnFolder, LaterStartsLeaveWhatTheTeacherChanged) {
  const fs::path folder = root_ / "ORVANTE";
  // The folder's existence alone decides that nothing is copied, even though one of the two
  // lessons is missing from it.
  fs::create_directories(folder);
  std::ofstream(folder / "01fest.cfg") << "the teacher's version";
  std::string warning;
  ASSERT_TRUE(app::EnterOwnFolder(folder.string(), lessons_, 1, warning));
  EXPECT_EQ(warning, "");
  EXPECT_EQ(Read(folder / "01fest.cfg"), "the teacher's version");
  EXPECT_FALSE(fs::exists(folder / "02offen.cfg")) << "a lesson deleted there stays away";
}

TEST_F(OwnFolder, WithoutItTheLessonsOpenFromTheirInstalledFolder) {
  // A file where the folder should be: no folder can be made there, not even by root.
  std::ofstream(root_ / "blocked") << "a file";
  const std::string folder = (root_ / "blocked/ORVANTE").string();
  struct Case {
    std::int16_t language;
    const char* said;
  };
  for (const Case& c : {Case{0, "kann nicht angelegt oder geöffnet werden; die Lektionen kommen aus"},
                        Case{1, "cannot be made or opened; the lessons are opened from"},
                        Case{2, "ne peut être ni créé ni ouvert ; les leçons sont ouvertes depuis"}}) {
    SCOPED_TRACE(c.language);
    // The call before this one left the process in the lessons folder, so each round starts from
    // root_ again to prove the move anew.
    fs::current_path(root_);
    std::string warning;
    EXPECT_FALSE(app::EnterOwnFolder(folder, lessons_, c.language, warning));
    // A false result still changes the working directory, here to the installed lessons.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), lessons_));
    EXPECT_NE(warning.find(c.said), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"" + folder + "\""), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"" + lessons_ + "\""), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), warning.size() - 1) << "one line";
  }
  // No lessons either: the program stays where it was started.
  fs::current_path(root_);
  std::string warning;
  EXPECT_FALSE(app::EnterOwnFolder(folder, (root_ / "none").string(), 0, warning));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_));
  EXPECT_NE(warning.find("bleibt im aktuellen Ordner"), std::string::npos) << warning;
}

TEST_F(OwnFolder, LivesInTheHomeFolder) {
  const char* home = std::getenv("HOME");
  // The value is copied because setenv may invalidate the pointer from getenv; afterwards home
  // only tells whether HOME was set.
  const std::string saved = home != nullptr ? home : "";
  struct Case {
    const char* home;
    const char* folder;
  };
  // A slash at the end of HOME must not be doubled, and the root folder gives "/ORVANTE".
  for (const Case& c : {Case{"/home/anna", "/home/anna/ORVANTE"}, Case{"/home/anna/", "/home/anna/ORVANTE"},
                        Case{"/", "/ORVANTE"}}) {
    setenv("HOME", c.home, 1);
    EXPECT_EQ(app::OwnFolderPath(), c.folder) << c.home;
  }
  // No HOME: the home of the password database, wherever that is.
  setenv("HOME", "", 1);
  const std::string fallback = app::OwnFolderPath();
  EXPECT_TRUE(fallback.empty() || fallback.ends_with("/ORVANTE")) << fallback;
  if (home != nullptr) setenv("HOME", saved.c_str(), 1);
}

TEST_F(OwnFolder, ConfigurationsNamedWhereTheProgramStartedStillOpen) {
  fs::current_path(root_);
  // Only the first argument names a file that exists below root_, so it alone becomes absolute and
  // survives the later change of folder. "02offen.cfg" is not found directly in root_ and stays
  // relative, to be looked up in the folder entered afterwards.
  const std::vector<std::string> args = {"lessons/01fest.cfg", "/0", "Wellen", "02offen.cfg", "/abs/x.cfg"};
  const std::vector<std::string> anchored = app::AnchorConfigArguments(args);
  const std::vector<std::string> expected = {(root_ / "lessons/01fest.cfg").string(), "/0", "Wellen",
                                             "02offen.cfg", "/abs/x.cfg"};
  EXPECT_EQ(anchored, expected);
}

}  // namespace
