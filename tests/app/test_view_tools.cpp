// The modes panel, the comparison picture, the films and the batch program's tables and GIF:
// what they show, that switching them off leaves the shown frame exactly the program's, that a
// GIF's frames are the PNGs of the same pictures, and that each table reads back as numbers.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/lesson_tools_screen.h"
#include "app/app_state.h"
#include "app/batch.h"
#include "app/batch_outputs.h"
#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/film_recording.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace fs = std::filesystem;

namespace {

const std::string Lessons = ORVANTE_TEST_DATA "/../lessons/";
const double Pi = std::acos(-1.0);

std::vector<std::uint8_t> Frame() { return testsupport::FrameCopy(); }
std::vector<std::uint8_t> Shown() { return testsupport::ShownCopy(); }

class ViewTools : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartLessonToolsScreen();
  }
  void TearDown() override {
    display::Language = 0;
    app::InitLessonTools();
    platform::ResetOverlaysForTests();
  }
};

// The chain at rest in mode n of the 64-link chain between links 0 and 64, both ends fixed.
void StandingMode(int n, double amplitudeW1) {
  sim::SetChainLength(64);
  sim::SetCouplingLevel(sim::CouplingLevel::Large);
  sim::LeftBoundary = sim::boundary::FixedZero;
  sim::RightBoundary = sim::boundary::FixedZero;
  sim::InstallBoundaries();
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) {
    *b = sim::ChainBuffer{};
    for (int i = 0; i <= 64; ++i) (*b)[i] = static_cast<std::int32_t>(std::lround(amplitudeW1 * 1e7 * std::sin(n * Pi * i / 64)));
  }
  display::SetUpViews();
  display::RedrawChain();
}

// Pixels of `shown` that differ from `frame`, with their bounding box.
struct Changed {
  long count = 0;
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};
Changed Diff(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& shown) {
  Changed c;
  const int w = platform::FrameWidth();
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (frame[i] == shown[i]) continue;
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    ++c.count;
    c.x1 = std::min(c.x1, x);
    c.y1 = std::min(c.y1, y);
    c.x2 = std::max(c.x2, x);
    c.y2 = std::max(c.y2, y);
  }
  return c;
}

TEST_F(ViewTools, TheModesPanelShowsTheModesWithScaleAndPeriodAndLeavesTheScreenAsItWas) {
  StandingMode(1, 1.0);
  const std::vector<std::uint8_t> before = Frame();
  ASSERT_EQ(Shown(), before);
  app::ModesKey(app::KeyPlace::MainScreen);
  ASSERT_TRUE(app::ModesOn);
  const std::array<double, sim::ModeCount> a = app::ModeAmplitudesW1();
  EXPECT_NEAR(a[0], 1.0, 0.005);
  EXPECT_EQ(app::ModesScaleTenths(a), 10);   // +-1 W1
  // The sheet's T_1 for 64 links groß, in the message language.
  EXPECT_EQ(app::ModesPeriodText(a), "T1 = 522,6 Schr.");
  display::Language = 1;
  EXPECT_EQ(app::ModesPeriodText(a), "T1 = 522.6 steps");
  display::Language = 0;
  // Only the panel shows, in a corner that covers no link; the first bar (the largest) is red
  // and reaches the top of the bar area, the others are empty.
  const std::vector<std::uint8_t> shown = Shown();
  EXPECT_EQ(Frame(), before);
  const Changed c = Diff(before, shown);
  ASSERT_GT(c.count, 0);
  EXPECT_GE(c.x1, app::ModesX);
  EXPECT_LT(c.x2, app::ModesX + app::ModesWidth);
  EXPECT_GE(c.y1, app::ModesY);
  EXPECT_LT(c.y2, app::ModesY + app::ModesHeight);
  EXPECT_EQ(app::DrawnLinksIn(app::ModesX, app::ModesY, app::ModesX + app::ModesWidth, app::ModesY + app::ModesHeight), 0);
  const int w = platform::FrameWidth();
  auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(app::ModesY + y) * w + app::ModesX + x]; };
  const int red = display::ColorScheme.ColorMap[4];
  int redRows = 0;
  for (int y = 0; y < app::ModesHeight; ++y) redRows += at(10, y) == red ? 1 : 0;
  EXPECT_EQ(redRows, 31);
  for (int y = 14; y < 77; ++y) EXPECT_NE(at(20, y), display::ColorScheme.ChainColor1) << y;   // bar 2 empty
  // Shift+F7: the shown frame is the program's again, exactly.
  app::RemoveModesKey(app::KeyPlace::MainScreen);
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(app::LessonToolsActive());
}

