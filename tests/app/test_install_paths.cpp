// Where the program finds its lessons and README: from its own place, whatever the prefix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/install_paths.h"

namespace {

namespace fs = std::filesystem;

class InstallPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs every test as a process of its own, several at once: a folder for each.
    root_ = fs::temp_directory_path() / ("orvante_install_paths_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "opt/orvante/bin");
    std::ofstream(root_ / "opt/orvante/bin/orvante") << "program";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(InstallPaths, AnInstalledProgramFindsThemUnderItsOwnPrefix) {
  fs::create_directories(root_ / "opt/orvante/share/orvante/lessons");
  const app::TInstallPaths p = app::InstallPathsFor((root_ / "opt/orvante/bin/orvante").string());
  EXPECT_EQ(p.LessonDir, (root_ / "opt/orvante/share/orvante/lessons").string());
  EXPECT_EQ(p.DocDir, (root_ / "opt/orvante/share/doc/orvante").string());
  // Started through a link in another folder (a PATH entry, say): still the installation's.
  fs::create_directories(root_ / "usr/local/bin");
  fs::create_symlink(root_ / "opt/orvante/bin/orvante", root_ / "usr/local/bin/orvante");
  const app::TInstallPaths linked = app::InstallPathsFor((root_ / "usr/local/bin/orvante").string());
  EXPECT_EQ(linked.LessonDir, p.LessonDir);
  EXPECT_EQ(linked.DocDir, p.DocDir);
}

TEST_F(InstallPaths, AProgramOutsideAnInstallationFindsTheSourceTree) {
  const fs::path source = fs::path(ORVANTE_TEST_DATA).parent_path();
  for (const std::string& program : {(root_ / "opt/orvante/bin/orvante").string(), std::string()}) {
    SCOPED_TRACE(program);
    const app::TInstallPaths p = app::InstallPathsFor(program);
    EXPECT_TRUE(fs::equivalent(p.LessonDir, source / "lessons"));
    EXPECT_TRUE(fs::exists(fs::path(p.LessonDir) / "01fest.cfg"));
    EXPECT_TRUE(fs::exists(fs::path(p.DocDir) / "README.md"));
  }
}

}  // namespace
