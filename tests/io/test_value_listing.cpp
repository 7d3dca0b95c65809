// The value file and the printer listing of yNew.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/spooler_message.h"
#include "io/value_listing.h"
#include "io_fixture.h"

namespace {

using iotest::IoTest;

TEST_F(IoTest, ValueFileOfEightyRestingLinks) {
  ASSERT_EQ(sim::ChainLength, 80);
  // The scripted key has to be queued before the call, because WriteValueFile reads it while it
  // runs; Return alone leads to a file named Test.dat.
  RunScript("key return\n");
  io::WriteValueFile();
  const std::string text = ReadText("Test.dat");
  ASSERT_EQ(text.size(), 1200u);
  std::string expected;
  // One record is 2 blanks, the number right-aligned in 12 columns and a comma: 2 + 11 + 1 + 1 =
  // 15 characters, so 80 links give the 1200 checked above.
  for (int i = 0; i < 80; ++i) expected += "  " + std::string(11, ' ') + "0,";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(BoxRight(), 0);
}

TEST_F(IoTest, ValueFileRecords) {
  sim::ChainLength = 64;
  (*sim::yNew)[0] = 555;   // link 0 and the outer neighbours are not listed
  (*sim::yNew)[65] = 555;
  (*sim::yNew)[1] = 10000000;
  (*sim::yNew)[2] = -5;
  (*sim::yNew)[3] = INT32_MIN;
  (*sim::yNew)[64] = 123;
  const std::string text = io::ValueFileText();
  // Listing either 555 as well would add 15 characters to the 960.
  ASSERT_EQ(text.size(), 15u * 64u);
  EXPECT_EQ(text.substr(0, 15), "      10000000,");
  EXPECT_EQ(text.substr(15, 15), "            -5,");
  EXPECT_EQ(text.substr(30, 15), "   -2147483648,");   // the widest value still fits
  // Record 64 starts at 63 * 15 = 945; substr without a length runs to the end, so this also
  // proves that nothing follows the last comma.
  EXPECT_EQ(text.substr(63 * 15), "           123,");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(IoTest, ValueFileCancelledOrFailing) {
  RunScript("key esc\n");
  io::WriteValueFile();
  EXPECT_TRUE(Files().empty());

  WriteBytes("Test.dat", {'o', 'l', 'd'});
  platform::FailWritesAfterForTests(100);
  RunScript("key return\nwait 300\nkey return\n");
  io::WriteValueFile();
  platform::FailWritesAfterForTests(-1);
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError));
  EXPECT_EQ(ReadText("Test.dat"), "old");
  // Comparing the whole directory also catches a partly written second file left beside the old
  // one.
  EXPECT_EQ(Files(), std::vector<std::string>{"Test.dat"});
}

TEST_F(IoTest, PrinterListingWhenReadyAtOnce) {
  const std::string out = (dir_ / "printer.txt").string();
  setenv("ORVANTE_PRINTER", out.c_str(), 1);
  sim::ChainLength = 5;
  // The listing divides by 100 and drops the fraction towards zero: -150 gives -1 and -99 gives 0,
  // where rounding down would give -2 and -1.
  const std::int32_t values[5] = {-150, -99, 10000000, 99, -100};
  for (int i = 0; i < 5; ++i) (*sim::yNew)[i + 1] = values[i];
  io::PrintValues();
  unsetenv("ORVANTE_PRINTER");
  const std::string sp(11, ' ');
  // Two bells open the job and a form feed closes it; each line is 11 blanks, the number
  // right-aligned in 9 columns, then CR LF.
  const std::string expected = std::string("\a\a") + sp + "       -1\r\n" + sp + "        0\r\n" +
                               sp + "   100000\r\n" + sp + "        0\r\n" + sp + "       -1\r\n" + "\f";
  EXPECT_EQ(ReadText(out), expected);
  EXPECT_EQ(BoxRight(), 0);
}

TEST_F(IoTest, PrinterNotReadyShowsTheBoxUntilEsc) {
  setenv("ORVANTE_PRINTER", "/nonexistent-orvante-dir/lpt1", 1);
  RunScript("wait 300\nkey esc\n");
  io::PrintValues();
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgPrinterNotReady));

  // Another key tests again and shows the box again; only Esc returns.
  ui::ResetBoxModule();
  RunScript("wait 300\ntype x\nwait 300\nkey return\nwait 300\nkey esc\n");
  io::PrintValues();
  // The three waits of the script add up to 900.
  EXPECT_GE(Now(), 900u);
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgPrinterNotReady));
  unsetenv("ORVANTE_PRINTER");
}