TEST_F(ViewTools, ThePeriodIsNamedOnlyWhereTheSineModesAreStandingWaves) {
  StandingMode(3, 0.5);
  const std::array<double, sim::ModeCount> a = app::ModeAmplitudesW1();
  EXPECT_EQ(app::ModesPeriodText(a).substr(0, 5), "T3 = ");
  sim::RightBoundary = sim::boundary::Open;   // open: the sines are no standing waves of this chain
  EXPECT_EQ(app::ModesPeriodText(a), "");
  sim::RightBoundary = sim::boundary::FixedZero;
  sim::CalcMode = sim::calc::HeatFlow;        // heat flow has no periods
  EXPECT_EQ(app::ModesPeriodText(a), "");
  sim::CalcMode = sim::calc::Waves;
  // The scale: the smallest 1-2-5 step that holds the largest amplitude.
  EXPECT_EQ(app::ModesScaleTenths(a), 5);
  EXPECT_EQ(app::ModesScaleTenths({}), 1);
  std::array<double, sim::ModeCount> big{};
  big[7] = -3.2;
  EXPECT_EQ(app::ModesScaleTenths(big), 50);
}

TEST_F(ViewTools, TheComparisonPictureLiesUnderTheChainFollowsTheZoomAndLeavesTheScreenAsItWas) {
  sim::AddBell(30);
  display::RedrawChain();
  app::KeepComparison();
  ASSERT_TRUE(app::ComparisonOn);
  for (int p = 0; p < 20; ++p) app::OnePicture();
  const std::vector<std::uint8_t> before = Frame();
  std::vector<std::uint8_t> shown = Shown();
  EXPECT_EQ(Frame(), before);
  Changed c = Diff(before, shown);
  ASSERT_GT(c.count, 20);
  const int colour = display::ColorScheme.ColorMap[13];
  const display::CoordView& v = display::ChainView;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == shown[i]) continue;
    ASSERT_EQ(before[i], display::ColorScheme.BackgroundColor) << "painted over the chain at " << i;
    ASSERT_EQ(shown[i], colour);
  }
  EXPECT_GE(c.y1, v.Y1);
  EXPECT_LE(c.y2, v.Y2);
  // The bell's top, 1 W1 at link 30, is in the copy (dotted: one of two pixels pairs).
  const int topY = v.Y1 + display::WorldToScreenY(std::int32_t{10000000}, v);
  EXPECT_LE(c.y1, topY + 1);
  // In the zoom view it is drawn through the zoom view, inside it only.
  display::ZoomFirst = 20;
  display::ZoomLast = 40;
  display::InitZoomView(20, 40);
  display::Zoomed = 1;
  app::ShowPictureProc = app::ShowZoomPicture;
  display::ClearView(display::ZoomView);
  display::DrawZoom(20, 40);
  const std::vector<std::uint8_t> zoomFrame = Frame();
  shown = Shown();
  c = Diff(zoomFrame, shown);
  const display::CoordView& z = display::ZoomView;
  ASSERT_GT(c.count, 20);
  EXPECT_GE(c.x1, z.X1);
  EXPECT_LE(c.x2, z.X2);
  EXPECT_GE(c.y1, z.Y1);
  EXPECT_LE(c.y2, z.Y2);
  EXPECT_LE(c.y1, z.Y1 + display::WorldToScreenY(std::int32_t{10000000}, z) + 1);   // twice as tall
  // Shift+F8: exactly the program's frame again.
  app::RemoveComparisonKey(app::KeyPlace::MainScreen);
  EXPECT_EQ(Shown(), zoomFrame);
  display::Zoomed = 0;
  app::ShowPictureProc = app::ShowPicture;
}

