// The info strip: the experiment's settings, its time and, in wave mode, its energy, in two
// lines along the bottom of the simulation area.
#include "app/lesson_tools/info_strip.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/lesson_texts.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/main_loop.h"
#include "app/run_control.h"
#include "app/run_speed.h"
#include "app/lesson_tools/view_texts.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/chain_energy.h"

namespace app {

bool InfoStripOn = false;

namespace {

constexpr int LineHeight = 10;

// Two lines, and a third with the energy on either side of a material change.
int StripLines() { return EnergySplitShown() ? 3 : 2; }
int StripHeight() { return StripLines() * LineHeight + 2; }

std::string_view Pick(std::string_view fallback, const std::string_view* names, std::size_t count,
                      int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) return fallback;
  return names[static_cast<std::size_t>(index)];
}

template <std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int index) {
  return Pick(names[0], names.data(), N, index);
}

// The mode as the strip names it: 1 waves, 2 heat flow, 3 the formula (a reversed picture's
// 11..13 only exist while it is drawn).
int ModeIndex() {
  const int m = sim::calc::ForwardMode(sim::CalcMode);
  return m >= sim::calc::Waves && m <= sim::calc::UserFormula ? m : 0;
}

// The coupling level's name when the coupling is one of the menu's levels, else its value.
std::string CouplingText() {
  const TLessonTexts& t = LessonTexts();
  const int mark = CouplingMark(sim::Coupling);   // 2, 3, 4 or 0
  std::string s(t.Coupling);
  s += ' ';
  if (mark != 0) {
    s += Name(t.CouplingNames, mark - 1);
  } else {
    s += "K ";
    s += FormatDecimal(sim::Coupling, 2);
  }
  if (sim::MaterialDeviation == 2 || sim::MaterialDeviation == 3) {
    s += "  ";
    s += t.Deviation;
    s += sim::MaterialDeviation == 2 ? " I" : " II";
  }
  return s;
}

// A text cut to the characters that fit the screen's width.
std::string Fitted(const std::string& s) {
  const int chars = (display::MaxX + 1 - 8) / 8;
  return platform::TextLength(s) > chars ? platform::TextLeft(s, chars) : s;
}

// A share in per cent with one decimal and the message language's mark.
std::string Percent(long double part, long double whole) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1Lf", 100 * part / whole);
  std::string s(buffer);
  for (char& c : s) {
    if (c == '.') c = LessonTexts().DecimalMark;
  }
  return s + " %";
}

}  // namespace

std::string FormatDecimal(long double value, int digits) {
  char buffer[64];
  const long double a = std::fabs(value);
  if (value != 0 && (a < 1e-4L || a >= 1e9L)) {
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
  } else {
    // Digits after the mark so that `digits` significant ones show.
    int after = digits - 1;
    if (a > 0) after = digits - 1 - static_cast<int>(std::floor(std::log10(a)));
    after = after < 0 ? 0 : after;
    std::snprintf(buffer, sizeof buffer, "%.*Lf", after, value);
  }
  std::string s(buffer);
  for (char& c : s) {
    if (c == '.') c = LessonTexts().DecimalMark;
  }
  return s;
}

bool EnergySplitShown() {
  const int n = sim::ActiveLength();
  return sim::calc::ForwardMode(sim::CalcMode) == sim::calc::Waves && sim::MaterialIndex < n - 1;
}

std::string EnergySplitLine() {
  const TViewToolTexts& t = ViewToolTexts();
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  const long double w1 = sim::W1;
  const long double total = e.Left + e.Right;
  const int m = sim::MaterialIndex;
  std::string s = std::string(t.EnergyLeft) + " 0.." + std::to_string(m) + ": " + FormatDecimal(e.Left / (w1 * w1), 5);
  if (total > 0) s += " (" + Percent(e.Left, total) + ")";
  s += "  " + std::string(t.EnergyRight) + " " + std::to_string(m + 1) + ".." + std::to_string(sim::ActiveLength()) +
       ": " + FormatDecimal(e.Right / (w1 * w1), 5);
  if (total > 0) s += " (" + Percent(e.Right, total) + ")";
  return s;
}

