// The headless backend: virtual time, script timing, the end rules, screenshots, the tone log.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/services.h"
#include "support/headless_fixture.h"
#include "ui/mouse.h"

namespace fs = std::filesystem;

namespace {

// Drives the headless backend by script and by direct calls, checking clock, pointer, keys and
// exit codes, and reads screenshots back through libpng to compare pixels. Most tests load a
// script with RunScript; its lines then fall due as calls such as Delay, KeyPressed or ReadKey
// move virtual time forward. In those tests the end of a run arrives as a thrown HeadlessQuit,
// while the two program tests configure the backend through environment variables, one of them in
// a child process. Output goes to a per-process temporary folder, removed at the end of the tests
// that use it.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Rows are packed without padding at three bytes a pixel: in a 640-wide image, At(10, 10) starts
  // at byte (10 * 640 + 10) * 3 = 19230. The caller keeps x and y inside the image.
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// The begin call reads the header, which gives the size for the buffer; the finish call decodes
// into it. When decoding fails, img already has its size set, so callers assert the result before
// looking at pixels.
bool ReadPng(const std::string& path, Image& img) {
  png_image p{};
  p.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&p, path.c_str())) return false;
  // Must be set between the two calls: libpng converts a palette file to RGB because of it, and
  // PNG_IMAGE_SIZE is computed from it.
  p.format = PNG_FORMAT_RGB;
  img.width = static_cast<int>(p.width);
  img.height = static_cast<int>(p.height);
  img.rgb.resize(PNG_IMAGE_SIZE(p));
  // A row stride of 0 asks for tightly packed rows, the layout At() relies on.
  bool ok = png_image_finish_read(&p, nullptr, img.rgb.data(), 0, nullptr) != 0;
  png_image_free(&p);
  return ok;
}