TEST_F(ViewTools, TheInfoStripSplitsTheEnergyAtTheMaterialChange) {
  sim::SetChainLength(128);
  sim::SetMaterialDeviation(sim::Deviation::I);
  sim::AddBell(20);
  for (int k = 0; k < 5; ++k) sim::WaveStep();
  ASSERT_TRUE(app::EnergySplitShown());
  const std::string line = app::InfoStripLine(3);
  EXPECT_EQ(line.rfind("E links 0..40: ", 0), 0u) << line;
  EXPECT_NE(line.find("(100,0 %)"), std::string::npos) << line;   // all of it left of link 40
  EXPECT_NE(line.find("rechts 41..128: "), std::string::npos) << line;
  // The strip has a third line then, and two without a deviation.
  const int three = app::InfoStripTop();
  sim::SetMaterialDeviation(sim::Deviation::None);
  EXPECT_FALSE(app::EnergySplitShown());
  EXPECT_EQ(app::InfoStripTop(), three + 10);
}

// ---- the film of the screen as shown

struct Gif {
  int width = 0, height = 0;
  std::vector<std::vector<std::uint8_t>> frames;   // composed canvases, palette indices
  std::vector<int> delays;
  GifColorType palette[256]{};
  int loops = -1;
};

bool ReadGif(const std::string& path, Gif& g) {
  int err = 0;
  GifFileType* f = DGifOpenFileName(path.c_str(), &err);
  if (f == nullptr) return false;
  if (DGifSlurp(f) != GIF_OK || f->SColorMap == nullptr) {
    DGifCloseFile(f, &err);
    return false;
  }
  g.width = f->SWidth;
  g.height = f->SHeight;
  for (int i = 0; i < f->SColorMap->ColorCount; ++i) g.palette[i] = f->SColorMap->Colors[i];
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(g.width) * g.height, 0);
  for (int k = 0; k < f->ImageCount; ++k) {
    const SavedImage& im = f->SavedImages[k];
    for (int e = 0; e < im.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = im.ExtensionBlocks[e];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 && std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 &&
          e + 1 < im.ExtensionBlockCount)
        g.loops = im.ExtensionBlocks[e + 1].Bytes[1] | (im.ExtensionBlocks[e + 1].Bytes[2] << 8);
    }
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(f, k, &gcb);
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        canvas[static_cast<std::size_t>(d.Top + y) * g.width + d.Left + x] = im.RasterBits[y * d.Width + x];
    g.frames.push_back(canvas);
    g.delays.push_back(gcb.DelayTime);
  }
  DGifCloseFile(f, &err);
  return true;
}

