// The printer device: a named file or device, the spooler started without a shell, not ready.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services.h"

namespace fs = std::filesystem;

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orvante-printer-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (const char* p = std::getenv("PATH")) path_ = p;
    unsetenv("ORVANTE_PRINTER");
  }
  void TearDown() override {
    platform::PrinterFlush();
    setenv("PATH", path_.c_str(), 1);
    unsetenv("ORVANTE_PRINTER");
    fs::remove_all(dir_);
  }
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
  std::string path_;
};

}  // namespace

TEST_F(PrinterTest, ListingsAreAppendedToTheNamedFile) {
  fs::path out = dir_ / "lpt1.txt";
  setenv("ORVANTE_PRINTER", out.c_str(), 1);
  EXPECT_TRUE(platform::PrinterWrite("\a"));
  EXPECT_TRUE(platform::PrinterWrite("   1   0\r\n"));
  platform::PrinterFlush();
  EXPECT_TRUE(platform::PrinterWrite("second\f"));
  platform::PrinterFlush();
  EXPECT_EQ(Get(out), "\a   1   0\r\nsecond\f");
}

TEST_F(PrinterTest, AnUnwritableDeviceIsNotReady) {
  setenv("ORVANTE_PRINTER", (dir_ / "no" / "such" / "device").c_str(), 1);
  EXPECT_FALSE(platform::PrinterWrite("\a"));
}

TEST_F(PrinterTest, WithoutSettingAndWithoutSpoolerTheQueueIsNotReady) {
  setenv("PATH", "", 1);
  EXPECT_FALSE(platform::PrinterWrite("\a"));
  setenv("PATH", dir_.c_str(), 1);   // a folder without lp
  EXPECT_FALSE(platform::PrinterWrite("\a"));
}

TEST_F(PrinterTest, EachListingIsOneSpoolerJobFedOnItsInput) {
  // A stand-in lp that stores each job in its own file; the text reaches it verbatim, never
  // through a shell.
  fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  fs::path lp = bin / "lp";
  std::ofstream(lp) << "#!/bin/sh\n"
                       "n=$(ls " << dir_.string() << "/job* 2>/dev/null | wc -l)\n"
                       "cat > " << dir_.string() << "/job$n\n"
                       "echo \"request id is fake-$n\"\n";
  fs::permissions(lp, fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  const std::string tricky = "$(touch " + (dir_ / "pwned").string() + "); `id` 'x' \"y\"\n";
  EXPECT_TRUE(platform::PrinterWrite("\a"));
  EXPECT_TRUE(platform::PrinterWrite(tricky));
  platform::PrinterFlush();
  EXPECT_TRUE(platform::PrinterWrite("job two\f"));
  platform::PrinterFlush();
  EXPECT_EQ(Get(dir_ / "job0"), "\a" + tricky);
  EXPECT_EQ(Get(dir_ / "job1"), "job two\f");
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}
