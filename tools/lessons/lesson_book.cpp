// The ready lessons: the set-up of each experiment and the input that makes its picture.
#include "lessons/lesson_book.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/zoom.h"
#include "formula/user_step.h"
#include "io/config_file.h"
#include "io/config_record.h"
#include "lessons/lesson_physics.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace lessons {

std::int16_t StepsPerPicture = 10;
std::uint8_t StartInExperiment = 0;
std::uint8_t StartNonstop = 0;

namespace {

// Boundary kinds: the items of the "Ränder" menu in order.
enum Kind : std::uint8_t {
  Absorbing = 1,   // "unendlich (fast)"
  Open = 2,        // "offen"
  Fixed0 = 3,      // "fest auf 0"
  FixedW1 = 4,     // "fest auf W1"
};

// Calculation modes.
constexpr std::int16_t Waves = 1, HeatFlow = 2, UserFormula = 3;
constexpr std::int16_t Circles = 1, Line = 2;

// The chain and its ends as the menus set them: length, coupling level, material, both ends.
void Chain(int length, sim::CouplingLevel level, sim::Deviation deviation, Kind left, Kind right) {
  sim::SetChainLength(length);
  sim::SetCouplingLevel(level);
  sim::SetMaterialDeviation(deviation);
  sim::LeftBoundary = left;
  sim::RightBoundary = right;
  sim::InstallBoundaries();
}

void Mode(std::int16_t calcMode, std::int16_t steps, std::int16_t drawStyle) {
  sim::CalcMode = calcMode;
  sim::SelectStepRule(calcMode);
  StepsPerPicture = steps;
  display::DrawStyle = drawStyle;
}

// A smooth pulse of height W1 already on its way at the speed of the zone it starts in: a
// Gaussian, sampled at the four time levels (superposed on the chain). It is PulseWidth links
// wide in the first zone and wider in a stiffer one, as long in time everywhere, so that short
// waves, which the chain runs slower, stay rare wherever it goes. The
// program's own "Puls von links" is a half sine with kinks at both ends, whose ripples would
// blur the amplitudes a class is to read off.
constexpr double PulseWidth = 4;
enum Direction { Rightwards = 1, Leftwards = -1 };
void TravellingPulse(double centre, Direction direction) {
  const float k = centre > sim::MaterialIndex ? sim::Coupling2 : sim::Coupling;
  const double c = static_cast<double>(direction) * WaveSpeed(k);
  const double width = PulseWidth * WaveSpeed(k) / WaveSpeed(sim::Coupling);
  sim::ChainBuffer* levels[] = {sim::yCur, sim::yOld, sim::yOlder};
  for (int i = 0; i <= sim::ChainLength; ++i) {
    for (int back = 0; back < 3; ++back) {
      const double d = i - (centre - c * back);
      (*levels[back])[i] += static_cast<std::int32_t>(std::nearbyint(sim::W1 * std::exp(-d * d / (2 * width * width))));
    }
    (*sim::yNew)[i] = (*sim::yCur)[i];
  }
}

// The formula as the file carries it: the text the entry field holds, padded to 30.
void Formula(std::string_view text) {
  std::string padded(text);
  padded.resize(io::ConfigFormulaMax, ' ');
  io::ConfigFormula = padded;
}

// Standing wave n on a chain fixed at 0 at both ends, at its largest displacement and at rest:
// the exact motion of the chain's step, sampled at the four time levels.
void StandingWave(int n, double amplitude) {
  const int length = sim::ChainLength;
  const double omega = ModeOmega(sim::Coupling, length - 1, n);
  for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
    const double shape = i >= 0 && i <= length ? amplitude * std::sin(n * std::numbers::pi * i / length) : 0;
    const auto at = [&](int levelsBack) {
      return static_cast<std::int32_t>(std::nearbyint(shape * std::cos(omega * levelsBack)));
    };
    (*sim::yNew)[i] = at(0);
    (*sim::yCur)[i] = at(0);
    (*sim::yOld)[i] = at(1);
    (*sim::yOlder)[i] = at(2);
  }
}

void FixedEnd() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::None, Absorbing, Fixed0);
  Mode(Waves, 2, Line);
  TravellingPulse(25, Rightwards);
}

void OpenEnd() {
  Chain(128, sim::CouplingLevel::Large, sim::Deviation::None, Absorbing, Open);
  Mode(Waves, 1, Line);
  TravellingPulse(25, Rightwards);
}

void TwoPulses() {
  Chain(128, sim::CouplingLevel::Small, sim::Deviation::None, Absorbing, Absorbing);
  Mode(Waves, 2, Line);
  TravellingPulse(25, Rightwards);
  TravellingPulse(103, Leftwards);
}

void AbsorbingEnd() {
  Chain(80, sim::CouplingLevel::Medium, sim::Deviation::None, Absorbing, Absorbing);
  Mode(Waves, 1, Circles);
  TravellingPulse(25, Rightwards);
}