// The listing through stand-in spoolers: a refusal shows the spooler's words in the message
// language, a spooler that keeps silent gets the "not ready" box, whose Esc gives the job up
// and whose other keys wait again.
class SpoolerListing : public IoTest {
 protected:
  // PATH belongs to the whole process and Spooler overwrites it, so it is saved here for TearDown
  // to put back.
  void SetUp() override {
    IoTest::SetUp();
    if (const char* p = std::getenv("PATH")) path_ = p;
    platform::SpoolerWaitMs = 300;
  }
  void TearDown() override {
    // A job may still be running when a test ends, so it is cancelled before the settings and the
    // fixture are taken down.
    platform::PrinterCancel();
    platform::SpoolerWaitMs = 5000;
    setenv("PATH", path_.c_str(), 1);
    IoTest::TearDown();
  }
  // Puts a shell script named lp first on PATH; /usr/bin and /bin stay behind it so that the
  // script still finds cat and sleep. The temporary stream closes at the end of its statement, so
  // the script is complete before it can run. A second call replaces the first script.
  void Spooler(const std::string& body) {
    std::filesystem::create_directories(dir_ / "bin");
    std::ofstream(dir_ / "bin" / "lp") << "#!/bin/sh\n" << body;
    std::filesystem::permissions(dir_ / "bin" / "lp", std::filesystem::perms::owner_all);
    setenv("PATH", ((dir_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  }
  std::string path_;
};

TEST_F(SpoolerListing, ARefusalShowsTheSpoolersWordsInTheMessageLanguage) {
  struct Case {
    std::int16_t language;
    const char* body;
    std::string shown;
  };
  const std::string words = "lp: Error - no default destination available.";
  // The second body exits without reading its input, and its words must still arrive. The third
  // writes no words, so the exit status 4 is named instead. In the last, the dash becomes a
  // question mark, the umlauts survive and the long text is cut.
  const Case cases[] = {
      {0, "cat >/dev/null; echo 'lp: Error - no default destination available.' >&2; exit 1\n",
       "Drucker: " + words},
      {1, "echo 'lp: Error - no default destination available.' >&2; exit 1\n", "Printer: " + words},
      {2, "cat >/dev/null; exit 4\n", "Imprimante : lp signale l'erreur 4"},
      {0, "cat >/dev/null; printf 'lp: Fehler \\342\\200\\224 kein Ziel f\\303\\274r diesen Auftrag verf\\303\\274gbar, bitte den Administrator fragen\\n' >&2; exit 1\n",
       "Drucker: lp: Fehler ? kein Ziel für diesen Auftrag verfügbar, "},
  };
  for (const Case& c : cases) {
    display::Language = c.language;
    // The texts follow Language only once the slots are refilled, so this comes before the job is
    // printed.
    display::FillTextSlots();
    Spooler(c.body);
    ui::ResetBoxModule();
    RunScript("wait 300\nkey esc\n");
    io::PrintValues();
    EXPECT_EQ(io::SpoolerMessage(platform::LastSpoolerFailure()), c.shown) << c.body;
    EXPECT_EQ(BoxRight(), BoxRightFor(c.shown)) << c.body;
  }
  // 639 is the last column of a screen 640 wide; 200 letters stand for words far too long for the
  // box.
  EXPECT_LE(BoxRightFor(io::SpoolerMessage({std::string(200, 'x'), 1})), 639) << "the longest fits the screen";
}

TEST_F(SpoolerListing, ASilentSpoolerGetsTheNotReadyBoxUntilEscGivesUp) {
  const std::filesystem::path pidFile = dir_ / "pid";
  // exec keeps the process number of the shell, so the number written to the file is that of the
  // sleeping process.
  Spooler("echo $$ > " + pidFile.string() + "\nexec sleep 1000\n");
  // The first key waits again, Esc gives up.
  RunScript("wait 300\ntype x\nwait 300\nkey esc\n");
  io::PrintValues();
  EXPECT_GE(Now(), 600u) << "the box came twice";
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgPrinterNotReady));
  // Both keys must have been consumed, x by the first box and Esc by the second.
  EXPECT_FALSE(platform::KeyPressed());
  const pid_t pid = static_cast<pid_t>(std::stol(ReadText(pidFile.string())));
  // Signal 0 delivers nothing and only asks whether the process exists; a child that ended but was
  // not yet waited for would still count as existing.
  EXPECT_NE(kill(pid, 0), 0) << "the job was given up";
}

TEST_F(SpoolerListing, AnAcceptedJobShowsNoBox) {
  Spooler("cat > " + (dir_ / "job").string() + "\n");
  sim::ChainLength = 2;
  io::PrintValues();
  EXPECT_EQ(BoxRight(), 0);
  const std::string line = std::string(11, ' ') + "        0\r\n";
  EXPECT_EQ(ReadText((dir_ / "job").string()), "\a\a" + line + line + "\f");
}

}  // namespace
