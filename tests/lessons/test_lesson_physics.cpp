// Every ready lesson, opened as the program opens it and stepped with the program's own rules,
// against the textbook formula it demonstrates (lessons/lesson_physics.h), within the error
// the chain's discretisation allows. A change that spoils the physics of a lesson fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "display/display_init.h"
#include "display/texts.h"
#include "formula/user_step.h"
#include "io/config_file.h"
#include "lessons/lesson_book.h"
#include "lessons/lesson_physics.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/chain_energy.h"
#include "sim/chain_modes.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "support/headless_fixture.h"

namespace {

const std::string LessonDir = ORVANTE_TEST_DATA "/../lessons/";

// ---- opening and running a lesson

// Opens the lesson's file as the command line does: load, step rule, boundaries, formula.
bool Open(const std::string& name) {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
  io::InitConfigFile();
  io::BindProgramSettings(lessons::StepsPerPicture, lessons::StartInExperiment, lessons::StartNonstop);
  if (!io::LoadConfig(LessonDir + name + ".cfg")) return false;
  sim::SelectStepRule(sim::CalcMode);
  sim::InstallBoundaries();
  formula::FormulaText() = io::ConfigFormula;
  return true;
}

void Steps(int n) {
  for (int t = 0; t < n; ++t) sim::StepRule();
}

double At(int i) { return (*sim::yNew)[i]; }
double W1() { return sim::W1; }

// The largest (sign +1) or smallest (sign -1) displacement of links first..last, with its
// position refined by the parabola through it and its neighbours.
struct Extreme {
  double x;
  double value;
};
Extreme Find(int first, int last, int sign) {
  int best = first;
  for (int i = first; i <= last; ++i)
    if (sign * At(i) > sign * At(best)) best = i;
  Extreme e{static_cast<double>(best), At(best)};
  if (best > first && best < last) {
    const double l = At(best - 1), c = At(best), r = At(best + 1);
    const double d = l - 2 * c + r;
    if (d != 0) {
      const double dx = 0.5 * (l - r) / d;
      e.x = best + dx;
      e.value = c - 0.25 * (l - r) * dx;
    }
  }
  return e;
}
double Highest(int first, int last) { return Find(first, last, 1).value; }
double Lowest(int first, int last) { return Find(first, last, -1).value; }

// The highest displacement link i reaches within the next `steps` steps, in W1.
double HighestOfLink(int i, int steps) {
  double top = 0;
  for (int t = 0; t < steps; ++t) {
    sim::StepRule();
    top = std::max(top, At(i));
  }
  return top / W1();
}

// Links per step of the highest point between the two times (steps after opening).
double PeakSpeed(int t1, int t2) {
  Steps(t1);
  const double x1 = Find(0, sim::ChainLength, 1).x;
  Steps(t2 - t1);
  return (Find(0, sim::ChainLength, 1).x - x1) / (t2 - t1);
}

// Period of link i in steps: the mean spacing of its upward zero crossings after `from` steps,
// over `crossings` periods.
double Period(int i, int from, int crossings) {
  Steps(from);
  std::vector<double> ups;
  double before = At(i);
  for (int t = from + 1; ups.size() < static_cast<std::size_t>(crossings) + 1 && t < from + 100000; ++t) {
    sim::StepRule();
    const double now = At(i);
    if (before < 0 && now >= 0) ups.push_back(t - 1 + before / (before - now));
    before = now;
  }
  if (ups.size() < 2) return 0;
  return (ups.back() - ups.front()) / (ups.size() - 1);
}

double Sum() {
  double s = 0;
  for (int i = 0; i <= sim::ChainLength; ++i) s += At(i);
  return s;
}
// Variance of the displacements taken as a distribution along the chain, in links squared.
double Variance() {
  double s = 0, m1 = 0, m2 = 0;
  for (int i = 0; i <= sim::ChainLength; ++i) {
    s += At(i);
    m1 += i * At(i);
    m2 += static_cast<double>(i) * i * At(i);
  }
  return m2 / s - (m1 / s) * (m1 / s);
}

// The reflected pulse's share of the energy: the part left of the material change.
double LeftShare() {
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  return static_cast<double>(e.Left / (e.Left + e.Right));
}
// The modes panel's amplitude of mode n, and the largest of the other modes, in W1.
double Mode(int n) { return sim::ModeAmplitudes()[static_cast<std::size_t>(n - 1)] / W1(); }
double LargestOtherMode(int n) {
  double top = 0;
  for (int k = 1; k <= sim::ModeCount; ++k)
    if (k != n) top = std::max(top, std::abs(Mode(k)));
  return top;
}

double K() { return sim::Coupling; }
double D() { return sim::Diffusion; }

// ---- the table: lesson, quantity, measurement, expected value, tolerance

struct Row {
  const char* Lesson;
  const char* Quantity;
  double (*Measure)();
  double (*Expected)();
  double Tolerance;
};

const Row Table[] = {
    {"01fest", "speed_links_per_step", [] { return PeakSpeed(100, 500); },
     [] { return lessons::WaveSpeed(K()); }, 0.003},
    {"01fest", "reflected_amplitude", [] { Steps(900); return Lowest(0, 128) / W1(); },
     [] { return -1.0; }, 0.03},
    {"02offen", "speed_links_per_step", [] { return PeakSpeed(100, 300); },
     [] { return lessons::WaveSpeed(K()); }, 0.003},
    {"02offen", "end_link_at_reflection", [] { return HighestOfLink(128, 900); },
     [] { return 2.0; }, 0.05},
    {"02offen", "reflected_amplitude", [] { Steps(700); return Highest(0, 128) / W1(); },
     [] { return 1.0; }, 0.03},
    {"03zwei", "speed_links_per_step", [] { return PeakSpeed(50, 250); },
     [] { return lessons::WaveSpeed(K()); }, 0.003},
    {"03zwei", "middle_when_they_meet", [] { return HighestOfLink(64, 600); },
     [] { return 2.0; }, 0.02},
    {"03zwei", "each_after_passing", [] { Steps(700); return Highest(0, 128) / W1(); },
     [] { return 1.0; }, 0.02},
    {"04absorb", "left_after_absorption", [] {
       Steps(800);
       return std::max(Highest(0, 80), -Lowest(0, 80)) / W1(); },
     [] { return 0.0; }, 0.05},
    {"05mat2", "reflected", [] { Steps(280); return Highest(0, 40) / W1(); },
     [] { return lessons::ReflectionFactor(2); }, 0.01},
    {"05mat2", "transmitted", [] { Steps(280); return Highest(41, 128) / W1(); },
     [] { return lessons::TransmissionFactor(2); }, 0.01},
    {"05mat2", "reflected_energy_share", [] { Steps(280); return LeftShare(); },
     [] { return std::pow(lessons::ReflectionFactor(2), 2); }, 0.003},
    {"06mat3", "reflected_energy_share", [] { Steps(280); return LeftShare(); },
     [] { return std::pow(lessons::ReflectionFactor(3), 2); }, 0.003},
    {"06mat3", "reflected", [] { Steps(280); return Highest(0, 40) / W1(); },
     [] { return lessons::ReflectionFactor(3); }, 0.01},
    {"06mat3", "transmitted", [] { Steps(280); return Highest(41, 128) / W1(); },
     [] { return lessons::TransmissionFactor(3); }, 0.01},
    {"07matzur", "reflected", [] { Steps(450); return Lowest(41, 128) / W1(); },
     [] { return -lessons::ReflectionFactor(2); }, 0.01},
    {"07matzur", "transmitted", [] { Steps(450); return Highest(0, 40) / W1(); },
     [] { return 2 - lessons::TransmissionFactor(2); }, 0.01},
    {"08mode1", "mode_1_amplitude", [] { return Mode(1); }, [] { return 1.0; }, 0.005},
    {"08mode1", "largest_other_mode", [] { return LargestOtherMode(1); }, [] { return 0.0; }, 0.005},
    {"09mode3", "mode_3_amplitude", [] { return Mode(3); }, [] { return 1.0; }, 0.005},
    {"09mode3", "largest_other_mode", [] { return LargestOtherMode(3); }, [] { return 0.0; }, 0.005},
    {"08mode1", "period_steps", [] { return Period(32, 0, 3); },
     [] { return lessons::ModePeriod(K(), sim::ChainLength - 1, 1); }, 1.0},
    {"08mode1", "amplitude_after_3_periods", [] { Steps(1568); return Highest(0, 64) / W1(); },
     [] { return 1.0; }, 0.01},
    {"09mode3", "period_steps", [] { return Period(13, 0, 3); },
     [] { return lessons::ModePeriod(K(), sim::ChainLength - 1, 3); }, 1.0},
    {"10rueckw", "half_distance_from_centre", [] { return Find(64, 128, 1).x - 64; },
     [] { return lessons::WaveSpeed(K()) * 200; }, 1.0},
    {"10rueckw", "largest_difference_to_bell_after_200_back", [] {
       sim::CalcMode = 11;   // as "-" does
       sim::SelectStepRule(sim::CalcMode);
       Steps(200);
       double worst = 0;
       for (int i = 0; i <= 128; ++i) {
         const int d = std::abs(i - 64);
         const double bell = d <= 6 ? sim::BellTable[d] : 0;
         worst = std::max(worst, std::abs((*sim::yCur)[i] - bell));
       }
       return worst; },
     [] { return 0.0; }, 0.0},
    {"11waerme", "variance_growth_in_2000_steps", [] {
       const double v0 = Variance();
       Steps(2000);
       return Variance() - v0; },
     [] { return lessons::VarianceGrowth(D(), 2000); }, 0.5},
    {"11waerme", "heat_kept", [] { const double s0 = Sum(); Steps(2000); return Sum() / s0; },
     [] { return 1.0; }, 1e-4},
    {"12rand", "warmth_at_link_10_after_5000", [] { Steps(5000); return At(10) / W1(); },
     [] { return lessons::WarmFromEnd(D(), 5000, 10); }, 0.005},
    {"12rand", "warmth_at_link_20_after_5000", [] { Steps(5000); return At(20) / W1(); },
     [] { return lessons::WarmFromEnd(D(), 5000, 20); }, 0.005},
    {"13gebund", "period_of_the_middle", [] { return Period(64, 100, 3); },
     [] { return lessons::TiedChainPeriod(0.01); }, 1.0},
    {"14daempf", "decay_factor_per_step", [] {
       // The swing of an antinode: its first extreme (the start) against the largest one in
       // the period after 1000 steps.
       Steps(1000);
       double top = 0;
       int when = 0;
       for (int t = 1000; t < 1300; ++t) {
         if (std::abs(At(16)) > top) { top = std::abs(At(16)); when = t; }
         sim::StepRule();
       }
       return std::pow(top / W1(), 1.0 / when); },
     [] { return lessons::DampedAmplitude(0.995, 1); }, 5e-5},
};

class LessonPhysics : public HeadlessTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    display::ResetDisplayModules();
    display::Language = 0;
    display::FillTextSlots();
  }
  void TearDown() override {
    formula::ResetFormulaModule();
    HeadlessTest::TearDown();
  }
};

