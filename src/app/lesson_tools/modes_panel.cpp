// The modes panel: a bar for each of the first 16 sine modes of the chain, with its scale and,
// where the sine modes are the chain's standing waves, the period of the largest one.
#include "app/lesson_tools/modes_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/lesson_texts.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/lesson_tools/view_texts.h"
#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/chain.h"

namespace app {

bool ModesOn = false;
int ModesX = 0;
int ModesY = 0;

namespace {

// The panel's rows and columns.
constexpr int TitleRow = 3;
constexpr int BarsTop = 14;
constexpr int BarsHalf = 31;                  // pixels from the zero line to the top (and bottom)
constexpr int ZeroRow = BarsTop + BarsHalf;   // 45; the bars reach rows 14 .. 76
constexpr int NumbersRow = ZeroRow + BarsHalf + 4;
constexpr int PeriodRow = NumbersRow + 11;
constexpr int BarLeft = 8;
constexpr int BarPitch = 10;
constexpr int BarWidth = 8;

int BarX(int n) { return BarLeft + (n - 1) * BarPitch; }

}  // namespace

std::array<double, sim::ModeCount> ModeAmplitudesW1() {
  std::array<double, sim::ModeCount> a = sim::ModeAmplitudes();
  for (double& v : a) v /= sim::W1;
  return a;
}

std::int64_t ModesScaleTenths(const std::array<double, sim::ModeCount>& a) {
  double peak = 0;
  for (double v : a) peak = std::max(peak, std::fabs(v));
  static constexpr int Steps125[] = {1, 2, 5};
  for (std::int64_t decade = 1; decade < std::int64_t{1} << 40; decade *= 10) {
    for (int m : Steps125) {
      // (a thousandth of W1 over a step, the roundings of the chain, still counts as held)
      if (static_cast<double>(m * decade) / 10.0 + 0.001 >= peak) return m * decade;
    }
  }
  return std::int64_t{1} << 40;
}

std::string ModesPeriodText(const std::array<double, sim::ModeCount>& a) {
  const int n = sim::LargestMode(a);
  if (n == 0 || !sim::SineModesAreStanding()) return {};
  const double t = sim::ModePeriodSteps(sim::Coupling, sim::ActiveLength(), n);
  if (t <= 0) return {};
  return "T" + std::to_string(n) + " = " + FormatDecimal(t, t >= 1000 ? 5 : 4) + " " +
         std::string(LessonTexts().Steps);
}

void PlaceModesPanel() {
  // The point recorder's panel keeps its place.
  const TPanelRect recorder = RecorderOn ? TPanelRect{RecorderX, RecorderY, RecorderWidth, RecorderHeight} : TPanelRect{};
  FewestLinksCorner(ModesWidth, ModesHeight, recorder, ModesX, ModesY);
  const display::TRegion& r = display::ScreenRegions[1];
  ModesX = std::max<int>(ModesX, r.X1 + 2);
  ModesY = std::max<int>(ModesY, r.Y1 + 2);
  Touched();
}

void PaintModesPanel() {
  const display::TColorScheme& s = display::ColorScheme;
  const std::array<double, sim::ModeCount> a = ModeAmplitudesW1();
  const std::int64_t tenths = ModesScaleTenths(a);
  const int largest = sim::LargestMode(a);
  const int ink = s.ChainColor1;
  const int w = ModesWidth;
  const int h = ModesHeight;
  platform::SetViewPort(ModesX, ModesY, ModesX + w - 1, ModesY + h - 1, true);
  platform::SetFillStyle(platform::SolidFill, s.BackgroundColor);
  platform::Bar(0, 0, w - 1, h - 1);
  platform::SetFillStyle(platform::SolidFill, ink);
  platform::Bar(0, 0, w - 1, 0);
  platform::Bar(0, h - 1, w - 1, h - 1);
  platform::Bar(0, 0, 0, h - 1);
  platform::Bar(w - 1, 0, w - 1, h - 1);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  platform::SetColor(ink);
  const std::string scale = FormatDecimal(static_cast<long double>(tenths) / 10.0L, 1);
  platform::OutTextXY(4, TitleRow, std::string(ViewToolTexts().Modes) + "  \xC2\xB1" + scale + " W1");
  // The zero line, dotted in grey (two on, two off), under the bars.
  platform::SetFillStyle(platform::SolidFill, s.ColorMap[7]);
  for (int x = 2; x <= w - 3; x += 4) platform::Bar(x, ZeroRow, std::min(x + 1, w - 3), ZeroRow);
  // The bars: up for a positive amplitude, down for a negative one; the largest in red.
  const double perW1 = BarsHalf / (static_cast<double>(tenths) / 10.0);
  for (int n = 1; n <= sim::ModeCount; ++n) {
    const double v = a[static_cast<std::size_t>(n - 1)];
    const int len = std::clamp(static_cast<int>(std::lrint(v * perW1)), -BarsHalf, BarsHalf);
    platform::SetFillStyle(platform::SolidFill, n == largest ? s.ColorMap[4] : ink);
    const int x = BarX(n);
    if (len > 0) platform::Bar(x, ZeroRow - len, x + BarWidth - 1, ZeroRow - 1);
    if (len < 0) platform::Bar(x, ZeroRow + 1, x + BarWidth - 1, ZeroRow - len);
  }
  // The mode numbers under the first, the eighth and the last bar.
  platform::SetColor(ink);
  platform::OutTextXY(BarX(1), NumbersRow, "1");
  platform::OutTextXY(BarX(8), NumbersRow, "8");
  platform::OutTextXY(BarX(16), NumbersRow, "16");
  const std::string period = ModesPeriodText(a);
  if (!period.empty()) platform::OutTextXY(4, PeriodRow, period);
}

bool ModesKey(KeyPlace) {
  ModesOn = true;
  PlaceModesPanel();
  return true;
}

void ResetModesPanel() {
  ModesOn = false;
  ModesX = 0;
  ModesY = 0;
}

bool RemoveModesKey(KeyPlace) {
  ModesOn = false;
  Touched();
  return true;
}

}  // namespace app
