// The formula's stack-overflow message as the program installs it: tone, text row, one key;
// once per time step, and once per nonstop run, so that a run with an overflowing formula
// still stops on a key or a click.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/overflow_message.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "formula/formula.h"
#include "formula/user_step.h"
#include "platform/headless.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace {

// Twenty characters that overflow the parser stack at every evaluation.
const std::string Overflowing = std::string(19, '(') + "1";

int Tones1000() {
  int n = 0;
  for (const auto& [hz, ms] : platform::headless::Tones()) n += hz == 1000 ? 1 : 0;
  return n;
}

class OverflowMessage : public ::testing::Test {
 protected:
  void SetUp() override { Start("wait 60000\n"); }
  void TearDown() override { formula::ResetFormulaModule(); }

  // The main screen in the user-formula mode with the overflowing formula.
  static void Start(std::string_view script) {
    displaytest::StartScreen("vga", script);
    formula::ResetFormulaModule();
    formula::SetUpFormulaVariables();
    app::InstallOverflowMessage();
    app::InitAppState();
    app::InitRunControl();
    sim::SetChainLength(80);
    display::SetUpViews();
    display::SetMessageTexts();
    display::ClearRegion(1);
    formula::FormulaText() = Overflowing;
    sim::CalcMode = 3;
    app::SelectCalcMode(3);
    display::DrawChain();
  }
};

// Without a graphics screen the text goes to the console.
void StartTextOnly(std::string_view script) {
  platform::ResetGraphicsForTests();
  platform::ResetInputForTests();
  platform::headless::Install(script);
  platform::headless::SetQuitHandler(displaytest::ThrowOnQuit);
}

TEST_F(OverflowMessage, ToneTextAndOneKey) {
  StartTextOnly("type xz\n");
  testing::internal::CaptureStdout();
  std::int16_t status = -1;
  formula::EvaluateFormula(Overflowing, status);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown, "Stack-Überlauf bei der Formelauswertung.  Jeder Tastendruck -> Weiter\n");
  const std::vector<std::pair<int, int>> tones = platform::headless::Tones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0], std::make_pair(1000, 500));
  ASSERT_TRUE(platform::KeyPressed());   // only the first key was taken
  EXPECT_EQ(platform::ReadKey(), 'z');
}

TEST_F(OverflowMessage, TheTextIsInTheMessageLanguage) {
  struct Case { std::int16_t language; const char* text; };
  for (const Case& c : {Case{1, "Stack overflow while evaluating the formula.  Any key -> continue\n"},
                        Case{2, "Débordement de pile dans la formule.  Une touche -> continuer\n"}}) {
    StartTextOnly("type x\n");
    display::Language = c.language;
    testing::internal::CaptureStdout();
    std::int16_t status = -1;
    formula::EvaluateFormula(Overflowing, status);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
  }
  display::Language = 0;
}

TEST_F(OverflowMessage, AnExtendedKeyIsReadWhole) {
  StartTextOnly("key f1\ntype z\n");
  testing::internal::CaptureStdout();
  std::int16_t status = -1;
  formula::EvaluateFormula(Overflowing, status);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'z');
}

TEST_F(OverflowMessage, OncePerStepOutsideARunOncePerRunInside) {
  Start("type abcdefghij\n");
  app::StepsPerPicture = 3;
  app::OnePicture();
  EXPECT_EQ(Tones1000(), 3) << "one message for each of the picture's steps";
  app::BeginRunMessages();
  app::OnePicture();
  app::OnePicture();
  EXPECT_EQ(Tones1000(), 4) << "one message for the whole run";
  app::EndRunMessages();
  app::OnePicture();
  EXPECT_EQ(Tones1000(), 7) << "after the run, one a step again";
}

// A nonstop run with the overflowing formula: the first key answers the message, the run goes
// on, and the next key or click ends it, as with any formula.
struct StopCase {
  const char* what;
  const char* stop;   // script lines after the message was answered
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }
class NonstopWithOverflow : public OverflowMessage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NonstopWithOverflow, StopsAfterTheMessageWasAnswered) {
  Start(std::string("wait 1000\ntype a\nwait 500\n") + GetParam().stop + "wait 100000\n");
  app::StepsPerPicture = 2;
  app::NonstopRun();
  EXPECT_EQ(Tones1000(), 1);
  EXPECT_GE(platform::Milliseconds(), 1500u) << "the run went on after the message";
  EXPECT_LT(platform::Milliseconds(), 3000u) << "the stop came at once";
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_FALSE(ui::MouseButtonDown());
  // After the run the next overflow shows again.
  platform::headless::AppendScript("wait 10\ntype qr\n");
  app::OnePicture();
  EXPECT_EQ(Tones1000(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, NonstopWithOverflow,
    ::testing::Values(StopCase{"key", "type x\n"}, StopCase{"click", "click 300 200\n"}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.what); });

}  // namespace