// A folder of its own as the working folder while the test runs.
class InFolder {
 public:
  explicit InFolder(const std::string& name) : was_(fs::current_path()) {
    dir_ = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  ~InFolder() {
    fs::current_path(was_);
    fs::remove_all(dir_);
  }

 private:
  fs::path was_, dir_;
};

TEST_F(ViewTools, AFilmRecordsTheShownFramesAsTheyStoodWithoutTheNotices) {
  InFolder folder("orvante_film_test");
  std::ofstream("ORV0001.gif") << "taken";
  sim::AddBell(30);
  display::RedrawChain();
  app::InfoStripOn = true;
  const std::uint64_t start = platform::Milliseconds();
  ASSERT_TRUE(app::FilmKey(app::KeyPlace::MainScreen));
  ASSERT_TRUE(app::FilmRecording());
  // The notice "Film läuft" shows on the status line meanwhile, but not in the film.
  ASSERT_TRUE(app::LessonToolsActive());
  std::vector<std::vector<std::uint8_t>> seen;   // shown, with the status line as drawn
  const display::TRegion& status = display::ScreenRegions[display::region::StatusLine];
  const int w = platform::FrameWidth();
  auto withoutNotice = [&] {
    std::vector<std::uint8_t> s = Shown();
    const std::uint8_t* f = platform::FrameBuffer();
    std::copy(f + static_cast<std::size_t>(status.Y1) * w, f + static_cast<std::size_t>(status.Y2 + 1) * w,
              s.begin() + static_cast<std::ptrdiff_t>(status.Y1) * w);
    return s;
  };
  EXPECT_NE(withoutNotice(), Shown());
  seen.push_back(withoutNotice());
  for (int p = 0; p < 5; ++p) {
    platform::Delay(100);
    app::OnePicture();
    seen.push_back(withoutNotice());
  }
  platform::Delay(300);
  std::string name, error;
  int frames = 0;
  const std::uint64_t stop = platform::Milliseconds();
  ASSERT_TRUE(app::StopFilm(name, frames, error)) << error;
  EXPECT_EQ(name, "ORV0002.gif");
  EXPECT_FALSE(app::FilmRecording());
  Gif g;
  ASSERT_TRUE(ReadGif("ORV0002.gif", g));
  EXPECT_EQ(g.loops, 0);   // for ever
  ASSERT_EQ(static_cast<int>(g.frames.size()), frames);
  ASSERT_EQ(frames, 6);
  // Each frame is what was shown (the info strip included), the tools' notice left out.
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(g.frames[static_cast<std::size_t>(k)] == seen[static_cast<std::size_t>(k)]) << k;
  // The delays add up to the time recorded (hundredths of a second).
  int total = 0;
  for (int d : g.delays) total += d;
  EXPECT_NEAR(total, static_cast<double>(stop - start) / 10.0, 2.0);
  // A second film takes the next name.
  ASSERT_TRUE(app::StartFilm(name, error)) << error;
  EXPECT_EQ(name, "ORV0003.gif");
  app::InitLessonTools();   // dropped, no file left
  EXPECT_FALSE(fs::exists("ORV0003.gif"));
}

// ---- the batch program's GIF and tables

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};
bool ReadPng(const std::string& path, Png& img) {
  png_image p{};
  p.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&p, path.c_str())) return false;
  p.format = PNG_FORMAT_RGB;
  img.width = static_cast<int>(p.width);
  img.height = static_cast<int>(p.height);
  img.rgb.resize(PNG_IMAGE_SIZE(p));
  const bool ok = png_image_finish_read(&p, nullptr, img.rgb.data(), 0, nullptr) != 0;
  png_image_free(&p);
  return ok;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::vector<std::string>> Cells(const std::string& text, char sep, const std::string& eol = "\r\n") {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(eol, at);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> row;
    std::string line = text.substr(at, end - at);
    std::size_t from = 0;
    for (;;) {
      const std::size_t s = line.find(sep, from);
      row.push_back(line.substr(from, s == std::string::npos ? std::string::npos : s - from));
      if (s == std::string::npos) break;
      from = s + 1;
    }
    rows.push_back(row);
    at = end + eol.size();
  }
  return rows;
}

// A number as a spreadsheet of that convention reads it.
double Number(std::string cell, char mark) {
  for (char& c : cell) {
    if (c == mark) c = '.';
    else if (c == '.' || c == ',') return NAN;   // a wrong mark is no number there
  }
  std::size_t used = 0;
  const double v = std::stod(cell, &used);
  return used == cell.size() ? v : NAN;
}

