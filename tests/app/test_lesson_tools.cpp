// The lesson tools: damping levels and "-" undoing them, the recorder's trace, the time count,
// the info strip's texts, the hard-copy names and the overlay that never touches the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/lesson_tools_screen.h"
#include "app/app_state.h"
#include "app/batch.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/hard_copy.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/lesson_tools/reference_line.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace {

std::vector<std::uint8_t> Frame() { return testsupport::FrameCopy(); }
std::vector<std::uint8_t> Shown() { return testsupport::ShownCopy(); }

class LessonTools : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartLessonToolsScreen();
  }
  void TearDown() override {
    app::InitLessonTools();
    platform::ResetOverlaysForTests();
  }
};

// One link at 10 000 000 at rest, the rest of the chain flat, both ends fixed at 0.
void SingleLinkAtRest() {
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) *b = sim::ChainBuffer{};
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) (*b)[40] = 10000000;
  sim::LeftBoundary = sim::boundary::FixedZero;
  sim::RightBoundary = sim::boundary::FixedZero;
  sim::InstallBoundaries();
}

TEST_F(LessonTools, DampingLevelsSlowEachStepsChangeAndMinusUndoesThem) {
  // From rest the rule's own change is -600 000 for the link and +300 000 for each neighbour
  // (K = 0.03); friction on the mean velocity keeps (1 + d) / 2 of a change made from rest.
  struct Case { int level; std::int32_t middle, neighbour; };
  const Case cases[] = {{0, 9400000, 300000}, {1, 9400030, 299985}, {2, 9400300, 299850}, {3, 9403000, 298500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    app::SetDampingLevel(c.level);
    EXPECT_EQ(sim::Friction, app::DampingFactors[static_cast<std::size_t>(c.level)]);
    EXPECT_EQ(sim::Damping, 0.99999999);   // the program's own factor stays as it is
    SingleLinkAtRest();
    const sim::ChainBuffer before = *sim::yCur;
    sim::WaveStep();
    EXPECT_EQ((*sim::yNew)[40], c.middle);
    EXPECT_EQ((*sim::yNew)[39], c.neighbour);
    EXPECT_EQ((*sim::yNew)[41], c.neighbour);
    // The picture backwards undoes the friction: the chain is back at rest, exactly.
    sim::WaveStepBack();
    EXPECT_EQ(std::memcmp(sim::yCur->v, before.v, sizeof before.v), 0);
    EXPECT_EQ(std::memcmp(sim::yOld->v, before.v, sizeof before.v), 0);
  }
  app::SetDampingLevel(7);   // no such level: unchanged
  EXPECT_EQ(app::DampingLevel, 3);
}

TEST_F(LessonTools, F5CyclesTheLevelsAndComesBackToTheProgramsOwnStep) {
  const double own = sim::Damping;
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(app::DampingKey(app::KeyPlace::MainScreen));
    seen.push_back(app::DampingLevel);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(sim::Friction, 1.0);
  EXPECT_EQ(sim::Damping, own);
  EXPECT_EQ(own, 0.99999999);
}

TEST_F(LessonTools, TheRecorderTracesTheLinkAfterEveryStepAndTheClampAtEachPictureEnd) {
  sim::AddBell(30);
  app::StepsPerPicture = 10;
  // What the link does, step by step, computed apart from the pictures.
  const sim::ChainBuffer levels[4] = {*sim::yNew, *sim::yCur, *sim::yOld, *sim::yOlder};
  std::vector<std::int32_t> expected{(*sim::yNew)[36]};
  for (int k = 0; k < 400; ++k) {
    sim::WaveStep();
    expected.push_back((*sim::yNew)[36]);
  }
  *sim::yNew = levels[0];
  *sim::yCur = levels[1];
  *sim::yOld = levels[2];
  *sim::yOlder = levels[3];
  app::RecordLink(36);
  app::RecorderOn = true;
  for (int p = 0; p < 40; ++p) app::ShowPicture(10, 0);
  ASSERT_EQ(app::RecorderCount(), app::RecorderSteps);
  for (int age = 0; age < app::RecorderSteps; ++age) {
    ASSERT_EQ(app::RecorderSample(age), expected[expected.size() - 1 - static_cast<std::size_t>(age)]) << age;
  }
  EXPECT_EQ(app::StepsSinceReset, 400);
  // A clamp holding the link: each picture's last sample is the held value.
  static std::int32_t held = 0;
  held = 4321000;
  app::PickIndex = 36;
  app::PickValue = held;
  app::ShowPicture(10, 1);
  EXPECT_EQ(app::RecorderSample(0), held);
  EXPECT_NE(app::RecorderSample(1), held);
  // A reset starts the time and the trace again.
  app::LessonToolsChainReset();
  EXPECT_EQ(app::StepsSinceReset, 0);
  EXPECT_EQ(app::RecorderCount(), 1);
}

TEST_F(LessonTools, TheScaleIsTheSmallestStepThatHoldsTheTrace) {
  struct Case { std::int32_t peak; std::int64_t tenths; };
  const Case cases[] = {{0, 1}, {1000000, 1}, {1000001, 2}, {-4000000, 5}, {10000000, 10},
                        {-20000001, 50}, {2147483647, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    for (sim::ChainBuffer* b : {sim::yNew}) (*b)[5] = c.peak;
    app::RecordLink(5);
    EXPECT_EQ(app::RecorderScaleTenths(), c.tenths);
  }
}

TEST_F(LessonTools, ReversedWavePicturesCountTimeBackwards) {
  sim::AddBell(30);
  app::StepsPerPicture = 10;
  app::OnePicture();
  app::OnePicture();
  EXPECT_EQ(app::StepsSinceReset, 20);
  app::PictureBack();
  EXPECT_EQ(app::StepsSinceReset, 10);
  sim::CalcMode = sim::calc::HeatFlow;
  app::SelectCalcMode(sim::calc::HeatFlow);
  app::PictureBack();   // heat flow steps forward under "-"
  EXPECT_EQ(app::StepsSinceReset, 20);
}

TEST_F(LessonTools, TheInfoStripNamesTheSettingsInEachLanguage) {
  sim::LeftBoundary = sim::boundary::FixedZero;
  sim::RightBoundary = sim::boundary::Absorbing;
  sim::SetMaterialDeviation(sim::Deviation::I);
  app::SetDampingLevel(2);
  app::StepsSinceReset = 1234;
  struct Case { int language; const char* line1; const char* line2; };
  const Case cases[] = {
    {0, "Wellen  links: fest 0  rechts: unendlich  Kopplung mittel  Abweichung I",
     "10 Schr./Bild 60/s  Dämpfung mittel  t = 1234 Schr.  E = 0,0000 W1²/Schr.²"},
    {1, "Waves  left: fixed 0  right: absorbing  coupling medium  deviation I",
     "10 steps/picture 60/s  damping medium  t = 1234 steps  E = 0.0000 W1²/step²"},
    {2, "Ondes  gauche: fixe 0  droite: absorbant  couplage moyen  écart I",
     "10 pas/image 60/s  amortissement moyen  t = 1234 pas  E = 0,0000 W1²/pas²"},
  };
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) *b = sim::ChainBuffer{};
  for (const Case& c : cases) {
   display::Language = static_cast<std::int16_t>(c.language);
   EXPECT_EQ(app::InfoStripLine(1), c.line1);
   EXPECT_EQ(app::InfoStripLine(2), c.line2);
  }
  display::Language = 0;
  // No energy outside wave mode; a coupling between the levels shows its value.
  sim::CalcMode = sim::calc::HeatFlow;
  sim::Coupling = 0.045f;
  EXPECT_EQ(app::InfoStripLine(1), "Wärmeleitung  links: fest 0  rechts: unendlich  Kopplung K 0,045  Abweichung I");
  EXPECT_EQ(app::InfoStripLine(2).find("E ="), std::string::npos);
}

TEST_F(LessonTools, DecimalsFollowTheLanguage) {
  struct Case { long double v; int digits; const char* de; const char* en; };
  const Case cases[] = {{0.0123456L, 5, "0,012346", "0.012346"}, {12.5L, 3, "12,5", "12.5"},
                        {0.1L, 1, "0,1", "0.1"}, {50.0L, 1, "50", "50"}, {0.0L, 3, "0,00", "0.00"},
                        {3.0e-6L, 3, "3,00e-06", "3.00e-06"}};
  for (const Case& c : cases) {
    display::Language = 0;
    EXPECT_EQ(app::FormatDecimal(c.v, c.digits), c.de);
    display::Language = 1;
    EXPECT_EQ(app::FormatDecimal(c.v, c.digits), c.en);
  }
  display::Language = 0;
}

TEST_F(LessonTools, OverlaysLeaveTheFramebufferAndShowOnlyInTheShownFrame) {
  sim::AddBell(30);
  display::RedrawChain();
  const std::vector<std::uint8_t> before = Frame();
  EXPECT_EQ(Shown(), before) << "no tool on: the shown frame is the framebuffer";
  app::InfoStripKey(app::KeyPlace::MainScreen);
  ui::SetMousePos(100, 200);
  app::ReferenceLineKey(app::KeyPlace::MainScreen);
  app::RecordLink(30);
  app::RecorderOn = true;
  app::PlaceRecorderPanel();
  const std::vector<std::uint8_t> shown = Shown();
  EXPECT_EQ(Frame(), before);
  EXPECT_NE(shown, before);
  const int w = platform::FrameWidth();
  const int strip = app::InfoStripTop();
  for (int y = 0; y < platform::FrameHeight(); ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (shown[i] == before[i]) continue;
      const bool inStrip = y >= strip && y <= display::ScreenRegions[display::region::Simulation].Y2;
      const bool onLine = y == 200 && before[i] == display::ColorScheme.BackgroundColor;
      const bool inPanel = x >= app::RecorderX && x < app::RecorderX + app::RecorderWidth &&
                           y >= app::RecorderY && y < app::RecorderY + app::RecorderHeight;
      ASSERT_TRUE(inStrip || onLine || inPanel) << "pixel (" << x << ", " << y << ") changed";
    }
  }
  // The line lies under the chain: where a link is drawn on row 200, it keeps its colour.
  // The recorder's panel sits in a corner that covers no link.
  for (int i = 1; i <= sim::ActiveLength(); ++i) {
    const int x = display::ChainView.X1 + display::NewPoints[i].x;
    const int y = display::ChainView.Y1 + display::NewPoints[i].y;
    EXPECT_FALSE(x >= app::RecorderX && x < app::RecorderX + app::RecorderWidth && y >= app::RecorderY &&
                 y < app::RecorderY + app::RecorderHeight)
        << "link " << i;
  }
  // A popup holds them back; switched off, the shown frame is the framebuffer again.
  platform::HoldOverlays();
  EXPECT_EQ(Shown(), before);
  platform::ReleaseOverlays();
  app::InfoStripKey(app::KeyPlace::MainScreen);
  app::RemoveReferenceLineKey(app::KeyPlace::MainScreen);
  app::RemoveRecorderKey(app::KeyPlace::MainScreen);
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(app::LessonToolsActive());
}

