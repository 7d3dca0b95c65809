// Run control: calculation mode and title, one picture, the picture backwards, nonstop run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace {

using displaytest::Pixel;

// Copies of the four time levels, always in the order yNew, yCur, yOld, yOlder. The tests index by
// that order, so levels[1] is yCur and levels[2] is yOld.
struct Levels {
  sim::ChainBuffer levels[4];
  static Levels Take() { return {{*sim::yNew, *sim::yCur, *sim::yOld, *sim::yOlder}}; }
  // Writes the values into whichever buffers the four pointers name at this moment. The pointers
  // themselves are neither saved nor restored.
  void Put() const {
    *sim::yNew = levels[0];
    *sim::yCur = levels[1];
    *sim::yOld = levels[2];
    *sim::yOlder = levels[3];
  }
};

bool Same(const sim::ChainBuffer& a, const sim::ChainBuffer& b) {
  // Compares the whole of v bit for bit, not only the links within the current chain length.
  return std::memcmp(a.v, b.v, sizeof a.v) == 0;
}

// The script is a list of timed inputs such as "wait 300" and "type x"; the empty default leaves
// the run without input.
void StartMainScreen(std::string_view script = "") {
  displaytest::StartScreen("vga", script);
  app::InitAppState();
  app::InitRunControl();
  sim::SetChainLength(128);
  display::SetUpViews();
  display::SetMessageTexts();
  display::ClearRegion(1);
  app::SelectCalcMode(sim::CalcMode);
  display::DrawChain();
}

class RunControl : public ::testing::Test {
 protected:
  void SetUp() override { StartMainScreen(); }
};

TEST_F(RunControl, SelectCalcModeInstallsRuleAndTitle) {
  static void (*const user)() = [] {};
  sim::UserStepRule = user;
  struct Case { int mode; sim::StepProc rule; const std::string* title; };
  // The title is held by address, so each case compares with the text in force at that moment.
  // Mode 11 steps the waves backwards under the same title as mode 1.
  const Case cases[] = {{1, sim::WaveStep, &display::TitleWaves},
                        {2, sim::HeatStep, &display::TitleHeatFlow},
                        {3, user, &display::TitleUserFunction},
                        {11, sim::WaveStepBack, &display::TitleWaves}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    app::SelectCalcMode(c.mode);
    EXPECT_EQ(sim::StepRule, c.rule);
    EXPECT_EQ(display::ModeTitle, *c.title);
  }
  // A mode without a rule keeps both rule and title, and still draws the title box.
  app::SelectCalcMode(2);
  // Paints colour 4 over the title area, so that the colours 2 and 15 found below can only come
  // from a new drawing by SelectCalcMode(12). The viewport covers the whole screen, which makes
  // the bar's coordinates absolute.
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetFillStyle(platform::SolidFill, 4);
  platform::Bar(200, 20, 410, 39);
  app::SelectCalcMode(12);
  EXPECT_EQ(sim::StepRule, &sim::HeatStep);
  EXPECT_EQ(display::ModeTitle, display::TitleHeatFlow);
  EXPECT_EQ(Pixel(200, 20), 2);
  EXPECT_EQ(Pixel(300, 22), 15);
}

TEST_F(RunControl, OnePictureAdvancesExactlyStepsPerPicture) {
  for (int steps : {1, 100}) {
    SCOPED_TRACE(steps);
    sim::NewAll();
    sim::AddBell(64);
    app::SelectCalcMode(1);
    // The expected result comes from calling WaveStep directly; then the start values are put back
    // and OnePicture has to reach the same four levels exactly. Without Put the picture would
    // start from the already advanced chain.
    const Levels start = Levels::Take();
    for (int k = 0; k < steps; ++k) sim::WaveStep();
    const Levels expected = Levels::Take();
    start.Put();
    app::StepsPerPicture = static_cast<std::int16_t>(steps);
    app::OnePicture();
    for (int l = 0; l < 4; ++l) EXPECT_TRUE(Same(Levels::Take().levels[l], expected.levels[l])) << l;
    // The drawn point must belong to the newest level, so the picture has to be computed after its
    // last step.
    EXPECT_EQ(display::NewPoints[64].y,
              display::WorldToScreenY((*sim::yNew)[64], display::ChainView));
  }
}