std::string InfoStripLine(int line) {
  const TLessonTexts& t = LessonTexts();
  std::string s;
  if (line == 1) {
    s = std::string(Name(t.ModeNames, ModeIndex())) + "  " + std::string(t.Left) + ": " +
        std::string(Name(t.BoundaryNames, sim::LeftBoundary)) + "  " + std::string(t.Right) + ": " +
        std::string(Name(t.BoundaryNames, sim::RightBoundary)) + "  " + CouplingText();
  } else if (line == 3) {
    s = EnergySplitLine();
  } else {
    s = std::to_string(StepsPerPicture) + " " + std::string(t.StepsPerPicture) + " " +
        std::to_string(PicturesPerSecond()) + "/s  " +
        std::string(t.Damping) + " " + std::string(Name(t.DampingNames, DampingLevel)) + "  t = " +
        std::to_string(StepsSinceReset) + " " + std::string(t.Steps);
    if (ModeIndex() == 1) {
      const long double w1 = sim::W1;
      s += "  E = " + FormatDecimal(sim::WaveEnergy() / (w1 * w1), 5) + " " + std::string(t.EnergyUnit);
    }
  }
  return Fitted(s);
}

int InfoStripTop() { return display::ScreenRegions[1].Y2 - StripHeight() + 1; }

bool SayInfoKey(KeyPlace) {
  platform::Say(platform::Said::Info, InfoStripLine(1));
  platform::Say(platform::Said::Info, InfoStripLine(2));
  return true;
}

namespace {

// A line of the strip as last drawn: its text, colours and screen width, and its pixel rows, so
// a line that did not change since the last picture is copied instead of drawn again.
struct LineCache {
  std::string text;
  int fill = -1, ink = -1, width = -1;
  std::vector<std::uint8_t> rows;
};
LineCache gLines[3];

void PaintLine(LineCache& cache, const std::string& text, int y, int fill, int ink) {
  std::uint8_t* pixels = platform::OverlayPixels();
  const int w = display::MaxX + 1;
  const std::size_t bytes = static_cast<std::size_t>(LineHeight) * static_cast<std::size_t>(w);
  if (pixels != nullptr && cache.text == text && cache.fill == fill && cache.ink == ink && cache.width == w &&
      cache.rows.size() == bytes) {
    std::memcpy(pixels + static_cast<std::size_t>(y) * w, cache.rows.data(), bytes);
    return;
  }
  platform::SetFillStyle(platform::SolidFill, fill);
  platform::Bar(0, y, display::MaxX, y + LineHeight - 1);
  platform::SetColor(ink);
  platform::OutTextXY(4, y + 1, text);
  if (pixels == nullptr) return;
  cache.text = text;
  cache.fill = fill;
  cache.ink = ink;
  cache.width = w;
  cache.rows.assign(pixels + static_cast<std::size_t>(y) * w, pixels + static_cast<std::size_t>(y) * w + bytes);
}

}  // namespace

void PaintInfoStrip() {
  const display::TColorScheme& s = display::ColorScheme;
  const int top = InfoStripTop();
  const int bottom = display::ScreenRegions[1].Y2;
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  // Top edge in the menus' frame colour, then the two lines, the last row in the fill.
  platform::SetFillStyle(platform::SolidFill, s.MenuFrameColor);
  platform::Bar(0, top, display::MaxX, top);
  platform::SetFillStyle(platform::SolidFill, s.MenuFillColor);
  platform::Bar(0, top + 1, display::MaxX, bottom);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  PaintLine(gLines[0], InfoStripLine(1), top + 2, s.MenuFillColor, s.ItemTextColor);
  PaintLine(gLines[1], InfoStripLine(2), top + 2 + LineHeight, s.MenuFillColor, s.ItemTextColor);
  if (StripLines() == 3) PaintLine(gLines[2], InfoStripLine(3), top + 2 + 2 * LineHeight, s.MenuFillColor, s.ItemTextColor);
}

bool InfoStripKey(KeyPlace) {
  InfoStripOn = !InfoStripOn;
  Touched();
  return true;
}

}  // namespace app
