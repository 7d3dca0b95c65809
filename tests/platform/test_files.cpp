// Files with DOS I/O results, the safe replace-on-commit write, and the wildcard directory search.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orvante-files-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    FailWritesAfterForTests(-1);
    fs::current_path(old_);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  static void Put(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path dir_, old_;
};

std::vector<std::string> Search(const std::string& pattern, int attr, int* firstResult = nullptr) {
  std::vector<std::string> names;
  SearchRec rec;
  int rc = FindFirst(pattern, attr, rec);
  if (firstResult != nullptr) *firstResult = rc;
  while (rc == 0) {
    names.push_back(rec.name);
    rc = FindNext(rec);
  }
  EXPECT_EQ(rc, DosErrorNoMoreFiles);
  return names;
}

}  // namespace

TEST(Wildcard, DosPatternsOverTheWholeNameInEitherCase) {
  struct { const char* pattern; const char* name; bool match; } table[] = {
      {"*.cfg", "demo.cfg", true},      {"*.cfg", "DEMO.CFG", true},
      {"*.CFG", "demo.cfg", true},      {"*.cfg", "demo.cfg.bak", false},
      {"*.cfg", "democfg", false},      {"*.cfg", ".cfg", true},
      {"*.cfg", "a.long.name.cfg", true}, {"*.cfg", "verylongfilename.cfg", true},
      {"?.dat", "a.dat", true},         {"?.dat", "ab.dat", false},
      {"w?lle.*", "WELLE.CFG", true},   {"w?lle.*", "welle", true},
      {"*.*", "README", true},          {"*.*", "x.y", true},
      {"*", "anything.at.all", true},   {"d*o.c?g", "demo.cfg", true},
      {"d*o.c?g", "demo.cg", false},    {"??", "ä1", true},
      {"", "", true},                   {"", "a", false},
      {"a*b*c", "axxbyyc", true},       {"a*b*c", "axxbyy", false},
  };
  for (const auto& t : table) {
    EXPECT_EQ(WildcardMatch(t.pattern, t.name), t.match) << t.pattern << " / " << t.name;
  }
}

TEST_F(FilesTest, SearchKeepsTheFolderOrderAndEndsWithError18) {
  for (const char* n : {"b.cfg", "A.CFG", "zeta.cfg", "note.txt", "c.cfg", "a_rather_long_name.cfg"}) Put(n, "x");
  fs::create_directory("dir.cfg");
  std::vector<std::string> expected;
  for (const auto& n : Entries()) {
    if (n != "note.txt" && n != "dir.cfg") expected.push_back(n);
  }
  EXPECT_EQ(Search("*.cfg", 0), expected);
  EXPECT_EQ(Search("*.CFG", 0x27), expected);
  // Folders only when the mask asks for them.
  expected.clear();
  for (const auto& n : Entries()) {
    if (n != "note.txt") expected.push_back(n);
  }
  EXPECT_EQ(Search("*.cfg", 0x3F), expected);
}

TEST_F(FilesTest, SearchReportsSizeAndNothingFound) {
  Put("w.dat", "12345");
  SearchRec rec;
  ASSERT_EQ(FindFirst("W.DAT", 0, rec), 0);
  EXPECT_EQ(rec.name, "w.dat");
  EXPECT_EQ(rec.size, 5u);
  EXPECT_EQ(FindNext(rec), DosErrorNoMoreFiles);
  EXPECT_EQ(FindNext(rec), DosErrorNoMoreFiles);
  int first = -1;
  EXPECT_TRUE(Search("*.cfg", 0x3F, &first).empty());
  EXPECT_EQ(first, DosErrorNoMoreFiles);
}

TEST_F(FilesTest, SearchInAMissingFolderIsPathNotFound) {
  SearchRec rec;
  EXPECT_EQ(FindFirst("nowhere/*.cfg", 0x3F, rec), DosErrorPathNotFound);
  fs::create_directory("sub");
  Put("sub/x.cfg", "1");
  EXPECT_EQ(Search("sub/*.cfg", 0), (std::vector<std::string>{"x.cfg"}));
}

TEST_F(FilesTest, WriteAndReadBackWithIoResults) {
  int io = -1;
  File* f = FileCreate("data.bin", io);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(io, 0);
  EXPECT_EQ(FileWrite(f, "abcdef", 6), 0);
  EXPECT_EQ(FileClose(f), 0);
  f = FileOpenRead("data.bin", io);
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  EXPECT_EQ(FileRead(f, buf, 4), 0);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(FileRead(f, buf, 4), IoReadError);   // only two bytes were left
  EXPECT_EQ(FileClose(f), 0);
}

