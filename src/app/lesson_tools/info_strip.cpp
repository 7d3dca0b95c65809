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
#include "display/views.h"
#include "display/zoom.h"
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
  return s;
}

// The items of a line of the strip, in order; shown two blanks apart.
std::vector<std::string> LineItems(int line) {
  const TLessonTexts& t = LessonTexts();
  std::vector<std::string> items;
  if (line == 1) {
    items.emplace_back(Name(t.ModeNames, ModeIndex()));
    items.push_back(std::string(t.Left) + ": " + std::string(Name(t.BoundaryNames, sim::LeftBoundary)));
    items.push_back(std::string(t.Right) + ": " + std::string(Name(t.BoundaryNames, sim::RightBoundary)));
    items.push_back(CouplingText());
    if (sim::MaterialDeviation == 2 || sim::MaterialDeviation == 3) {
      items.push_back(std::string(t.Deviation) + (sim::MaterialDeviation == 2 ? " I" : " II"));
    }
  } else {
    const bool one = StepsPerPicture == 1;
    items.push_back(std::to_string(StepsPerPicture) + " " +
                    std::string(one ? t.StepPerPicture : t.StepsPerPicture) + " " +
                    std::to_string(PicturesPerSecond()) + "/s");
    items.push_back(std::string(t.Damping) + " " + std::string(Name(t.DampingNames, DampingLevel)));
    items.push_back("t = " + std::to_string(StepsSinceReset) + " " +
                    std::string(StepsSinceReset == 1 || StepsSinceReset == -1 ? t.Step : t.Steps));
    if (ModeIndex() == 1) {
      const long double w1 = sim::W1;
      items.push_back("E = " + FormatDecimal(sim::WaveEnergy() / (w1 * w1), 5) + " " + std::string(t.EnergyUnit));
    }
  }
  return items;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& item : items) s += (s.empty() ? "" : "  ") + item;
  return s;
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

