// The user-formula step: limits, damping, boundaries, the wave rule written out, set-up.
#include <cmath>
#include <string>
#include <vector>

#include "formula/formula_fixture.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"

namespace formula_test {
namespace {

using namespace formula;

class UserStepTest : public FormulaTest {
 protected:
  static void Bell(int centre) { sim::AddBell(centre); }
  static void SetFormula(const std::string& text) { FormulaText() = text; }
};

TEST_F(UserStepTest, ModuleInitialisation) {
  EXPECT_EQ(sim::UserStepRule, &UserStep);
  EXPECT_EQ(DefaultFormula, "2*y - ya + k* (dr-dl)         ");
  EXPECT_EQ(DefaultFormula.size(), 30u);
  EXPECT_EQ(InitialFormula, DefaultFormula);
  EXPECT_EQ(FormulaText(), DefaultFormula);
  sim::SelectStepRule(sim::calc::UserFormula);
  EXPECT_EQ(sim::StepRule, &UserStep);
}

TEST_F(UserStepTest, ConstantADrivesEveryLinkToTheDampedLimit) {
  SetFormula("A");
  UserStep();
  for (int i = 0; i <= sim::ChainLength; ++i) {
    ASSERT_EQ((*sim::yCur)[i], 2146999979) << i;
    ASSERT_EQ((*sim::yNew)[i], 2146999979) << i;
  }
  SetFormula("-A");
  UserStep();
  EXPECT_EQ((*sim::yNew)[5], -2146999979);
}

TEST_F(UserStepTest, InvalidOrEmptyFormulaTurnsLinksToZero) {
  for (const char* text : {"", "   ", "2y", "1/0", "k2*y"}) {
    sim::ResetChain();
    Bell(40);
    SetFormula(text);
    UserStep();
    for (int i = 0; i <= sim::ChainLength; ++i) ASSERT_EQ((*sim::yNew)[i], 0) << text << " link " << i;
    EXPECT_EQ(FormulaStatus, std::string(text) == "1/0" ? 5 : 0) << text;
  }
}

TEST_F(UserStepTest, DampingAndLimit) {
  SetFormula("y");
  (*sim::yCur)[10] = 60000000;
  (*sim::yCur)[11] = 49999999;
  UserStep();
  EXPECT_EQ((*sim::yNew)[10], 59999999);
  EXPECT_EQ((*sim::yNew)[11], 49999999);
  EXPECT_EQ(FormulaStatus, 2);
}

TEST_F(UserStepTest, VariablesPerLink) {
  // Each link sees its own Y, YA, DL and DR; K is the first-zone coupling everywhere.
  sim::Coupling = 0.5f;
  sim::Coupling2 = 7.0f;
  sim::MaterialIndex = 40;
  for (int i = -1; i <= 81; ++i) {
    (*sim::yCur)[i] = i * i;
    (*sim::yOld)[i] = 3 * i;
  }
  sim::LeftBoundaryProc = nullptr;
  sim::RightBoundaryProc = nullptr;
  SetFormula("1000*y + ya + 10*dl + 100*dr + 1000000*k");
  UserStep();
  for (int i = 0; i <= 80; ++i) {
    const long long y = static_cast<long long>(i) * i;
    const long long dl = y - static_cast<long long>(i - 1) * (i - 1);
    const long long dr = static_cast<long long>(i + 1) * (i + 1) - y;
    ASSERT_EQ((*sim::yCur)[i], 1000 * y + 3 * i + 10 * dl + 100 * dr + 500000) << i;
  }
}

TEST_F(UserStepTest, DifferencesSaturate) {
  SetFormula("dl");
  (*sim::yCur)[9] = INT32_MIN;
  (*sim::yCur)[10] = INT32_MAX;
  UserStep();
  EXPECT_EQ((*sim::yNew)[10], 2146999979);   // limited, then damped
  EXPECT_EQ((*sim::yNew)[11], -2146999979);  // and limited at the low end
}

TEST_F(UserStepTest, BoundariesRunAfterTheLinksAndThenTheRotation) {
  sim::LeftBoundary = sim::boundary::FixedW1;    // fixed at W1
  sim::RightBoundary = sim::boundary::FixedZero;   // fixed at 0
  sim::InstallBoundaries();
  SetFormula("1000");
  (*sim::yCur)[3] = 77;
  UserStep();
  EXPECT_EQ((*sim::yNew)[0], 10000000);
  EXPECT_EQ((*sim::yNew)[80], 0);
  EXPECT_EQ((*sim::yNew)[40], 1000);
  EXPECT_EQ((*sim::yOld)[3], 77);           // the former current level
  EXPECT_EQ((*sim::yCur)[40], 1000);
}

TEST_F(UserStepTest, PulsesHaveNoEffect) {
  sim::StartLeftPulse();
  SetFormula("0");
  UserStep();
  EXPECT_EQ(sim::LeftPulseCounter, sim::PulseLength);
  EXPECT_EQ((*sim::yNew)[0], 0);
}

TEST_F(UserStepTest, DamagedChainLengthStaysInsideTheBuffers) {
  sim::LeftBoundaryProc = nullptr;
  sim::RightBoundaryProc = nullptr;
  SetFormula("5");
  sim::ChainLength = 500;
  UserStep();
  EXPECT_EQ((*sim::yCur)[sim::MaxChainLength], 5);
  EXPECT_EQ((*sim::yCur)[sim::LastIndex], 0);
  sim::ChainLength = -7;
  SetFormula("6");
  UserStep();
  EXPECT_EQ((*sim::yCur)[0], 6);
  EXPECT_EQ((*sim::yCur)[sim::MaxChainLength], 5);
}

TEST_F(UserStepTest, WithoutVariablesTheFormulaReadsZeros) {
  ClearVariableTable();
  Bell(40);
  UserStep();   // every variable undefined: the default formula gives 0
  for (int i = 0; i <= sim::ChainLength; ++i) ASSERT_EQ((*sim::yCur)[i], 0) << i;
  EXPECT_EQ(FormulaStatus, 2);
}

TEST_F(UserStepTest, FormulaTextBinding) {
  std::string line = "7                             ";
  BindFormulaText(&line);
  EXPECT_EQ(&FormulaText(), &line);
  UserStep();
  EXPECT_EQ((*sim::yCur)[20], 7);
  line[0] = '8';   // edited in place: the next step sees it
  UserStep();
  EXPECT_EQ((*sim::yCur)[20], 8);
  BindFormulaText(nullptr);
  EXPECT_EQ(FormulaText(), DefaultFormula);
}

TEST_F(UserStepTest, SetUpSamplesLinkThree) {
  ResetFormulaModule();
  (*sim::yCur)[2] = INT32_MIN;
  (*sim::yCur)[3] = 50;
  (*sim::yCur)[4] = 20;
  (*sim::yNew)[3] = 11;
  (*sim::yOld)[3] = -4;
  SetUpFormulaVariables();
  EXPECT_EQ(VariableValue(CodeY, 1), 50);
  EXPECT_EQ(VariableValue(CodeYN, 1), 11);
  EXPECT_EQ(VariableValue(CodeYA, 1), -4);
  EXPECT_EQ(VariableValue(CodeK, 1), static_cast<Extended>(0.03f));
  EXPECT_EQ(VariableValue(CodeDL, 1), INT32_MAX);   // saturated difference
  EXPECT_EQ(VariableValue(CodeDR, 1), -30);
  EXPECT_EQ(VariableValue(CodeA, 1), 1E11L);
  // YN is never updated by the step.
  UserStep();
  EXPECT_EQ(VariableValue(CodeYN, 1), 11);
}

TEST_F(UserStepTest, OverflowMessageOncePerStep) {
  SetFormula(std::string(19, '(') + "1");
  Bell(40);
  UserStep();
  EXPECT_EQ(OverflowMessages, 1);
  for (int i = 0; i <= sim::ChainLength; ++i) ASSERT_EQ((*sim::yCur)[i], 0) << i;
  EXPECT_EQ(FormulaStatus, 0);
  UserStep();
  EXPECT_EQ(OverflowMessages, 2);
  // The same through the rescanning evaluator.
  UseScannedFormula = false;
  UserStep();
  EXPECT_EQ(OverflowMessages, 3);
  // Outside the step every overflow shows it again.
  std::int16_t status = 0;
  EvaluateFormula(FormulaText(), status);
  EvaluateFormula(FormulaText(), status);
  EXPECT_EQ(OverflowMessages, 5);
}

// A copy of everything a step changes, so two rules can start from the same state.
struct SimState {
  sim::ChainBuffer levels[4];
  std::int16_t leftPhase, rightPhase, leftPulse, rightPulse;
  static SimState Save() {
    return {{*sim::yNew, *sim::yCur, *sim::yOld, *sim::yOlder},
            sim::LeftPhase, sim::RightPhase, sim::LeftPulseCounter, sim::RightPulseCounter};
  }
  void Restore() const {
    *sim::yNew = levels[0];
    *sim::yCur = levels[1];
    *sim::yOld = levels[2];
    *sim::yOlder = levels[3];
    sim::LeftPhase = leftPhase;
    sim::RightPhase = rightPhase;
    sim::LeftPulseCounter = leftPulse;
    sim::RightPulseCounter = rightPulse;
  }
};

// k * lap(i) lies exactly halfway between two integers: there the wave step rounds the product
// alone while the formula rounds the whole sum, and ties to even may differ by one.
bool CouplingTie(const sim::ChainBuffer& cur, int i, float k) {
  const long long lap = static_cast<long long>(cur[i - 1]) - 2LL * cur[i] + cur[i + 1];
  const Extended p = static_cast<Extended>(lap) * k;
  return p - std::floor(p) == 0.5L;
}

// Steps the wave rule and the default formula side by side from the same state, link by link.
// A difference is allowed only where the wave step's product was a tie (at an end link the
// boundary condition may carry it to the outer neighbour).
struct Comparison {
  int compared = 0;
  int ties = 0;
  int watchedMoved = 0;   // steps in which the watched link was displaced
};
void CompareWithWaveStep(int steps, int watch, Comparison& c) {
  for (int s = 0; s < steps; ++s) {
    const SimState before = SimState::Save();
    sim::WaveStep();
    const SimState wave = SimState::Save();
    before.Restore();
    UserStep();
    const SimState user = SimState::Save();
    const int n = sim::ChainLength;
    for (int l = 0; l < 4; ++l)
      for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
        ++c.compared;
        if (wave.levels[l][i] == user.levels[l][i]) continue;
        const int link = i < 0 ? 0 : (i > n ? n : i);
        ASSERT_TRUE(CouplingTie(before.levels[1], link, sim::Coupling))
            << "step " << s << " level " << l << " link " << i;
        ++c.ties;
      }
    ASSERT_EQ(wave.leftPhase, user.leftPhase);
    ASSERT_EQ(wave.rightPhase, user.rightPhase);
    if (wave.levels[1][watch] != 0) ++c.watchedMoved;
    wave.Restore();   // carry on from the wave state so a tie does not spread
  }
}

TEST_F(UserStepTest, DefaultFormulaIsTheWaveStep) {
  struct Scene { int length; int left, right; int bell; sim::CouplingLevel level; };
  const Scene scenes[] = {
      {128, 2, 1, 40, sim::CouplingLevel::Medium},   // the start-up ends
      {80, 3, 5, 60, sim::CouplingLevel::Large},
      {64, 7, 2, 20, sim::CouplingLevel::Small},     // a periodic drive
  };
  for (const Scene& sc : scenes) {
    sim::NewAll();
    sim::SetChainLength(sc.length);
    sim::SetCouplingLevel(sc.level);
    sim::LeftBoundary = static_cast<std::uint8_t>(sc.left);
    sim::RightBoundary = static_cast<std::uint8_t>(sc.right);
    sim::InstallBoundaries();
    Bell(sc.bell);
    Comparison c;
    CompareWithWaveStep(2000, sc.bell + 20, c);
    EXPECT_EQ(c.compared, 2000 * 4 * 133);
    // With these amplitudes k * lap never lands on a tie, so the chains are equal throughout.
    EXPECT_EQ(c.ties, 0) << sc.length;
    EXPECT_GT(c.watchedMoved, 100) << "the wave has travelled";
  }
}

TEST_F(UserStepTest, TieDetectorFindsExactHalves) {
  sim::ChainBuffer b{};
  b[1] = 268435456;   // lap of link 0 = 2^28: 0.03f * 2^28 ends in exactly .5
  EXPECT_TRUE(CouplingTie(b, 0, 0.03f));
  b[1] = 100;
  EXPECT_FALSE(CouplingTie(b, 0, 0.03f));
}

}  // namespace
}  // namespace formula_test