TEST_F(FilesTest, OpenErrorsMapToDosCodes) {
  int io = -1;
  EXPECT_EQ(FileOpenRead("missing.cfg", io), nullptr);
  EXPECT_EQ(io, IoFileNotFound);
  EXPECT_EQ(FileOpenRead("nofolder/missing.cfg", io), nullptr);
  EXPECT_EQ(io, IoPathNotFound);
  EXPECT_EQ(FileCreate("nofolder/new.cfg", io), nullptr);
  EXPECT_EQ(io, IoPathNotFound);
  fs::create_directory("adir");
  EXPECT_EQ(FileOpenRead("adir", io), nullptr);
  EXPECT_EQ(io, IoAccessDenied);
  EXPECT_EQ(FileCreate("adir", io), nullptr);
  EXPECT_EQ(io, IoAccessDenied);
  EXPECT_EQ(FileCreateAtomic("nofolder/x.cfg", io), nullptr);
  EXPECT_EQ(io, IoPathNotFound);
  EXPECT_EQ(FileWrite(nullptr, "x", 1), IoFileNotOpen);
}

TEST_F(FilesTest, AtomicWriteReplacesTheTargetOnlyOnCommit) {
  Put("demo.cfg", "old contents");
  int io = -1;
  File* f = FileCreateAtomic("demo.cfg", io);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(FileWrite(f, "new", 3), 0);
  EXPECT_EQ(Get("demo.cfg"), "old contents");   // nothing visible before the commit
  EXPECT_EQ(FileCommit(f), 0);
  EXPECT_EQ(Get("demo.cfg"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"demo.cfg"}));   // no temporary file left

  f = FileCreateAtomic("demo.cfg", io);
  ASSERT_NE(f, nullptr);
  FileWrite(f, "abandoned", 9);
  FileAbort(f);
  EXPECT_EQ(Get("demo.cfg"), "new");
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(FilesTest, AFailingWriteLeavesTheOldFileAndNoTemporary) {
  Put("demo.cfg", "old contents");
  int io = -1;
  File* f = FileCreateAtomic("demo.cfg", io);
  ASSERT_NE(f, nullptr);
  FailWritesAfterForTests(100);   // a disk that fills up in the middle
  std::string block(64, 'x');
  EXPECT_EQ(FileWrite(f, block.data(), block.size()), 0);
  EXPECT_EQ(FileWrite(f, block.data(), block.size()), IoWriteError);
  FileWrite(f, block.data(), block.size());   // later writes go on failing
  EXPECT_EQ(FileCommit(f), IoWriteError);
  EXPECT_EQ(Get("demo.cfg"), "old contents");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"demo.cfg"}));
}

TEST_F(FilesTest, AnUnwritableFolderLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  Put("demo.cfg", "old contents");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  int io = -1;
  EXPECT_EQ(FileCreateAtomic("demo.cfg", io), nullptr);
  EXPECT_EQ(io, IoAccessDenied);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(Get("demo.cfg"), "old contents");
}