TEST_F(ViewTools, BatchGifFramesAreThePngsPixelForPixel) {
  InFolder folder("orvante_batch_gif_test");
  // On every adapter: the PNG files show the screen in the monitor's 4:3 shape, so must the film.
  const struct {
    const char* adapter;
    int width, height;
  } adapters[] = {{"vga", 640, 480}, {"ega", 640, 480}, {"herc", 720, 540}};
  for (const auto& a : adapters) {
    SCOPED_TRACE(a.adapter);
    const std::string pics = std::string("pics_") + a.adapter;
    const std::string film = std::string("film_") + a.adapter + ".gif";
    ASSERT_EQ(app::RunBatch({Lessons + "05mat2.cfg", "--adapter", a.adapter, "--pictures", "9", "--every", "3",
                             "--png", pics, "--gif", film, "--fps", "4", "--info", "--modes-panel", "--compare"}),
              app::BatchOk);
    Gif g;
    ASSERT_TRUE(ReadGif(film, g));
    ASSERT_EQ(g.frames.size(), 3u);
    EXPECT_EQ(g.width, a.width);
    EXPECT_EQ(g.height, a.height);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      Png p;
      char name[32];
      std::snprintf(name, sizeof name, "/ORV%04d.png", 3 * (k + 1));
      ASSERT_TRUE(ReadPng(pics + name, p));
      ASSERT_EQ(p.width, g.width);
      ASSERT_EQ(p.height, g.height);
      long differ = 0;
      for (std::size_t i = 0; i < g.frames[static_cast<std::size_t>(k)].size(); ++i) {
        const GifColorType& c = g.palette[g.frames[static_cast<std::size_t>(k)][i]];
        differ += c.Red != p.rgb[3 * i] || c.Green != p.rgb[3 * i + 1] || c.Blue != p.rgb[3 * i + 2];
      }
      EXPECT_EQ(differ, 0);
      EXPECT_EQ(g.delays[static_cast<std::size_t>(k)], 25);   // 4 a second
    }
    EXPECT_NE(g.frames[0], g.frames[2]);
  }
  // No picture chosen: no GIF, and a message (wrong arguments, as for the PNG files and the strip).
  EXPECT_EQ(app::RunBatch({Lessons + "05mat2.cfg", "--pictures", "2", "--every", "3", "--gif", "none.gif"}),
            app::BatchBadArguments);
  EXPECT_FALSE(fs::exists("none.gif"));
}