TEST_F(RunControl, PictureBackInWaveModeRetraces) {
  sim::AddBell(64);
  const Levels start = Levels::Take();
  app::StepsPerPicture = 10;
  app::OnePicture();
  // Makes sure that the chain has moved; otherwise a PictureBack that did nothing would pass the
  // comparisons below.
  ASSERT_FALSE(Same(*sim::yCur, start.levels[1]));
  // Hidden beforehand, so that the MouseShown check tests what PictureBack does with the pointer.
  ui::HideMouse();
  app::PictureBack();
  EXPECT_EQ(ui::MouseShown, 1) << "the pointer is shown after the picture";
  EXPECT_TRUE(Same(*sim::yCur, start.levels[1]));
  EXPECT_TRUE(Same(*sim::yOld, start.levels[2]));
  // The backward rule holds for the one picture only: mode, rule and title must be those of the
  // forward run again.
  EXPECT_EQ(sim::CalcMode, 1);
  EXPECT_EQ(sim::StepRule, &sim::WaveStep);
  EXPECT_EQ(display::ModeTitle, display::TitleWaves);
}

// In mode 2 PictureBack is expected to give the same yNew and yCur as five direct calls of
// HeatStep from the same start, and to leave rule and title alone.
TEST_F(RunControl, PictureBackInHeatModeStepsForward) {
  sim::CalcMode = 2;
  app::SelectCalcMode(2);
  sim::InstallBoundaries();
  sim::AddBell(64);
  const Levels start = Levels::Take();
  for (int k = 0; k < 5; ++k) sim::HeatStep();
  const Levels forward = Levels::Take();
  start.Put();
  app::StepsPerPicture = 5;
  app::PictureBack();
  EXPECT_TRUE(Same(*sim::yNew, forward.levels[0]));
  EXPECT_TRUE(Same(*sim::yCur, forward.levels[1]));
  EXPECT_EQ(sim::CalcMode, 2);
  EXPECT_EQ(sim::StepRule, &sim::HeatStep);
  EXPECT_EQ(display::ModeTitle, display::TitleHeatFlow);
}

// Counts the pictures of a nonstop run.
int gPictures = 0;
// Stands in for ShowPicture through the ShowPictureProc hook and passes the call on, so the chain
// is still stepped and drawn while being counted.
void CountingPicture(std::int16_t steps, std::int16_t clamp) {
  ++gPictures;
  app::ShowPicture(steps, clamp);
}

// The counter outlives a single test and is therefore set to zero here. The long last wait in the
// scripts makes a missed stop visible: the run would go on and exceed the limit of 100 pictures.
void RunNonstopWith(std::string_view script) {
  StartMainScreen(script);
  gPictures = 0;
  app::ShowPictureProc = CountingPicture;
  app::StartNonstop = 1;
  app::NonstopRun();
}

TEST(NonstopRun, StopsOnAKeyAndDiscardsIt) {
  RunNonstopWith("wait 300\ntype x\nwait 100000\n");
  // At about 60 pictures a second, 300 ms give some 18 pictures. The limits are wide, yet far
  // below the roughly 6000 of a run through the whole 100000 ms.
  EXPECT_GE(gPictures, 10);
  EXPECT_LT(gPictures, 100);
  EXPECT_GE(platform::Milliseconds(), 300u);
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_EQ(app::StartNonstop, 0);
  EXPECT_EQ(app::PointerX, 600);
  EXPECT_EQ(app::PointerY, 140);
}

TEST(NonstopRun, StopsOnAMouseButton) {
  RunNonstopWith("wait 300\npress left\nwait 200\nrelease left\nwait 100000\n");
  EXPECT_GE(gPictures, 10);
  EXPECT_LT(gPictures, 100);
  EXPECT_FALSE(ui::MouseButtonDown());
  // The button goes down at 300 ms and up at 500 ms, so a run that returned at the press would end
  // too early for this check.
  EXPECT_GE(platform::Milliseconds(), 500u) << "waits for the button to be released";
}

TEST(NonstopRun, StopsWhenThePointerEntersTheTopRows) {
  // The pointer is in row 35 at 200 ms and in row 34 at 400 ms. Ending no earlier than 400 ms
  // shows that 34 is the first row that stops the run, counted from below.
  RunNonstopWith("wait 200\nmove 300 35\nwait 200\nmove 300 34\nwait 100000\n");
  EXPECT_GE(platform::Milliseconds(), 400u) << "row 35 does not stop the run";
  EXPECT_LT(gPictures, 100);
  EXPECT_EQ(app::PointerY, 34);
  EXPECT_EQ(app::PointerX, 300);
}

TEST(NonstopRun, ShowsTheStopHintThenTheContinuePrompt) {
  RunNonstopWith("wait 100\ntype x\nwait 100000\n");
  // The continue prompt (German) starts with 13 blanks: its first character cell is at x 109.
  EXPECT_EQ(displaytest::CountColor(5, 464, 108, 471, 14), 0);
  // Thirteen blanks of 8 pixels from x 5 end at 108. No text colour there means the stop hint is
  // gone; more than 20 such pixels further right mean that the prompt is drawn.
  EXPECT_GT(displaytest::CountColor(109, 464, 300, 471, 14), 20);
}

}  // namespace