// Numbered after the highest copy there is, so the numbers follow time; a link of that kind of
// name, one to nothing too, counts and is never written through.
TEST_F(LessonTools, HardCopiesAreNumberedAfterTheHighestInTheWorkingFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "orvante_hardcopy_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto was = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::ofstream("ORV0001.png") << "taken";
  std::ofstream("ORV0003.png") << "taken";
  std::string name;
  std::string error;
  ASSERT_TRUE(app::MakeHardCopy(name, error)) << error;
  EXPECT_EQ(name, "ORV0004.png");
  std::filesystem::create_symlink(dir / "outside" / "x.png", "ORV0005.png");
  ASSERT_TRUE(app::MakeHardCopy(name, error)) << error;
  EXPECT_EQ(name, "ORV0006.png");
  EXPECT_GT(std::filesystem::file_size("ORV0006.png"), 1000u);
  EXPECT_TRUE(std::filesystem::is_symlink("ORV0005.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "outside"));
  EXPECT_FALSE(std::filesystem::exists("ORV0002.png"));
  std::filesystem::current_path(was);
  std::filesystem::remove_all(dir);
}

TEST(BatchArguments, ReadEveryOptionInBothSpellings) {
  app::TBatchArgs a;
  std::string error;
  ASSERT_TRUE(app::ParseBatchArgs({"l.cfg", "--pictures", "12", "--steps=5", "--png", "out", "--every", "3",
                                   "--strip=s.png", "--csv", "v.csv", "--adapter", "ega", "--lang=fr",
                                   "--menus", "en", "--info"},
                                  a, error))
      << error;
  EXPECT_EQ(a.Config, "l.cfg");
  EXPECT_EQ(a.Pictures, 12);
  EXPECT_EQ(a.Steps, 5);
  EXPECT_EQ(a.PngDir, "out");
  EXPECT_EQ(a.Every, 3);
  EXPECT_EQ(a.StripFile, "s.png");
  EXPECT_EQ(a.CsvFile, "v.csv");
  EXPECT_EQ(a.Adapter, "ega");
  EXPECT_EQ(a.Language, "fr");
  EXPECT_EQ(a.Menus, "en");
  EXPECT_TRUE(a.Info);
  ASSERT_TRUE(app::ParseBatchArgs({"--help"}, a, error));
  EXPECT_TRUE(a.Help);
  EXPECT_FALSE(app::ParseBatchArgs({"l.cfg", "--pictures", "1", "--steps", "10001"}, a, error));
  EXPECT_FALSE(app::ParseBatchArgs({"l.cfg", "--pictures", "1", "--every", "0"}, a, error));
}

}  // namespace