TEST_F(ViewTools, BatchTablesReadBackAsNumbersInEachConvention) {
  InFolder folder("orvante_batch_table_test");
  const char* was = std::getenv("ORVANTE_LANGUAGE");
  const std::string kept = was != nullptr ? was : "";
  struct Case { const char* lang; char sep, mark; const char* first; };
  const Case cases[] = {{"de", ';', ',', "Bild"}, {"en", ',', '.', "picture"}, {"fr", ';', ',', "image"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    ASSERT_EQ(app::RunBatch({Lessons + "09mode3.cfg", "--pictures", "4", "--lang", c.lang, "--csv", "v.csv", "--table",
                             "t.csv", "--modes", "m.csv"}),
              app::BatchOk);
    const std::string table = ReadAll("t.csv");
    ASSERT_EQ(table.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = Cells(table.substr(3), c.sep);
    const auto ints = Cells(ReadAll("v.csv"), ',', "\n");   // the integer CSV, the same rows
    ASSERT_EQ(rows.size(), 6u);                             // header, pictures 0..4
    ASSERT_EQ(ints.size(), 6u);
    EXPECT_EQ(rows[0][0], c.first);
    EXPECT_EQ(rows[0].size(), 2u + 80);
    EXPECT_NE(rows[0][2].find("(W1)"), std::string::npos);
    for (std::size_t r = 1; r <= 5; ++r) {
      ASSERT_EQ(rows[r].size(), 82u);
      ASSERT_EQ(ints[r].size(), 82u);
      EXPECT_EQ(Number(rows[r][0], c.mark), static_cast<double>(r - 1));
      for (std::size_t i = 2; i < 82; ++i) {
        // The CSV's integers are the displacements; the table has them in W1, exactly.
        const std::string& integer = ints[r][i];
        ASSERT_EQ(Number(rows[r][i], c.mark), std::stod(integer) / 1e7) << r << " " << i;
      }
    }
    // The modes: a3 of lesson 9 at the start is 1 W1, the others 0.
    const auto modes = Cells(ReadAll("m.csv").substr(3), c.sep);
    ASSERT_EQ(modes[0].size(), 18u);
    EXPECT_EQ(modes[0][4], "a3 (W1)");
    EXPECT_NEAR(Number(modes[1][4], c.mark), 1.0, 0.005);
    EXPECT_NEAR(Number(modes[1][2], c.mark), 0.0, 0.005);
  }
  // --lang is the program's setting for the run; the process goes on with its own.
  if (was != nullptr) {
    setenv("ORVANTE_LANGUAGE", kept.c_str(), 1);
  } else {
    unsetenv("ORVANTE_LANGUAGE");
  }
}

TEST(BatchArguments, ReadTheFilmAndTableOptions) {
  app::TBatchArgs a;
  std::string error;
  ASSERT_TRUE(app::ParseBatchArgs({"l.cfg", "--pictures", "3", "--gif", "f.gif", "--fps=25", "--table", "t.csv",
                                   "--modes=m.csv", "--modes-panel", "--compare"},
                                  a, error))
      << error;
  EXPECT_EQ(a.GifFile, "f.gif");
  EXPECT_EQ(a.Fps, 25);
  EXPECT_EQ(a.TableFile, "t.csv");
  EXPECT_EQ(a.ModesFile, "m.csv");
  EXPECT_TRUE(a.ModesPanel);
  EXPECT_TRUE(a.Compare);
  ASSERT_TRUE(app::ParseBatchArgs({"l.cfg", "--pictures", "3"}, a, error));
  EXPECT_EQ(a.Fps, 10);
  EXPECT_FALSE(a.ModesPanel || a.Compare);
  for (const char* fps : {"0", "51", "x"}) EXPECT_FALSE(app::ParseBatchArgs({"l.cfg", "--pictures", "1", "--fps", fps}, a, error)) << fps;
  EXPECT_FALSE(app::ParseBatchArgs({"l.cfg", "--pictures", "1", "--gif"}, a, error));
}

TEST(BatchTables, DecimalsAreExactAndWholeFilesAreWholeOrAbsent) {
  EXPECT_EQ(app::W1Decimal(10000000, ','), "1,0000000");
  EXPECT_EQ(app::W1Decimal(-1234567, '.'), "-0.1234567");
  EXPECT_EQ(app::W1Decimal(-2147483648LL, ','), "-214,7483648");
  EXPECT_EQ(app::Decimal7(-0.00000001, ','), "0,0000000");
  EXPECT_EQ(app::Decimal7(0.25, '.'), "0.2500000");
  InFolder folder("orvante_whole_file_test");
  {
    app::WholeFile f;
    std::string error;
    ASSERT_TRUE(f.Open("x.csv", error)) << error;
    f.Write("half");
    EXPECT_FALSE(fs::exists("x.csv"));
  }   // dropped
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
  app::WholeFile f;
  std::string error;
  ASSERT_TRUE(f.Open("x.csv", error)) << error;
  f.Write("whole");
  ASSERT_TRUE(f.Commit(error)) << error;
  EXPECT_EQ(ReadAll("x.csv"), "whole");
  ASSERT_EQ(mkfifo("fifo.csv", 0600), 0);
  EXPECT_FALSE(f.Open("fifo.csv", error));
  // A film the same way: refused for a FIFO, absent until finished, gone when dropped.
  platform::GifFilm film;
  EXPECT_FALSE(film.Begin("fifo.csv", 4, 4, &error));
  ASSERT_TRUE(film.Begin("f.gif", 4, 4, &error)) << error;
  const std::uint8_t pixels[16] = {};
  ASSERT_TRUE(film.Add(pixels, 10, &error)) << error;
  EXPECT_FALSE(fs::exists("f.gif"));
  film.Abandon();
  EXPECT_FALSE(fs::exists("f.gif"));
  ASSERT_TRUE(film.Begin("f.gif", 4, 4, &error)) << error;
  ASSERT_TRUE(film.Add(pixels, 10, &error)) << error;
  ASSERT_TRUE(film.Finish(&error)) << error;
  EXPECT_EQ(ReadAll("f.gif").substr(0, 6), "GIF89a");
  int files = 0;
  for (const auto& e : fs::directory_iterator(fs::current_path())) files += e.path().filename().string()[0] == '.' ? 100 : 1;
  EXPECT_EQ(files, 3);   // x.csv, fifo.csv, f.gif: no temporary file left
}

}  // namespace
