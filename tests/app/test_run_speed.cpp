// The speed key F6: stepped pictures a second in the nonstop run and experiment mode, counted in
// the headless backend's virtual time, and the program's own pace at the first level.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/experiment.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/run_control.h"
#include "app/run_speed.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/steps.h"

namespace {

int gSteps = 0;
void CountingStep() {
  ++gSteps;
  sim::WaveStep();
}

void StartMainScreen(std::string_view script) {
  displaytest::StartScreen("vga", script);
  app::InitAppState();
  app::InitRunControl();
  app::InitLessonTools();
  app::InitRunSpeed();
  display::SetUpViews();
  display::SetMessageTexts();
  display::ClearRegion(1);
  app::SelectCalcMode(sim::CalcMode);
  display::DrawChain();
  app::StepsPerPicture = 1;
  sim::StepRule = CountingStep;
  gSteps = 0;
}

// Three seconds of a run at each level: as many stepped pictures as the level says (the first
// one at once), whatever the display's own 60 pictures a second.
TEST(RunSpeed, TheNonstopRunStepsAtTheChosenPicturesASecond) {
  const int expected[] = {180, 60, 18, 6};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    StartMainScreen("wait 3000\ntype x\nwait 100000\n");
    app::SpeedLevel = level;
    app::NonstopRun();
    EXPECT_NEAR(gSteps, expected[level], 1);
  }
}

TEST(RunSpeed, ExperimentModeStepsAtTheChosenPicturesASecond) {
  const int expected[] = {180, 60, 18, 6};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    StartMainScreen("wait 3000\nkey esc\nwait 100000\n");
    app::SpeedLevel = level;
    app::ClampX = 350;
    app::ClampY = 240;
    app::ExperimentMode();
    EXPECT_NEAR(gSteps, expected[level], 1);
  }
}

// F6 during the run: 60 a second for one second, then 20; the key does not stop the run.
TEST(RunSpeed, F6ChangesTheSpeedWhileTheChainRuns) {
  StartMainScreen("wait 1000\nkey f6\nwait 1000\ntype x\nwait 100000\n");
  app::NonstopRun();
  EXPECT_EQ(app::SpeedLevel, 1);
  EXPECT_NEAR(gSteps, 60 + 20, 2);
  EXPECT_GE(platform::Milliseconds(), 2000u);
}

TEST(RunSpeed, F6CyclesTheLevelsAndTheInfoStripShowsIt) {
  StartMainScreen("wait 60000\n");
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(app::SpeedKey(app::KeyPlace::MainScreen));
    seen.push_back(app::PicturesPerSecond());
  }
  EXPECT_EQ(seen, (std::vector<int>{20, 6, 2, 60}));
  app::SpeedKey(app::KeyPlace::MainScreen);
  display::Language = 0;
  EXPECT_EQ(app::InfoStripLine(2).substr(0, 18), "1 Schr./Bild 20/s ");
  display::Language = 1;
  EXPECT_EQ(app::InfoStripLine(2).substr(0, 20), "1 step/picture 20/s ");
  display::Language = 0;
}

}  // namespace