TEST_P(LessonPhysics, MatchesTheFormula) {
  const Row& row = GetParam();
  ASSERT_TRUE(Open(row.Lesson)) << row.Lesson << ".cfg does not open";
  const double expected = row.Expected();
  const double measured = row.Measure();
  EXPECT_NEAR(measured, expected, row.Tolerance) << row.Lesson << ": " << row.Quantity;
  std::printf("%-10s %-44s expected %12.5f measured %12.5f\n", row.Lesson, row.Quantity, expected, measured);
}

INSTANTIATE_TEST_SUITE_P(Table, LessonPhysics, ::testing::ValuesIn(Table),
                         [](const ::testing::TestParamInfo<Row>& p) {
                           return std::string(p.param.Lesson) + "_" + p.param.Quantity;
                         });

// Every lesson of the book is in the table, and the table names no other.
TEST(LessonPhysicsTable, CoversEveryLesson) {
  std::set<std::string> inTable;
  for (const Row& row : Table) {
    EXPECT_NE(lessons::FindLesson(row.Lesson), nullptr) << row.Lesson << " is no lesson";
    inTable.insert(row.Lesson);
  }
  for (const lessons::Lesson& l : lessons::Book())
    EXPECT_TRUE(inTable.contains(l.Name)) << l.Name << " has no physics row";
}

}  // namespace