void IntoStifferTwice() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::I, Absorbing, Absorbing);
  Mode(Waves, 1, Line);
  TravellingPulse(20, Rightwards);
}

void IntoStifferThrice() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::II, Absorbing, Absorbing);
  Mode(Waves, 1, Line);
  TravellingPulse(20, Rightwards);
}

void OutOfStiffer() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::I, Absorbing, Absorbing);
  Mode(Waves, 1, Line);
  TravellingPulse(108, Leftwards);
}

void FirstMode() {
  Chain(80, sim::CouplingLevel::Medium, sim::Deviation::None, Fixed0, Fixed0);
  Mode(Waves, 1, Circles);
  StandingWave(1, sim::W1);
}

void ThirdMode() {
  Chain(80, sim::CouplingLevel::Medium, sim::Deviation::None, Fixed0, Fixed0);
  Mode(Waves, 1, Circles);
  StandingWave(3, sim::W1);
}

// A bell in the middle, run forwards until its halves are far apart: the class runs it back.
constexpr int BackwardsSteps = 200;
void Backwards() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::None, Fixed0, Fixed0);
  Mode(Waves, 2, Line);
  sim::AddBell(64);
  for (int t = 0; t < BackwardsSteps; ++t) sim::WaveStep();
}

void HotSpot() {
  Chain(80, sim::CouplingLevel::Large, sim::Deviation::None, Open, Open);
  Mode(HeatFlow, 5, Circles);
  sim::AddBell(40);
}

void WarmEnd() {
  Chain(128, sim::CouplingLevel::Large, sim::Deviation::None, FixedW1, Fixed0);
  Mode(HeatFlow, 10, Line);
}

void TiedChain() {
  Chain(128, sim::CouplingLevel::Medium, sim::Deviation::None, Fixed0, Fixed0);
  Mode(UserFormula, 2, Line);
  Formula("2*y - ya + k*(dr-dl) - 0.01*y");
  sim::AddBell(64);
}

void DampedChain() {
  Chain(80, sim::CouplingLevel::Medium, sim::Deviation::None, Fixed0, Fixed0);
  Mode(UserFormula, 1, Circles);
  Formula("y + 0.995*(y-ya) + k*(dr-dl)");
  StandingWave(2, sim::W1);
}

// "wait" lines let the nonstop run go on: one picture per 1/60 s of virtual time.
constexpr Lesson TheBook[] = {
    {"01fest", FixedEnd, Start::Nonstop, "wait 7500\nshot PICTURE\n"},
    {"02offen", OpenEnd, Start::Nonstop, "wait 12000\nshot PICTURE\n"},
    {"03zwei", TwoPulses, Start::Nonstop, "wait 2750\nshot PICTURE\n"},
    {"04absorb", AbsorbingEnd, Start::Nonstop, "wait 4500\nshot PICTURE\n"},
    {"05mat2", IntoStifferTwice, Start::Nonstop, "wait 4700\nshot PICTURE\n"},
    {"06mat3", IntoStifferThrice, Start::Nonstop, "wait 4700\nshot PICTURE\n"},
    {"07matzur", OutOfStiffer, Start::Nonstop, "wait 7500\nshot PICTURE\n"},
    {"08mode1", FirstMode, Start::Nonstop, "wait 14500\nshot PICTURE\n"},
    {"09mode3", ThirdMode, Start::Nonstop, "wait 5170\nshot PICTURE\n"},
    {"10rueckw", Backwards, Start::Still, "wait 500\nshot PICTURE\n"},
    {"11waerme", HotSpot, Start::Nonstop, "wait 6670\nshot PICTURE\n"},
    {"12rand", WarmEnd, Start::Nonstop, "wait 8340\nshot PICTURE\n"},
    {"13gebund", TiedChain, Start::Nonstop, "wait 2500\nshot PICTURE\n"},
    {"14daempf", DampedChain, Start::Nonstop, "wait 8340\nshot PICTURE\n"},
};

}  // namespace

std::span<const Lesson> Book() { return TheBook; }

const Lesson* FindLesson(const std::string& name) {
  for (const Lesson& l : TheBook)
    if (name == l.Name) return &l;
  return nullptr;
}

void PrepareLesson(const Lesson& lesson) {
  // The simulation's program-image values (its test reset is the one way back to them), then
  // the module initialisation and "N E U" as the program's start runs them.
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  io::InitConfigFile();
  io::BindProgramSettings(StepsPerPicture, StartInExperiment, StartNonstop);
  Formula(formula::DefaultFormulaText);
  display::DrawStyle = Circles;
  display::Zoomed = 0;
  display::Monochrome = 0;
  lesson.Build();
  StartInExperiment = lesson.StartsWith == Start::Experiment ? 1 : 0;
  StartNonstop = lesson.StartsWith == Start::Nonstop ? 1 : 0;
}

std::string LessonBytes() {
  io::ConfigBytes bytes;
  io::EncodeConfig(io::CaptureConfig(), bytes);
  return {bytes.begin(), bytes.end()};
}

}  // namespace lessons