// Files that are not regular: opened for reading or replaced, each is refused at once (a FIFO
// without a writer or reader would otherwise block the open) and left as it was.
TEST_F(FilesTest, SpecialFilesAreRefusedAtOnceAndLeftAsTheyAre) {
  ASSERT_EQ(mkfifo("pipe.cfg", 0600), 0);
  fs::create_directory("folder.cfg");
  fs::create_symlink("/dev/zero", "device.cfg");
  for (const char* name : {"pipe.cfg", "folder.cfg", "device.cfg", "/dev/null"}) {
    int io = -1;
    EXPECT_EQ(FileOpenRead(name, io), nullptr) << name;
    EXPECT_EQ(io, IoAccessDenied) << name;
    io = -1;
    EXPECT_EQ(FileCreateAtomic(name, io), nullptr) << name;
    EXPECT_EQ(io, IoAccessDenied) << name;
    io = -1;
    EXPECT_EQ(FileCreate(name, io), nullptr) << name;
    EXPECT_EQ(io, IoAccessDenied) << name;
  }
  struct stat st;
  EXPECT_TRUE(lstat("pipe.cfg", &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(lstat("folder.cfg", &st) == 0 && S_ISDIR(st.st_mode));
  EXPECT_TRUE(lstat("device.cfg", &st) == 0 && S_ISLNK(st.st_mode));
  // The load list shows the folder (its attribute mask takes folders), never the FIFO or device.
  EXPECT_EQ(Search("*.cfg", 0x3F), (std::vector<std::string>{"folder.cfg"}));
}

// A save killed after it created its temporary file leaves it behind; the next save of the
// same name removes it, a save in progress keeps its own, and the load list never shows one.
TEST_F(FilesTest, TheNextSaveRemovesTheTemporaryFilesOfAnInterruptedOne) {
  Put("demo.cfg", "old contents");
  Put("demo.cfg.tmpAb12Cd", "half");
  Put("demo.cfg.tmpZZZZZZ", "half");
  Put("other.cfg.tmpAb12Cd", "another name's");
  Put("demo.cfg.tmpshort", "not ours");
  Put("demo.cfg.tmp-b12Cd", "not ours");
  EXPECT_EQ(Search("*.cfg", 0x3F), (std::vector<std::string>{"demo.cfg"}));
  int io = -1;
  File* inProgress = FileCreateAtomic("demo.cfg", io);   // holds its temporary file
  ASSERT_NE(inProgress, nullptr);
  File* f = FileCreateAtomic("demo.cfg", io);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(FileWrite(f, "new", 3), 0);
  EXPECT_EQ(FileCommit(f), 0);
  std::vector<std::string> left = Entries();
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept;   // the save in progress keeps its own file
  std::copy_if(left.begin(), left.end(), std::back_inserter(kept), [](const std::string& n) {
    return n.size() == 18 && n.rfind("demo.cfg.tmp", 0) == 0 && n != "demo.cfg.tmp-b12Cd" &&
           n != "demo.cfg.tmpAb12Cd" && n != "demo.cfg.tmpZZZZZZ";
  });
  EXPECT_EQ(kept.size(), 1u);
  for (const char* gone : {"demo.cfg.tmpAb12Cd", "demo.cfg.tmpZZZZZZ"})
    EXPECT_FALSE(std::binary_search(left.begin(), left.end(), gone)) << gone;
  for (const char* stays : {"demo.cfg", "demo.cfg.tmp-b12Cd", "demo.cfg.tmpshort", "other.cfg.tmpAb12Cd"})
    EXPECT_TRUE(std::binary_search(left.begin(), left.end(), stays)) << stays;
  EXPECT_EQ(left.size(), 5u);
  EXPECT_EQ(FileWrite(inProgress, "later", 5), 0);
  EXPECT_EQ(FileCommit(inProgress), 0);
  EXPECT_EQ(Get("demo.cfg"), "later");
}

namespace {

int WriteWhole(File* f, const std::string& text) {
  if (f == nullptr) return -1;
  if (FileWrite(f, text.data(), text.size()) != 0) {
    FileAbort(f);
    return -1;
  }
  return FileCommit(f);
}

}  // namespace

// A save onto a link replaces the file the link names, beside it; the link stays a link. A link
// to nothing is refused: the file it would make lies anywhere.
TEST_F(FilesTest, ASaveOntoALinkWritesTheFileItNamesAndKeepsTheLink) {
  fs::create_directory("lessons");
  Put("lessons/real.cfg", "old contents");
  fs::create_symlink("lessons/real.cfg", "demo.cfg");
  int io = -1;
  EXPECT_EQ(WriteWhole(FileCreateAtomic("demo.cfg", io), "new"), 0);
  EXPECT_TRUE(fs::is_symlink("demo.cfg"));
  EXPECT_EQ(Get("lessons/real.cfg"), "new");
  fs::create_symlink("nowhere/gone.cfg", "dangling.cfg");
  EXPECT_EQ(FileCreateAtomic("dangling.cfg", io), nullptr);
  EXPECT_EQ(io, IoAccessDenied);
  EXPECT_TRUE(fs::is_symlink("dangling.cfg"));
  EXPECT_FALSE(fs::exists("nowhere"));
}

// A file the user may not write is not replaced, though the folder would allow the rename.
TEST_F(FilesTest, AWriteProtectedFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root (the end-to-end test runs as a user)";
  Put("demo.cfg", "old contents");
  fs::permissions("demo.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int io = -1;
  EXPECT_EQ(FileCreateAtomic("demo.cfg", io), nullptr);
  EXPECT_EQ(io, IoAccessDenied);
  EXPECT_EQ(Get("demo.cfg"), "old contents");
}

// A new file never replaces anything: not a file, a folder or a link (a dangling one neither),
// whether the name was taken before the write began or while it went on.
TEST_F(FilesTest, ANewFileNeverReplacesAnything) {
  Put("taken.png", "old");
  fs::create_directory("folder.png");
  fs::create_symlink("/nonexistent-orvante/x.png", "dangling.png");
  for (const char* name : {"taken.png", "folder.png", "dangling.png"}) {
    int io = -1;
    EXPECT_EQ(FileCreateAtomicNew(name, io), nullptr) << name;
    EXPECT_EQ(io, IoFileExists) << name;
  }
  int io = -1;
  File* f = FileCreateAtomicNew("late.png", io);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(FileWrite(f, "new", 3), 0);
  fs::create_symlink("/nonexistent-orvante/y.png", "late.png");
  EXPECT_EQ(FileCommit(f), IoFileExists);
  EXPECT_TRUE(fs::is_symlink("late.png"));
  EXPECT_EQ(Get("taken.png"), "old");
  EXPECT_EQ(Entries().size(), 4u) << "no temporary file is left";
  EXPECT_EQ(WriteWhole(FileCreateAtomicNew("fresh.png", io), "new"), 0);
  EXPECT_EQ(Get("fresh.png"), "new");
}
