// The value file and the printer listing of yNew.
#include <cstdlib>
#include <string>
#include <vector>

#include "io/value_listing.h"
#include "io_fixture.h"

namespace {

using iotest::IoTest;

TEST_F(IoTest, ValueFileOfEightyRestingLinks) {
  ASSERT_EQ(sim::ChainLength, 80);
  RunScript("key return\n");
  io::WriteValueFile();
  const std::string text = ReadText("Test.dat");
  ASSERT_EQ(text.size(), 1200u);
  std::string expected;
  // Two blanks, eleven more, the digit and the comma make the 15 characters of a resting link's
  // record.
  for (int i = 0; i < 80; ++i) expected += "  " + std::string(11, ' ') + "0,";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(BoxRight(), 0);
}

TEST_F(IoTest, ValueFileRecords) {
  // With 64 links, index 65 lies just past the end, so its 555 must stay out of the text just like
  // that of link 0.
  sim::ChainLength = 64;
  (*sim::yNew)[0] = 555;   // link 0 and the outer neighbours are not listed
  (*sim::yNew)[65] = 555;
  (*sim::yNew)[1] = 10000000;
  (*sim::yNew)[2] = -5;
  (*sim::yNew)[3] = INT32_MIN;
  (*sim::yNew)[64] = 123;
  const std::string text = io::ValueFileText();
  ASSERT_EQ(text.size(), 15u * 64u);
  EXPECT_EQ(text.substr(0, 15), "      10000000,");
  EXPECT_EQ(text.substr(15, 15), "            -5,");
  // The smallest 32-bit value takes 11 characters, which leaves 3 blanks before it and the comma
  // after it.
  EXPECT_EQ(text.substr(30, 15), "   -2147483648,");   // the widest value still fits
  EXPECT_EQ(text.substr(63 * 15), "           123,");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(IoTest, ValueFileCancelledOrFailing) {
  RunScript("key esc\n");
  io::WriteValueFile();
  EXPECT_TRUE(Files().empty());

  WriteBytes("Test.dat", {'o', 'l', 'd'});
  // The old file is in place before writing is made to fail, so the checks below can tell a kept
  // file from a damaged one.
  platform::FailWritesAfterForTests(100);
  RunScript("key return\nwait 300\nkey return\n");
  io::WriteValueFile();
  platform::FailWritesAfterForTests(-1);
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError));
  EXPECT_EQ(ReadText("Test.dat"), "old");
  EXPECT_EQ(Files(), std::vector<std::string>{"Test.dat"});
}

TEST_F(IoTest, PrinterListingWhenReadyAtOnce) {
  const std::string out = (dir_ / "printer.txt").string();
  setenv("ORVANTE_PRINTER", out.c_str(), 1);
  sim::ChainLength = 5;
  // Values on both sides of a full hundred show the cut towards zero: 99 and -99 both print 0,
  // -100 and -150 both print -1.
  const std::int32_t values[5] = {-150, -99, 10000000, 99, -100};
  // The listing starts at link 1, hence the shift by one.
  for (int i = 0; i < 5; ++i) (*sim::yNew)[i + 1] = values[i];
  io::PrintValues();
  // The variable would outlast this test in the process, so it is removed as soon as the job is
  // done.
  unsetenv("ORVANTE_PRINTER");
  const std::string sp(11, ' ');
  const std::string expected = std::string("\a\a") + sp + "       -1\r\n" + sp + "        0\r\n" +
                               sp + "   100000\r\n" + sp + "        0\r\n" + sp + "       -1\r\n" + "\f";
  EXPECT_EQ(ReadText(out), expected);
  EXPECT_EQ(BoxRight(), 0);
}

TEST_F(IoTest, PrinterNotReadyShowsTheBoxUntilEsc) {
  // The directory does not exist, so the printer cannot be opened on the first try or on a later
  // one.
  setenv("ORVANTE_PRINTER", "/nonexistent-orvante-dir/lpt1", 1);
  RunScript("wait 300\nkey esc\n");
  io::PrintValues();
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgPrinterNotReady));

  // Another key tests again and shows the box again; only Esc returns.
  ui::ResetBoxModule();
  // Neither x nor Return may end the loop, so the script needs a third wait before Esc.
  RunScript("wait 300\ntype x\nwait 300\nkey return\nwait 300\nkey esc\n");
  io::PrintValues();
  EXPECT_GE(Now(), 900u);
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgPrinterNotReady));
  unsetenv("ORVANTE_PRINTER");
}

}  // namespace