// The process id keeps parallel runs apart, and emptying the folder stops leftovers from
// satisfying a check. Callers remove the parent, which is the per-process folder.
fs::path TempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("orvante-headless-" + std::to_string(getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A file that cannot be opened gives an empty string, so the caller's comparison fails rather than
// throws.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

class HeadlessBackendTest : public HeadlessTest {};

// A shot is written only as a regular file in a folder that exists: nothing is made on the way,
// and a FIFO of that name is neither waited for nor written.
TEST_F(HeadlessBackendTest, AShotMakesNoFoldersAndWritesNoSpecialFile) {
  fs::path dir = TempDir("shot-where");
  fs::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  struct Case { const char* what; fs::path path; const char* reason; };
  const Case cases[] = {
      {"a missing folder", dir / "missing" / "a.png", "No such file or directory"},
      {"a folder", dir / "folder", "Is a directory"},
      {"a FIFO", dir / "fifo.png", "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(platform::headless::Screenshot(c.path.string(), &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  std::string reason;
  // The same folder takes an ordinary new name, so the refusals above were about the targets.
  EXPECT_TRUE(platform::headless::Screenshot((dir / "a.png").string(), &reason)) << reason;
  fs::remove_all(dir.parent_path());
}

TEST_F(HeadlessBackendTest, TimeAdvancesOnlyWhileTheProgramWaits) {
  auto& b = platform::CurrentBackend();
  EXPECT_EQ(b.NowMs(), 0u);
  EXPECT_EQ(b.NowMs(), 0u);          // asking the time is no wait
  platform::KeyPressed();            // a poll: 1 ms
  EXPECT_EQ(platform::Milliseconds(), 1u);
  ui::PollMouse();                   // the driver's service 3 is a poll as well
  EXPECT_EQ(platform::Milliseconds(), 2u);
  platform::Delay(40);
  EXPECT_EQ(platform::Milliseconds(), 42u);
  platform::Delay(0);
  EXPECT_EQ(platform::Milliseconds(), 42u);
  platform::PresentIfDue();
  EXPECT_EQ(platform::Milliseconds(), 42u);
}

TEST_F(HeadlessBackendTest, EndOfPictureRunsToTheNextSixtiethOfASecond) {
  // Frame boundaries at 1000k/60 ms, rounded up to whole milliseconds: 17, 34, 50, 67, ...
  struct { int from; std::uint64_t to; } table[] = {{0, 17}, {16, 17}, {17, 34}, {33, 34}, {34, 50}, {50, 67}, {999, 1000}, {1000, 1017}};
  for (const auto& t : table) {
    // Each row counts from 0 again: the second waits 16 and expects 17, although the first already
    // ended at 17.
    RunScript("wait 5000\n");   // keeps the run going
    platform::Delay(t.from);
    // A start exactly on a boundary moves on to the next one: 17 goes to 34 (2000 / 60 = 33.3,
    // rounded up), and 1000 to 1017.
    platform::EndOfPicture();
    EXPECT_EQ(platform::Milliseconds(), t.to) << "from " << t.from;
  }
}

TEST_F(HeadlessBackendTest, LinesRunWhenVirtualTimeReachesThemEvenInsideADelay) {
  // The waits add up, so the three actions fall due at 100, 200 and 300 ms.
  RunScript("wait 100\nmove 10 10\nwait 100\nmove 20 20\nwait 100\ntype k\n");
  platform::Delay(150);   // the first move falls due at 100, inside the wait
  EXPECT_EQ(platform::CurrentPointer().x, 10);
  // 150 + 49 = 199, one millisecond short of the second move.
  platform::Delay(49);
  EXPECT_EQ(platform::CurrentPointer().x, 10);
  platform::Delay(1);     // 200: the second move
  EXPECT_EQ(platform::CurrentPointer().x, 20);
  // No key is there at 200, so ReadKey itself has to carry the clock to 300, where the type line
  // delivers one.
  EXPECT_EQ(platform::ReadKey(), 'k');
  EXPECT_EQ(platform::Milliseconds(), 300u);
}

TEST_F(HeadlessBackendTest, AfterTheLastLineTheRunEndsOnceKeysAreReadAnd200MsPassed) {
  RunScript("type ab\n");
  EXPECT_EQ(platform::ReadKey(), 'a');
  // A key still waits: polling does not end the run however long it takes.
  for (int i = 0; i < 1000; ++i) platform::Delay(1);
  EXPECT_EQ(platform::ReadKey(), 'b');
  // The 200 ms count from this last read, not from the last script line, which ran over 1000 ms
  // ago.
  std::uint64_t readAt = platform::Milliseconds();
  try {
    // Only the throw leaves this loop. Each poll costs 1 ms, and the upper bound below allows 2 ms
    // for noticing the end.
    for (;;) platform::KeyPressed();
  } catch (const HeadlessQuit& q) {
    EXPECT_EQ(q.code, 0);
  }
  EXPECT_GE(platform::Milliseconds(), readAt + 200);
  EXPECT_LE(platform::Milliseconds(), readAt + 202);
}

TEST_F(HeadlessBackendTest, KeysNeverReadHitTheSafetyLimit) {
  RunScript("type z\n");
  try {
    // Polling the mouse moves time but takes no key, so the unread z holds off the normal end
    // until ten virtual minutes have passed.
    for (;;) ui::PollMouse();
  } catch (const HeadlessQuit& q) {
    EXPECT_EQ(q.code, 3);
  }
  EXPECT_GE(platform::Milliseconds(), 10u * 60 * 1000);
}

TEST_F(HeadlessBackendTest, QuitEndsAtOnceAndLaterLinesDoNotRun) {
  RunScript("wait 5\nquit\ntype q\n");
  // The delay is cut short at 5 ms, where quit falls due; the type line has the same due time but
  // must leave no key behind.
  EXPECT_THROW(platform::Delay(10), HeadlessQuit);
  EXPECT_EQ(platform::Milliseconds(), 5u);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(HeadlessBackendTest, ABadScriptEndsWithCodeTwoBeforeAnythingRuns) {
  try {
    // The first line is valid. If lines ran as they were parsed, its key would be waiting at the
    // check below.
    RunScript("type a\nfrobnicate\n");
    FAIL() << "no quit";
  } catch (const HeadlessQuit& q) {
    EXPECT_EQ(q.code, 2);
  }
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(HeadlessBackendTest, ShotWritesThePaletteImageWithThePointer) {
  fs::path dir = TempDir("shot");
  platform::ClearDevice();
  platform::SetFillStyle(platform::SolidFill, 1);
  platform::Bar(0, 0, 49, 49);
  std::string file = (dir / "a.png").string();
  RunScript("move 300 200\nshot " + file + "\n");
  // Neither script line waits, so the file must exist after this single poll.
  platform::KeyPressed();
  Image img;
  ASSERT_TRUE(ReadPng(file, img));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 480);
  EXPECT_EQ(img.At(10, 10)[2], 170);   // palette entry 1: (0, 0, 170)
  EXPECT_EQ(img.At(10, 10)[0], 0);
  // The arrow: black tip, white body below it; the framebuffer itself stays unchanged.
  EXPECT_EQ(img.At(300, 200)[0], 0);
  EXPECT_EQ(img.At(301, 205)[0], 255);
  EXPECT_EQ(Pixel(301, 205), 0);
  // With the pointer hidden, the pixel that was 255 under the arrow shows the background 0 again.
  ui::HideMouse();
  std::string hidden = (dir / "b.png").string();
  ASSERT_TRUE(platform::headless::Screenshot(hidden));
  Image img2;
  ASSERT_TRUE(ReadPng(hidden, img2));
  EXPECT_EQ(img2.At(301, 205)[0], 0);
  fs::remove_all(dir.parent_path());
}

TEST_F(HeadlessBackendTest, ShotOnTheEgaScreenHasItsSize) {
  StartGraphics("ega");
  fs::path dir = TempDir("ega");
  std::string file = (dir / "e.png").string();
  ASSERT_TRUE(platform::headless::Screenshot(file));
  Image img;
  ASSERT_TRUE(ReadPng(file, img));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 350);
  fs::remove_all(dir.parent_path());
}

TEST(HeadlessProgram, ToneLogIsWrittenWhenTheBackendCloses) {
  fs::path dir = TempDir("tones");
  fs::create_directories(dir);
  fs::path script = dir / "s.txt", log = dir / "tones.txt";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before Start reads it.
  std::ofstream(script) << "wait 100000\n";   // no end of the script during the test
  setenv("ORVANTE_SCRIPT", script.c_str(), 1);
  setenv("ORVANTE_TONE_LOG", log.c_str(), 1);
  std::unique_ptr<platform::Backend> b = platform::MakeHeadlessBackend();
  ASSERT_TRUE(b->Start());
  // A change of tone ends the one before it: 880 is logged with the 10 ms until 220 begins, and
  // the 50 ms of silence after Tone(0) get no line.
  b->Tone(880);
  b->Delay(10);
  b->Tone(220);
  b->Delay(3);
  b->Tone(0);
  b->Delay(50);
  b->Tone(1000);
  b->Delay(500);
  // The 1000 tone is still sounding here, so closing has to log it with its 500 ms.
  b->Close();
  b.reset();
  unsetenv("ORVANTE_SCRIPT");
  unsetenv("ORVANTE_TONE_LOG");
  EXPECT_EQ(Slurp(log), "880 10\n220 3\n1000 500\n");
  fs::remove_all(dir.parent_path());
}

TEST(HeadlessProgramDeathTest, AScriptErrorExitsWithCodeTwoAndTheLine) {
  fs::path dir = TempDir("bad");
  fs::create_directories(dir);
  fs::path script = dir / "bad.txt";
  std::ofstream(script) << "wait 10\n\nmove 1\n";
  // The block runs in a child process, so neither its exit nor its setenv reaches this one.
  EXPECT_EXIT(
      {
        setenv("ORVANTE_SCRIPT", script.c_str(), 1);
        platform::MakeHeadlessBackend()->Start();
      },
      ::testing::ExitedWithCode(2), "line 3: move");
  fs::remove_all(dir.parent_path());
}

TEST(Pointer, CompositeDrawsTheArrowAndClipsAtTheFrameEdges) {
  // A 20x10 frame inside a larger buffer: rows 0..9 and 20..29 must stay untouched.
  std::vector<std::uint32_t> buf(20 * 30, 7);
  std::uint32_t* frame = buf.data() + 20 * 10;
  platform::CompositePointer(frame, 20, 10, 15, 5, 1, 2);
  EXPECT_EQ(frame[5 * 20 + 15], 1u);     // the tip is rim
  EXPECT_EQ(frame[7 * 20 + 16], 2u);     // body
  EXPECT_EQ(frame[5 * 20 + 14], 7u);     // left of the tip
  platform::CompositePointer(frame, 20, 10, -5, -15);
  platform::CompositePointer(frame, 20, 10, 12, 8);
  platform::CompositePointer(frame, 20, 10, -3, 2);
  for (int i = 0; i < 20 * 10; ++i) EXPECT_EQ(buf[static_cast<std::size_t>(i)], 7u) << i;
  for (int i = 20 * 20; i < 20 * 30; ++i) EXPECT_EQ(buf[static_cast<std::size_t>(i)], 7u) << i;
  // Row 9 lies just below the tip at row 8: an arrow crossing the edge is cut, not dropped whole.
  EXPECT_NE(frame[9 * 20 + 12], 7u);     // the arrow at (12, 8) reaches the last row
}
