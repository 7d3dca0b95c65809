// The printer device: a named file or device, the spooler started without a shell, not ready.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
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

// Drives the printer device through free functions such as PrinterWrite, PrinterFlush and
// PrinterFinish against real files, FIFOs and small shell scripts named lp, all but /dev/full kept
// in a scratch folder. The environment alone picks the target: ORVANTE_PRINTER names a file or
// device, and when it is unset the lp found on PATH is started. A test therefore sets these
// variables before its first write. A flush or finish closes a listing, and the next write begins
// another. The open listing belongs to the process and not to the fixture, so TearDown must end
// it.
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
    // Comes first because a listing left open by the test may still use the folder and the PATH
    // that the next lines take away.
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
  // Opens the file a second time. An open that truncated would leave just "second\f" in it.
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
  // The script counts the job files already there, so the first run writes job0 and the second
  // job1. The temporary stream is closed at the end of this statement, which matters because Linux
  // refuses to execute a file still open for writing.
  std::ofstream(lp) << "#!/bin/sh\n"
                       "n=$(ls " << dir_.string() << "/job* 2>/dev/null | wc -l)\n"
                       "cat > " << dir_.string() << "/job$n\n"
                       "echo \"request id is fake-$n\"\n";
  fs::permissions(lp, fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  // Any shell that expanded this text would run touch and leave the file "pwned", so both the
  // job's contents and that file's absence are checked.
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

// Devices that cannot take a listing: each write fails at once, and the program lives on (a
// pipe whose reader left would raise SIGPIPE, a FIFO without a reader would block the open).
TEST_F(PrinterTest, DevicesThatCannotTakeTheListingFailAtOnce) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  struct Case { const char* what; std::string device; };
  // The folder cannot be opened for writing at all, while /dev/full opens normally and refuses the
  // write itself with "no space left".
  const Case cases[] = {
      {"a pipe nobody reads", fifo.string()},
      {"a folder", (dir_ / "folder").string()},
      {"a full device", "/dev/full"},
  };
  for (const Case& c : cases) {
    setenv("ORVANTE_PRINTER", c.device.c_str(), 1);
    EXPECT_FALSE(platform::PrinterWrite("\a")) << c.what;
    EXPECT_EQ(platform::PrinterFinish(100), platform::PrinterEnd::Printed) << c.what << ": no spooler to hear";
  }
}

TEST_F(PrinterTest, APipeWhoseReaderLeftFailsInsteadOfEndingTheProgram) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("ORVANTE_PRINTER", fifo.c_str(), 1);
  // A non-blocking open for reading succeeds on a FIFO that has no writer yet. It must precede the
  // first write, which needs a reader to be there.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(platform::PrinterWrite("\a"));
  char bell = 0;
  // The byte is here before any flush, so a write is passed on at once and not held back in a
  // buffer.
  EXPECT_EQ(read(reader, &bell, 1), 1);
  EXPECT_EQ(bell, '\a');
  close(reader);
  EXPECT_FALSE(platform::PrinterWrite("          12\r\n"));
  EXPECT_FALSE(platform::PrinterWrite("\a")) << "tried afresh: no reader now";
}

// Stand-in spoolers: what each answers, and what the listing's end reports.
class SpoolerTest : public PrinterTest {
 protected:
  // Can be called repeatedly in one test: the stream truncates the old script, and PATH is built
  // anew instead of growing.
  void Spooler(const std::string& body) {
    fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << body;
    fs::permissions(bin / "lp", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  }
};

TEST_F(SpoolerTest, ARefusedJobIsReportedWithTheSpoolersWords) {
  struct Case {
    const char* body;
    std::string words;
    int status;
  };
  // The words are the spooler's error output with blank lines and outer blanks removed, so "  \n
  // lp: refused at once \n" gives "lp: refused at once". A silent failure leaves them empty. Death
  // by a signal is reported as 128 plus its number, here 137.
  const Case cases[] = {
      {"cat >/dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 1\n",
       "lp: Error - no default destination available.", 1},
      {"echo '  ' >&2\necho '  lp: refused at once ' >&2\nexit 2\n", "lp: refused at once", 2},
      {"cat >/dev/null\nexit 3\n", "", 3},
      {"kill -9 $$\n", "", 128 + 9},
  };
  for (const Case& c : cases) {
    Spooler(c.body);
    platform::PrinterWrite("\a");   // the readiness bell may meet a spooler that is gone
    platform::PrinterWrite("listing\f");
    EXPECT_EQ(platform::PrinterFinish(5000), platform::PrinterEnd::Failed) << c.body;
    EXPECT_EQ(platform::LastSpoolerFailure().words, c.words) << c.body;
    EXPECT_EQ(platform::LastSpoolerFailure().status, c.status) << c.body;
  }
  Spooler("cat >/dev/null\n");
  EXPECT_TRUE(platform::PrinterWrite("\a"));
  EXPECT_EQ(platform::PrinterFinish(5000), platform::PrinterEnd::Printed);
}

TEST_F(SpoolerTest, ASpoolerThatNeverEndsIsAwaitedForTheGivenTimeThenStopped) {
  const fs::path pidFile = dir_ / "pid";
  // exec turns the shell into sleep under the same process id, so the number in the file is that
  // of the process to be stopped.
  Spooler("echo $$ > " + pidFile.string() + "\nexec sleep 1000\n");
  EXPECT_TRUE(platform::PrinterWrite("\alisting\f"));
  EXPECT_EQ(platform::PrinterFinish(200), platform::PrinterEnd::Waiting);
  EXPECT_EQ(platform::PrinterFinish(200), platform::PrinterEnd::Waiting) << "asked again, still silent";
  platform::PrinterCancel();
  const pid_t pid = static_cast<pid_t>(std::stol(Get(pidFile)));
  // Signal 0 delivers nothing and just asks whether the process exists. A killed but unreaped
  // child would still be found, so failure here needs both steps.
  EXPECT_NE(kill(pid, 0), 0) << "the spooler is gone, and reaped";
  EXPECT_EQ(platform::PrinterFinish(0), platform::PrinterEnd::Printed) << "nothing left to wait for";
}
