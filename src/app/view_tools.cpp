// The texts of the modes panel, the comparison picture and the films, the info strip's energy
// split, and the state these tools start with.
#include "app/view_tools.h"

#include <cstdio>

#include "app/lesson_texts.h"
#include "app/lesson_tools.h"
#include "display/texts.h"
#include "sim/calc_mode.h"
#include "sim/chain_energy.h"

namespace app {

// Supplies the wording of the lesson tools and builds the info strip's line on how the wave energy
// is split at the material change. ViewToolTexts picks the table at each call, so a change of
// language shows in the next text. EnergySplitShown tells whether the line applies, and
// EnergySplitLine reads the simulation's current state and formats both shares through Percent.
// InitViewTools resets the flags and the panel position and leaves the film to InitFilm.
void InitFilm();   // film_recording.cpp

namespace {

constexpr TViewToolTexts German{
    .Modes = "Moden",
    .ComparisonKept = " VERGLEICHSBILD festgehalten  (Umschalt+F8: weg)",
    .FilmStarted = " Film läuft: ",
    .FilmStopKey = "  (Umschalt+F12: Ende)",
    .FilmSaved = " Film gespeichert: ",
    .Frames = "Bilder",
    .FilmFailed = " Film nicht gespeichert: ",
    .EnergyLeft = "E links",
    .EnergyRight = "rechts",
};

constexpr TViewToolTexts English{
    .Modes = "Modes",
    .ComparisonKept = " COMPARISON PICTURE kept  (Shift+F8: remove)",
    .FilmStarted = " Recording: ",
    .FilmStopKey = "  (Shift+F12: stop)",
    .FilmSaved = " Film saved: ",
    .Frames = "frames",
    .FilmFailed = " Film not saved: ",
    .EnergyLeft = "E left",
    .EnergyRight = "right",
};

constexpr TViewToolTexts French{
    .Modes = "Modes",
    .ComparisonKept = " IMAGE DE COMPARAISON gardée  (Maj+F8: enlever)",
    .FilmStarted = " Enregistrement: ",
    .FilmStopKey = "  (Maj+F12: fin)",
    .FilmSaved = " Film enregistré: ",
    .Frames = "images",
    .FilmFailed = " Film non enregistré: ",
    .EnergyLeft = "E gauche",
    .EnergyRight = "droite",
};

// A share in per cent with one decimal and the message language's mark.
std::string Percent(long double part, long double whole) {
  char buffer[32];
  // whole must not be 0, which EnergySplitLine checks before calling. One part of three gives
  // 33.3, and the loop then puts in the language's mark, for example 33,3 %.
  std::snprintf(buffer, sizeof buffer, "%.1Lf", 100 * part / whole);
  std::string s(buffer);
  for (char& c : s) {
    if (c == '.') c = LessonTexts().DecimalMark;
  }
  return s + " %";
}

}  // namespace

const TViewToolTexts& ViewToolTexts() {
  switch (display::Language) {
    case 1: return English;
    case 2: return French;
    default: return German;
  }
}

bool EnergySplitShown() {
  const int n = sim::ActiveLength();
  // At least two links must lie beyond the change: with n = 100 a MaterialIndex of 98 passes and
  // 99 does not.
  return sim::calc::ForwardMode(sim::CalcMode) == sim::calc::Waves && sim::MaterialIndex < n - 1;
}

std::string EnergySplitLine() {
  const TViewToolTexts& t = ViewToolTexts();
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  const long double w1 = sim::W1;
  // When the total is 0 the shares are left out, which avoids a division by 0. The energies
  // themselves are given in units of W1 squared.
  const long double total = e.Left + e.Right;
  const int m = sim::MaterialIndex;
  std::string s = std::string(t.EnergyLeft) + " 0.." + std::to_string(m) + ": " + FormatDecimal(e.Left / (w1 * w1), 5);
  if (total > 0) s += " (" + Percent(e.Left, total) + ")";
  s += "  " + std::string(t.EnergyRight) + " " + std::to_string(m + 1) + ".." + std::to_string(sim::ActiveLength()) +
       ": " + FormatDecimal(e.Right / (w1 * w1), 5);
  if (total > 0) s += " (" + Percent(e.Right, total) + ")";
  return s;
}

void InitViewTools() {
  ModesOn = false;
  ModesX = 0;
  ModesY = 0;
  ComparisonOn = false;
  InitFilm();
}

}  // namespace app
