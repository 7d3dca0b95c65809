// The teacher's sheet (docs/lessons.md) as printed: every number it promises, measured on the
// ready lesson opened the way the sheet tells a teacher to open it (the program's own start with
// the file on its command line), and compared with the number as the sheet prints it. Each row
// names the number's text; the row fails when the sheet no longer prints it in its section, and
// when the chain no longer shows it within the row's tolerance. The numbers themselves were
// worked out apart from the program (the textbook formulas for this discrete chain and its
// exact solution in real arithmetic), so a change of the physics, of a lesson or of the sheet
// fails here. The tolerances catch a 1 % error of a speed or a period, the material interface
// one link off and a chain one link longer or shorter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/formula_entry.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "formula/user_step.h"
#include "lessons/lesson_book.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/chain_energy.h"
#include "sim/chain_modes.h"
#include "sim/start_values.h"
#include "sim/steps.h"
#include "support/headless_fixture.h"

namespace {

const std::string LessonDir = ORVANTE_TEST_DATA "/../lessons/";
const std::string SheetFile = ORVANTE_TEST_DATA "/../docs/lessons.md";

// ---- opening and running a lesson

bool KeepTestBuffers() { return true; }

// Opens the lesson as `orvante lessons/NAME.cfg` does: the program's start sequence with the
// file on the command line, up to the finished screen.
bool Open(const std::string& name) {
  sim::ResetForTests();   // the buffers in static storage, kept by the start
  app::AllocateBuffers = KeepTestBuffers;
  app::StartScreen({LessonDir + name + ".cfg"});
  return app::CommandLineLoaded;
}

void Steps(int n) {
  for (int t = 0; t < n; ++t) sim::StepRule();
}

double At(int i) { return (*sim::yNew)[i] / 1e7; }   // in W1 (W1 = 10 000 000, the sheet's unit)
int N() { return sim::ChainLength; }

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

// Runs to step t (counted from the opening) and takes the extreme there.
Extreme FindAt(int t, int first, int last, int sign) {
  Steps(t);
  return Find(first, last, sign);
}

// Links per step of the highest point between the two times (steps after opening).
double PeakSpeed(int t1, int t2, int first = 0) {
  Steps(t1);
  const double x1 = Find(first, N(), 1).x;
  Steps(t2 - t1);
  return (Find(first, N(), 1).x - x1) / (t2 - t1);
}

// The highest displacement link i reaches within `steps` steps, and when.
Extreme HighestOfLink(int i, int steps, int sign = 1) {
  Extreme top{0, 0};
  for (int t = 1; t <= steps; ++t) {
    sim::StepRule();
    if (sign * At(i) > sign * top.value) top = {static_cast<double>(t), At(i)};
  }
  return top;
}

// The first step (interpolated) at which link i crosses `level` going the way `sign` says.
double Crossing(int i, double level, int sign, int limit) {
  double before = At(i);
  for (int t = 1; t <= limit; ++t) {
    sim::StepRule();
    const double now = At(i);
    if (sign * (before - level) < 0 && sign * (now - level) >= 0) return t - 1 + (level - before) / (now - before);
    before = now;
  }
  return -1;
}

// Period of link i in steps: the mean spacing of its upward zero crossings after `from` steps,
// over `crossings` periods.
double Period(int i, int from, int crossings) {
  Steps(from);
  std::vector<double> ups;
  double before = At(i);
  for (int t = from + 1; ups.size() < static_cast<std::size_t>(crossings) + 1 && t < from + 200000; ++t) {
    sim::StepRule();
    const double now = At(i);
    if (before < 0 && now >= 0) ups.push_back(t - 1 + before / (before - now));
    before = now;
  }
  if (ups.size() < 2) return 0;
  return (ups.back() - ups.front()) / (ups.size() - 1);
}

// Twice the time from the first downward to the next upward zero crossing of link i: the period
// of a swing that dies away within it.
double HalfPeriodTwice(int i) {
  double down = -1;
  double before = At(i);
  for (int t = 1; t <= 20000; ++t) {
    sim::StepRule();
    const double now = At(i);
    const double when = t - 1 + before / (before - now);
    if (down < 0 && before > 0 && now <= 0) down = when;
    if (down >= 0 && before < 0 && now >= 0) return 2 * (when - down);
    before = now;
  }
  return 0;
}

// The swing's factor per step: the ratio of the first swings (peaks of |y|) of link i after t1
// and after t2 steps.
double DecayPerStep(int i, int t1, int t2) {
  double p2 = 0, p1 = 0;
  std::vector<std::pair<int, double>> peaks;
  // A standing wave that starts at rest starts at its swing.
  if (t1 == 0) peaks.emplace_back(0, std::abs(At(i)));
  for (int t = 1; t <= t2 + 4000; ++t) {
    sim::StepRule();
    const double v = std::abs(At(i));
    if (t > 2 && p1 >= p2 && p1 > v && t - 1 > t1) peaks.emplace_back(t - 1, p1);
    p2 = p1;
    p1 = v;
  }
  const auto first = std::find_if(peaks.begin(), peaks.end(), [&](const auto& p) { return p.first >= t1; });
  const auto second = std::find_if(peaks.begin(), peaks.end(), [&](const auto& p) { return p.first >= t2; });
  if (first == peaks.end() || second == peaks.end()) return 0;
  return std::pow(second->second / first->second, 1.0 / (second->first - first->first));
}
double HalfLife(double decay) { return std::log(0.5) / std::log(decay); }

double Sum() {
  double s = 0;
  for (int i = 0; i <= N(); ++i) s += At(i);
  return s;
}
// Variance of the displacements taken as a distribution along the chain, in links squared.
double Variance() {
  double s = 0, m1 = 0, m2 = 0;
  for (int i = 0; i <= N(); ++i) {
    s += At(i);
    m1 += i * At(i);
    m2 += static_cast<double>(i) * i * At(i);
  }
  return m2 / s - (m1 / s) * (m1 / s);
}

// The speed of long waves on the lesson's chain: a wide bell (6 links) at rest at link 40 splits
// in two; the centroid of the right half moves at it.
double LongWaveSpeed(int t1, int t2) {
  for (sim::ChainBuffer* b : {sim::yNew, sim::yCur, sim::yOld, sim::yOlder}) {
    *b = sim::ChainBuffer{};
    for (int i = 0; i <= N(); ++i) (*b)[i] = static_cast<std::int32_t>(std::lround(1e7 * std::exp(-(i - 40.0) * (i - 40.0) / 72)));
  }
  auto centroid = [] {
    double s = 0, m = 0;
    for (int i = 45; i <= N(); ++i) {
      s += At(i);
      m += i * At(i);
    }
    return m / s;
  };
  Steps(t1);
  const double c1 = centroid();
  Steps(t2 - t1);
  return (centroid() - c1) / (t2 - t1);
}

// The front of the wave train right of link 64: the outermost link (interpolated) where the
// chain first reaches `level`.
double Front(double level) {
  for (int i = N() - 1; i > 64; --i) {
    if (std::abs(At(i)) >= level) {
      const double a = std::abs(At(i)), b = std::abs(At(i + 1));
      return i + (a - level) / (a - b);
    }
  }
  return 64;
}

// Seconds the lesson's chain takes to cross at 60 pictures a second: its length over the speed
// of its waves, in the file's steps per picture.
double CrossingSeconds(double linksPerStep) {
  return N() / linksPerStep / app::StepsPerPicture / 60.0;
}
double FileStepsPerPicture() { return app::StepsPerPicture; }

void Damping(int level) { app::SetDampingLevel(level); }

// The share of the energy left of the material change after `steps` steps, in per cent (the
// info strip's third line).
double LeftSharePercent(int steps) {
  Steps(steps);
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  return static_cast<double>(100 * e.Left / (e.Left + e.Right));
}
// The modes panel's amplitude of mode n in W1, and the largest of the other 15.
double Mode(int n) { return sim::ModeAmplitudes()[static_cast<std::size_t>(n - 1)] / 1e7; }
double LargestOtherMode(int n) {
  double top = 0;
  for (int k = 1; k <= sim::ModeCount; ++k)
    if (k != n) top = std::max(top, std::abs(Mode(k)));
  return top;
}

// ---- the table: where the sheet prints the number, the number as printed, how close the
// chain must come, and how it is measured

enum class Kind { Near, AtMost, AtLeast };
struct Row {
  const char* Section;    // the sheet's section: a lesson's file name, or "formulas"
  const char* Lesson;     // the lesson the measurement opens
  const char* Quantity;
  const char* Printed;    // the number's text in that section
  double Tolerance;
  double (*Measure)();
  Kind Compare = Kind::Near;
};

const Row Table[] = {
    // Units and formulas: the speed of long waves, sqrt(K) for the three levels.
    {"formulas", "03zwei", "long_wave_speed_klein", "0.1225", 0.0002, [] { return LongWaveSpeed(250, 450); }},
    {"formulas", "01fest", "long_wave_speed_mittel", "0.1732", 0.0002, [] { return LongWaveSpeed(200, 350); }},
    {"formulas", "02offen", "long_wave_speed_gross", "0.2449", 0.0002, [] { return LongWaveSpeed(130, 250); }},
    // Reflection and transmission at the interface, the long waves' values.
    {"formulas", "05mat2", "reflected_soft_to_stiff_a2", "0.172", 0.01, [] { return FindAt(280, 0, 40, 1).value; }},
    {"formulas", "05mat2", "transmitted_soft_to_stiff_a2", "1.172", 0.01, [] { return FindAt(280, 41, 128, 1).value; }},
    {"formulas", "07matzur", "reflected_stiff_to_soft_a2", "−0.172", 0.01, [] { return FindAt(450, 41, 128, -1).value; }},
    {"formulas", "07matzur", "transmitted_stiff_to_soft_a2", "0.828", 0.01, [] { return FindAt(450, 0, 40, 1).value; }},
    {"formulas", "06mat3", "reflected_soft_to_stiff_a3", "0.268", 0.01, [] { return FindAt(280, 0, 40, 1).value; }},
    {"formulas", "06mat3", "transmitted_soft_to_stiff_a3", "1.268", 0.01, [] { return FindAt(280, 41, 128, 1).value; }},
    // Where the energy goes: R^2 comes back, 1 - R^2 goes on (percent, the long waves' values).
    {"formulas", "05mat2", "reflected_energy_share_a2", "2.9 %", 0.2, [] { return LeftSharePercent(280); }},
    {"formulas", "05mat2", "transmitted_energy_share_a2", "97.1 %", 0.2, [] { return 100 - LeftSharePercent(280); }},
    {"formulas", "06mat3", "reflected_energy_share_a3", "7.2 %", 0.25, [] { return LeftSharePercent(280); }},
    // Standing waves on 80 links, mittel.
    {"formulas", "08mode1", "T1_80_links", "923.8", 1.0, [] { return Period(40, 0, 3); }},
    {"formulas", "14daempf", "T2_80_links", "462.0", 1.0, [] {
       app::SetFormulaText("y + 1*(y-ya) + k*(dr-dl)");
       return Period(20, 0, 3); }},
    {"formulas", "09mode3", "T3_80_links", "308.1", 1.0, [] { return Period(13, 0, 3); }},
    // The damping levels (F5), on lesson 8's standing wave.
    {"formulas", "08mode1", "decay_weak", "0.99995", 0.000003, [] { Damping(1); return DecayPerStep(40, 200, 3000); }},
    {"formulas", "08mode1", "decay_medium", "0.99950", 0.000003, [] { Damping(2); return DecayPerStep(40, 200, 3000); }},
    {"formulas", "08mode1", "decay_strong", "0.99499", 0.000003, [] { Damping(3); return DecayPerStep(40, 0, 600); }},
    {"formulas", "08mode1", "half_life_weak", "13 862", 15, [] { Damping(1); return HalfLife(DecayPerStep(40, 200, 3000)); }},
    {"formulas", "08mode1", "half_life_medium", "1386", 2, [] { Damping(2); return HalfLife(DecayPerStep(40, 200, 3000)); }},
    {"formulas", "08mode1", "half_life_strong", "138", 0.5, [] { Damping(3); return HalfLife(DecayPerStep(40, 0, 600)); }},
    {"formulas", "08mode1", "T1_weak", "923.8", 1.0, [] { Damping(1); return Period(40, 0, 3); }},
    {"formulas", "08mode1", "T1_medium", "926.3", 1.0, [] { Damping(2); return Period(40, 0, 3); }},
    // Strong damping: the swing is 0.002 W1 by the second crossing, where the integer rounding of the
    // coupling moves it by a few steps.
    {"formulas", "08mode1", "T1_strong", "1371", 7.0, [] { Damping(3); return HalfPeriodTwice(40); }},
    // Heat flow: the variance grows by 2 D a step.
    {"formulas", "11waerme", "variance_growth_per_step", "0.04", 0.0004, [] {
       const double v0 = Variance();
       Steps(2000);
       return (Variance() - v0) / 2000; }},

    {"01fest", "01fest", "peak_speed", "0.1720", 0.0003, [] { return PeakSpeed(100, 500); }},
    {"01fest", "01fest", "reaches_the_end_after_steps", "599", 1.5, [] { return Crossing(127, 0, -1, 2000); }},
    {"01fest", "01fest", "reflected_height_at_900", "−0.979", 0.002, [] { return FindAt(900, 0, 128, -1).value; }},
    {"01fest", "01fest", "reflected_position_at_900", "76.2", 0.2, [] { return FindAt(900, 0, 128, -1).x; }},
    {"01fest", "01fest", "lowest_at_link_25", "−0.968", 0.002, [] { return HighestOfLink(25, 1500, -1).value; }},
    {"01fest", "01fest", "lowest_at_link_25_when", "1197", 2, [] { return HighestOfLink(25, 1500, -1).x; }},
    {"01fest", "01fest", "crossing_seconds", "6.2", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"01fest", "01fest", "steps_per_picture", "2", 0, FileStepsPerPicture},

    {"02offen", "02offen", "peak_speed", "0.2433", 0.0003, [] { return PeakSpeed(100, 300); }},
    {"02offen", "02offen", "end_link_highest", "1.966", 0.003, [] { return HighestOfLink(128, 900).value; }},
    {"02offen", "02offen", "end_link_highest_when", "425", 2, [] { return HighestOfLink(128, 900).x; }},
    {"02offen", "02offen", "reflected_height_at_700", "0.977", 0.002, [] { return FindAt(700, 0, 128, 1).value; }},
    {"02offen", "02offen", "reflected_position_at_700", "61.6", 0.2, [] { return FindAt(700, 0, 128, 1).x; }},
    {"02offen", "02offen", "crossing_seconds", "8.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.06)); }},
    {"02offen", "02offen", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"03zwei", "03zwei", "peak_speed", "0.1216", 0.0003, [] { return PeakSpeed(50, 250); }},
    {"03zwei", "03zwei", "middle_when_they_meet", "2.00", 0.005, [] { return HighestOfLink(64, 600).value; }},
    {"03zwei", "03zwei", "they_meet_after_steps", "321", 2, [] { return HighestOfLink(64, 600).x; }},
    {"03zwei", "03zwei", "each_after_passing", "0.993", 0.002, [] { return FindAt(700, 0, 64, 1).value; }},
    {"03zwei", "03zwei", "left_one_at_700", "17.9", 0.2, [] { return FindAt(700, 0, 64, 1).x; }},
    {"03zwei", "03zwei", "right_one_at_700", "110.1", 0.2, [] { return FindAt(700, 64, 128, 1).x; }},
    {"03zwei", "03zwei", "crossing_seconds", "8.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.015)); }},
    {"03zwei", "03zwei", "steps_per_picture", "2", 0, FileStepsPerPicture},

    {"04absorb", "04absorb", "left_after_absorption", "0.036", 0.002, [] {
       Steps(800);
       return std::max(Find(0, 80, 1).value, -Find(0, 80, -1).value); }},
    {"04absorb", "04absorb", "crossing_seconds", "7.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"04absorb", "04absorb", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"05mat2", "05mat2", "reflected_at_280", "0.173", 0.002, [] { return FindAt(280, 0, 40, 1).value; }},
    {"05mat2", "05mat2", "reflected_position_at_280", "12.9", 0.1, [] { return FindAt(280, 0, 40, 1).x; }},
    {"05mat2", "05mat2", "transmitted_at_280", "1.169", 0.002, [] { return FindAt(280, 41, 128, 1).value; }},
    {"05mat2", "05mat2", "transmitted_position_at_280", "79.7", 0.1, [] { return FindAt(280, 41, 128, 1).x; }},
    {"05mat2", "05mat2", "reflected_energy_at_280", "3.0 %", 0.05, [] { return LeftSharePercent(280); }},
    {"05mat2", "05mat2", "speed_beyond_the_interface", "0.244", 0.0008, [] { return PeakSpeed(280, 380, 41); }},
    {"05mat2", "05mat2", "crossing_seconds", "9.8", 0.06, [] { return (40.5 / std::sqrt(0.03) + 87.5 / std::sqrt(0.06)) / app::StepsPerPicture / 60; }},
    {"05mat2", "05mat2", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"06mat3", "06mat3", "reflected_at_280", "0.270", 0.002, [] { return FindAt(280, 0, 40, 1).value; }},
    {"06mat3", "06mat3", "reflected_position_at_280", "12.9", 0.1, [] { return FindAt(280, 0, 40, 1).x; }},
    {"06mat3", "06mat3", "transmitted_at_280", "1.264", 0.002, [] { return FindAt(280, 41, 128, 1).value; }},
    {"06mat3", "06mat3", "transmitted_position_at_280", "88.6", 0.1, [] { return FindAt(280, 41, 128, 1).x; }},
    {"06mat3", "06mat3", "reflected_energy_at_280", "7.4 %", 0.05, [] { return LeftSharePercent(280); }},
    {"06mat3", "06mat3", "speed_beyond_the_interface", "0.299", 0.0015, [] { return PeakSpeed(280, 340, 41); }},
    {"06mat3", "06mat3", "crossing_seconds", "8.8", 0.06, [] { return (40.5 / std::sqrt(0.03) + 87.5 / std::sqrt(0.09)) / app::StepsPerPicture / 60; }},
    {"06mat3", "06mat3", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"07matzur", "07matzur", "reflected_at_450", "−0.173", 0.002, [] { return FindAt(450, 41, 128, -1).value; }},
    {"07matzur", "07matzur", "reflected_position_at_450", "82.8", 0.1, [] { return FindAt(450, 41, 128, -1).x; }},
    {"07matzur", "07matzur", "transmitted_at_450", "0.828", 0.002, [] { return FindAt(450, 0, 40, 1).value; }},
    {"07matzur", "07matzur", "transmitted_position_at_450", "10.7", 0.1, [] { return FindAt(450, 0, 40, 1).x; }},
    {"07matzur", "07matzur", "crossing_seconds", "9.8", 0.06, [] { return (40.5 / std::sqrt(0.03) + 87.5 / std::sqrt(0.06)) / app::StepsPerPicture / 60; }},
    {"07matzur", "07matzur", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"08mode1", "08mode1", "period_steps", "923.8", 1.0, [] { return Period(40, 0, 3); }},
    // The modes panel (F7): the one mode the lesson starts in, the others empty, and the period
    // it names.
    {"08mode1", "08mode1", "mode_1_amplitude", "1.00", 0.005, [] { return Mode(1); }},
    {"08mode1", "08mode1", "largest_other_mode", "0.005", 0, [] { return LargestOtherMode(1); }, Kind::AtMost},
    {"08mode1", "08mode1", "panel_period", "923.8", 0.05, [] { return sim::ModePeriodSteps(sim::Coupling, N(), 1); }},
    {"08mode1", "08mode1", "height_after_3_periods", "1.000", 0.002, [] { Steps(2771); return Find(0, 80, 1).value; }},
    {"08mode1", "08mode1", "period_medium_damping", "926.3", 1.0, [] { Damping(2); return Period(40, 0, 3); }},
    {"08mode1", "08mode1", "crossing_seconds", "7.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"08mode1", "08mode1", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"09mode3", "09mode3", "period_steps", "308.1", 1.0, [] { return Period(13, 0, 3); }},
    {"09mode3", "09mode3", "mode_3_amplitude", "1.00", 0.005, [] { return Mode(3); }},
    {"09mode3", "09mode3", "largest_other_mode", "0.005", 0, [] { return LargestOtherMode(3); }, Kind::AtMost},
    {"09mode3", "09mode3", "panel_period", "308.1", 0.05, [] { return sim::ModePeriodSteps(sim::Coupling, N(), 3); }},
    {"09mode3", "09mode3", "first_node", "26.7", 0.05, [] {
       for (int i = 1; i < 40; ++i)
         if (At(i) * At(i + 1) < 0) return i + At(i) / (At(i) - At(i + 1));
       return 0.0; }},
    {"09mode3", "09mode3", "second_node", "53.3", 0.05, [] {
       for (int i = 40; i < 79; ++i)
         if (At(i) * At(i + 1) < 0) return i + At(i) / (At(i) - At(i + 1));
       return 0.0; }},
    {"09mode3", "09mode3", "swing_of_link_27", "0.039", 0.002, [] {
       double top = 0;
       for (int t = 0; t < 320; ++t) {
         sim::StepRule();
         top = std::max({top, std::abs(At(27)), std::abs(At(53))});
       }
       return top; }},
    {"09mode3", "09mode3", "crossing_seconds", "7.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"09mode3", "09mode3", "steps_per_picture", "1", 0, FileStepsPerPicture},

    {"10rueckw", "10rueckw", "half_distance_from_centre", "34.2", 0.1, [] { return Find(64, 128, 1).x - 64; }},
    {"10rueckw", "10rueckw", "pictures_back", "100", 0, [] { return 200.0 / app::StepsPerPicture; }},
    // "-" as the key runs it: back through the program's own picture procedure.
    {"10rueckw", "10rueckw", "largest_difference_of_the_level_before", "0", 0, [] {
       for (int p = 0; p < 100; ++p) app::PictureBack();
       double worst = 0;
       for (int i = 0; i <= 128; ++i) {
         const int d = std::abs(i - 64);
         worst = std::max(worst, std::abs((*sim::yCur)[i] - (d <= 6 ? sim::BellTable[d] : 0)) / 1e7);
       }
       return worst; }},
    {"10rueckw", "10rueckw", "largest_difference_of_the_picture", "0.0047", 0.0001, [] {
       for (int p = 0; p < 100; ++p) app::PictureBack();
       double worst = 0;
       for (int i = 0; i <= 128; ++i) {
         const int d = std::abs(i - 64);
         worst = std::max(worst, std::abs(At(i) - (d <= 6 ? sim::BellTable[d] : 0) / 1e7));
       }
       return worst; }},
    {"10rueckw", "10rueckw", "crossing_seconds", "6.2", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"10rueckw", "10rueckw", "steps_per_picture", "2", 0, FileStepsPerPicture},

    {"11waerme", "11waerme", "variance_at_start", "5.30", 0.01, Variance},
    {"11waerme", "11waerme", "variance_growth_in_2000_steps", "80.0", 0.1, [] {
       const double v0 = Variance();
       Steps(2000);
       return Variance() - v0; }},
    {"11waerme", "11waerme", "width_at_start", "2.30", 0.01, [] { return std::sqrt(Variance()); }},
    {"11waerme", "11waerme", "width_after_2000", "9.24", 0.01, [] { Steps(2000); return std::sqrt(Variance()); }},
    {"11waerme", "11waerme", "heat_kept_within_percent_for_3000", "0.011", 0, [] {
       const double s0 = Sum();
       double worst = 0;
       for (int t = 0; t < 3000; ++t) {
         sim::StepRule();
         worst = std::max(worst, std::abs(Sum() / s0 - 1) * 100);
       }
       return worst; }, Kind::AtMost},
    {"11waerme", "11waerme", "heat_after_4000_percent", "0.013", 0.001, [] {
       const double s0 = Sum();
       Steps(4000);
       return (Sum() / s0 - 1) * 100; }},
    {"11waerme", "11waerme", "seconds_for_2000_steps", "6.7", 0.05, [] { return 2000.0 / app::StepsPerPicture / 60; }},
    {"11waerme", "11waerme", "steps_per_picture", "5", 0, FileStepsPerPicture},

    {"12rand", "12rand", "warmth_at_link_10_after_5000", "0.479", 0.002, [] { Steps(5000); return At(10); }},
    {"12rand", "12rand", "warmth_at_link_20_after_5000", "0.157", 0.002, [] { Steps(5000); return At(20); }},
    {"12rand", "12rand", "link_10_half_warm_after", "5496", 10, [] { return Crossing(10, 0.5, 1, 10000); }},
    {"12rand", "12rand", "link_20_half_warm_after", "21 982", 30, [] { return Crossing(20, 0.5, 1, 30000); }},
    {"12rand", "12rand", "seconds_until_link_10_is_half_warm", "9.2", 0.05, [] { return 5496.0 / app::StepsPerPicture / 60; }},
    {"12rand", "12rand", "steps_per_picture", "10", 0, FileStepsPerPicture},

    {"13gebund", "13gebund", "period_of_the_middle", "62.7", 0.15, [] { return Period(64, 100, 3); }},
    {"13gebund", "13gebund", "period_of_the_whole_chain", "62.8", 0.15, [] { return Period(64, 100, 3); }},
    {"13gebund", "13gebund", "front_speed", "0.129", 0.001, [] {
       Steps(100);
       const double x1 = Front(0.01);
       Steps(300);
       return (Front(0.01) - x1) / 300; }},
    {"13gebund", "13gebund", "crossing_seconds", "8.3", 0.05, [] { return CrossingSeconds(0.129); }},
    {"13gebund", "13gebund", "steps_per_picture", "2", 0, FileStepsPerPicture},

    {"14daempf", "14daempf", "decay_factor_per_step", "0.99750", 0.00001, [] { return DecayPerStep(20, 500, 1500); }},
    {"14daempf", "14daempf", "half_of_the_swing_after", "277", 1, [] { return HalfLife(DecayPerStep(20, 500, 1500)); }},
    {"14daempf", "14daempf", "damped_period", "469.4", 1.0, [] { return Period(20, 0, 3); }},
    {"14daempf", "14daempf", "crossing_seconds", "7.7", 0.05, [] { return CrossingSeconds(std::sqrt(0.03)); }},
    {"14daempf", "14daempf", "steps_per_picture", "1", 0, FileStepsPerPicture},
};

// ---- the sheet

std::string SheetText() {
  std::ifstream in(SheetFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The section of the sheet a row's number stands in: a lesson's from its heading to the next,
// or the units and formulas.
std::string Section(const std::string& sheet, const std::string& name) {
  const std::string head = name == "formulas" ? "## Units and formulas" : "`" + name + ".cfg`";
  std::size_t a = sheet.find(head);
  if (a == std::string::npos) return {};
  if (name != "formulas") a = sheet.rfind("### ", a);
  const std::size_t b = sheet.find("\n##", a + 4);
  return sheet.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// The printed number as a value: the minus sign and the thin groups of thousands as printed.
double Value(std::string text) {
  for (std::size_t p; (p = text.find("−")) != std::string::npos;) text.replace(p, std::string("−").size(), "-");
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return std::strtod(text.c_str(), nullptr);
}

class LessonPhysics : public HeadlessTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RunScript("wait 100000000\n");
  }
  void TearDown() override {
    app::InitLessonTools();
    formula::ResetFormulaModule();
    HeadlessTest::TearDown();
  }
};

TEST_P(LessonPhysics, HoldsWhatTheSheetPrints) {
  const Row& row = GetParam();
  const std::string section = Section(SheetText(), row.Section);
  ASSERT_FALSE(section.empty()) << "the sheet has no section " << row.Section;
  EXPECT_NE(section.find(row.Printed), std::string::npos)
      << "the sheet's section " << row.Section << " does not print " << row.Printed << " (" << row.Quantity << ")";
  ASSERT_TRUE(Open(row.Lesson)) << row.Lesson << ".cfg does not open";
  const double printed = Value(row.Printed);
  const double measured = row.Measure();
  switch (row.Compare) {
    case Kind::Near: EXPECT_NEAR(measured, printed, row.Tolerance) << row.Section << ": " << row.Quantity; break;
    case Kind::AtMost: EXPECT_LE(measured, printed) << row.Section << ": " << row.Quantity; break;
    case Kind::AtLeast: EXPECT_GE(measured, printed) << row.Section << ": " << row.Quantity; break;
  }
  std::printf("%-10s %-42s printed %10s measured %14.6f\n", row.Section, row.Quantity, row.Printed, measured);
}

INSTANTIATE_TEST_SUITE_P(lesson, LessonPhysics, ::testing::ValuesIn(Table),
                         [](const ::testing::TestParamInfo<Row>& p) {
                           return std::string(p.param.Section) + "_" + p.param.Quantity;
                         });

// Every lesson of the book is in the table, opens at a pace a class can follow (a wave takes
// at least 5 s to cross the chain at the default speed), and the table names no other.
TEST(LessonPhysicsTable, CoversEveryLessonAndItsPace) {
  std::set<std::string> inTable;
  std::set<std::string> paced;
  for (const Row& row : Table) {
    if (std::string(row.Section) != "formulas") {
      EXPECT_NE(lessons::FindLesson(row.Section), nullptr) << row.Section << " is no lesson";
      inTable.insert(row.Section);
    }
    const std::string q = row.Quantity;
    if (q == "crossing_seconds" || q.starts_with("seconds_")) {
      EXPECT_GE(Value(row.Printed), 5.0) << row.Section << " races past";
      paced.insert(row.Section);
    }
  }
  for (const lessons::Lesson& l : lessons::Book()) {
    EXPECT_TRUE(inTable.contains(l.Name)) << l.Name << " has no physics row";
    EXPECT_TRUE(paced.contains(l.Name)) << l.Name << " has no pace row";
  }
}

}  // namespace