// The third line's items: the energy left and right of the material change, with their shares.
std::vector<std::string> EnergySplitItems() {
  const TViewToolTexts& t = ViewToolTexts();
  const sim::TEnergySplit e = sim::WaveEnergyByRegion();
  const long double w1 = sim::W1;
  const long double total = e.Left + e.Right;
  const int m = sim::MaterialIndex;
  std::string left = std::string(t.EnergyLeft) + " 0.." + std::to_string(m) + ": " + FormatDecimal(e.Left / (w1 * w1), 5);
  if (total > 0) left += " (" + Percent(e.Left, total) + ")";
  std::string right = std::string(t.EnergyRight) + " " + std::to_string(m + 1) + ".." +
                      std::to_string(sim::ActiveLength()) + ": " + FormatDecimal(e.Right / (w1 * w1), 5);
  if (total > 0) right += " (" + Percent(e.Right, total) + ")";
  return {left, right};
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

std::string EnergySplitLine() { return Joined(EnergySplitItems()); }

std::string InfoStripLine(int line) { return line == 3 ? EnergySplitLine() : Joined(LineItems(line)); }

TStripRect InfoStripRect(int rows) {
  const display::TRegion& sim = display::ScreenRegions[1];
  const int height = rows * LineHeight + 2;
  if (display::ZoomShown) {
    // Inside the zoom view's frame, along its top: the force diagram's box stands low in the
    // view, and the frame itself stays whole.
    const display::CoordView& v = display::ZoomView;
    return {v.X1 + 1, v.Y1 + 1, v.X2 - 1, v.Y1 + height};
  }
  return {sim.X1, sim.Y2 - height + 1, sim.X2, sim.Y2};
}

std::vector<std::string> InfoStripRows() {
  const TStripRect wide = InfoStripRect(1);
  const int chars = (wide.X2 - wide.X1 + 1 - 8) / 8;
  std::vector<std::string> rows;
  const int lines = EnergySplitShown() ? 3 : 2;
  for (int line = 1; line <= lines; ++line) {
    std::string row;
    for (const std::string& item : line == 3 ? EnergySplitItems() : LineItems(line)) {
      const std::string longer = row.empty() ? item : row + "  " + item;
      if (!row.empty() && platform::TextLength(longer) > chars) {
        rows.push_back(row);
        row = item;
      } else {
        row = longer;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

int InfoStripTop() { return InfoStripRect(static_cast<int>(InfoStripRows().size())).Y1; }
int InfoStripBottom() { return InfoStripRect(static_cast<int>(InfoStripRows().size())).Y2; }

bool SayInfoKey(KeyPlace) {
  platform::Say(platform::Said::Info, InfoStripLine(1));
  platform::Say(platform::Said::Info, InfoStripLine(2));
  return true;
}

namespace {

// A row of the strip as last drawn: its text, colours and place, and its pixels, so a row that
// did not change since the last picture is copied instead of drawn again.
struct LineCache {
  std::string text;
  int fill = -1, ink = -1, x1 = -1, x2 = -1, y = -1, stride = -1;
  std::vector<std::uint8_t> rows;
};
std::vector<LineCache> gLines;

void PaintLine(LineCache& cache, const std::string& text, int x1, int x2, int y, int fill, int ink) {
  std::uint8_t* pixels = platform::OverlayPixels();
  const int stride = display::MaxX + 1;
  const std::size_t span = static_cast<std::size_t>(x2 - x1 + 1);
  auto at = [&](int r) { return pixels + static_cast<std::size_t>(y + r) * stride + x1; };
  if (pixels != nullptr && cache.text == text && cache.fill == fill && cache.ink == ink && cache.x1 == x1 &&
      cache.x2 == x2 && cache.y == y && cache.stride == stride && cache.rows.size() == span * LineHeight) {
    for (int r = 0; r < LineHeight; ++r) std::memcpy(at(r), cache.rows.data() + r * span, span);
    return;
  }
  platform::SetFillStyle(platform::SolidFill, fill);
  platform::Bar(x1, y, x2, y + LineHeight - 1);
  platform::SetColor(ink);
  platform::OutTextXY(x1 + 4, y + 1, text);
  if (pixels == nullptr) return;
  cache.text = text;
  cache.fill = fill;
  cache.ink = ink;
  cache.x1 = x1;
  cache.x2 = x2;
  cache.y = y;
  cache.stride = stride;
  cache.rows.resize(span * LineHeight);
  for (int r = 0; r < LineHeight; ++r) std::memcpy(cache.rows.data() + r * span, at(r), span);
}

}  // namespace

void PaintInfoStrip() {
  const display::TColorScheme& s = display::ColorScheme;
  const std::vector<std::string> rows = InfoStripRows();
  const TStripRect r = InfoStripRect(static_cast<int>(rows.size()));
  if (gLines.size() < rows.size()) gLines.resize(rows.size());
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  // The edge towards the picture in the menus' frame colour, then the rows, the last pixel row
  // in the fill.
  const bool atTop = display::ZoomShown;
  platform::SetFillStyle(platform::SolidFill, s.MenuFrameColor);
  platform::Bar(r.X1, atTop ? r.Y2 : r.Y1, r.X2, atTop ? r.Y2 : r.Y1);
  platform::SetFillStyle(platform::SolidFill, s.MenuFillColor);
  platform::Bar(r.X1, atTop ? r.Y1 : r.Y1 + 1, r.X2, atTop ? r.Y2 - 1 : r.Y2);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  const int first = atTop ? r.Y1 : r.Y1 + 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PaintLine(gLines[i], rows[i], r.X1, r.X2, first + LineHeight * static_cast<int>(i), s.MenuFillColor,
              s.ItemTextColor);
  }
}

bool InfoStripKey(KeyPlace) {
  InfoStripOn = !InfoStripOn;
  Touched();
  return true;
}

}  // namespace app
