// The title screen.
#include "app/title_screen.h"

#include <deque>

#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "sim/numbers.h"
#include "ui/mouse.h"

namespace app {

// Paints a start picture of blocks from one computed layout, then runs small squares above them
// until input or the cycle limit ends it. TitleScreen refreshes the colour scheme, draws in an
// order where later blocks cover earlier ones, and hands the layout to Animate. Animate leaves XOR
// mode and a narrow viewport behind, which TitleScreen puts right before it clears the screen. The
// cycle count outlives a call, so a second call gets only the cycles that are left, but at least
// one.
int TitleCycles = 0;

namespace {

// sideLines must match the number of filled entries in side and may not exceed 4, because
// TitleScreen uses it as a loop bound.
constexpr TitleCredits GermanCredits = {
    "c Physik interaktiv", "Lehrmittel", {"Unterrichtssoftware", "", "", ""}, 1};
constexpr TitleCredits EnglishCredits = {
    "c Physics in class", "Classroom", {"Teaching software", "", "", ""}, 1};
constexpr TitleCredits FrenchCredits = {
    "c Physique en jeu", "Didactique", {"Logiciel", "d'enseignement", "Ondes dans", "les chaînes"}, 4};

int Nearest(double v) { return sim::Round32(static_cast<sim::Extended>(v)); }

struct Spot {
  int x, y;
};

int SquareColor(int halfSize) {
  return platform::GetMaxColor() < 15 ? 1 : 9 + halfSize;   // 10, 11, 12, 13
}

void DrawSquareRing(const Spot& s, int h) {
  platform::SetColor(SquareColor(h));
  platform::Rectangle(s.x - h, s.y - h, s.x + h, s.y + h);
}

void SetStrip(const TitleLayout& l) {
  platform::SetViewPort(l.stripX1, l.stripY1, l.stripX2, l.stripY2, false);
}

// Squares pop up at random places of the strip, four at a time, each growing in and shrinking
// out again; a key or one button alone ends it early.
void Animate(const TitleLayout& l) {
  SetStrip(l);
  platform::Randomize();
  // In XOR mode the same ring drawn twice in the same colour restores the pixels beneath it, so
  // squares vanish without a stored background, even where they overlap.
  platform::SetWriteMode(platform::XORPut);
  const int w = l.stripX2 - l.stripX1;
  const int h = l.stripY2 - l.stripY1;
  auto randomSpot = [&] { return Spot{platform::Random(w), platform::Random(h)}; };
  // The first four squares are the ones the first four cycles take away.
  std::deque<Spot> shown;
  for (int k = 0; k < 4; ++k) {
    const Spot s = randomSpot();
    for (int half = 1; half <= 4; ++half) DrawSquareRing(s, half);
    shown.push_back(s);
  }
  // Each pass adds a fifth square and then removes the oldest, so four remain between passes. The
  // delays add up to 4 * 10 + 4 * 50 = 240, and input is looked at once per pass, so a key can
  // take that long to act.
  for (;;) {
    SetStrip(l);
    const Spot s = randomSpot();
    shown.push_back(s);
    for (int half = 1; half <= 4; ++half) {
      DrawSquareRing(s, half);
      platform::Delay(10);
    }
    const Spot old = shown.front();
    shown.pop_front();
    for (int half = 4; half >= 1; --half) {
      platform::Delay(50);
      DrawSquareRing(old, half);
    }
    ui::PollMouse();
    ++TitleCycles;
    const int buttons = ui::MouseState.Buttons;
    // A Buttons value other than 1 or 2, such as 3, does not end the animation.
    if (platform::KeyPressed() || buttons == 1 || buttons == 2 || TitleCycles >= MaxTitleCycles) {
      break;
    }
  }
}

void Block(const TitleBlock& b) { platform::Bar3D(b.x1, b.y1, b.x2, b.y2, b.depth, true); }

}  // namespace

TitleLayout ComputeTitleLayout(int maxX, int maxY) {
  TitleLayout l{};
  // Order matters: base is measured from pillar, name from pillar and base, side from name. For
  // maxX 639 and maxY 479 the pillar spans 1,120 to 31,449, the base 86,368 to 278,459, the name
  // block 28,208 to 368,373 and the side panel 408,119 to 619,459; the panel's top comes from
  // whole-number division, hence 119 and not 120.
  l.pillar = {1, Nearest(maxY / 4.0), 31, maxY - 30, 20};
  l.base = {l.pillar.x2 + 20 + 35, Nearest(maxY / 1.3), Nearest(maxX / 2.3), maxY - 20, 40};
  l.name = {l.pillar.x2 - 3, Nearest(maxY / 2.3), l.base.x2 + 40 + 50, l.base.y1 + 5, 30};
  l.side = {l.name.x2 + 40, maxY / 4, maxX - 20, maxY - 20, 20};
  l.stripX1 = 50;
  l.stripY1 = 1;
  l.stripX2 = maxX - 150;
  l.stripY2 = Nearest(maxY / 4.0) - 30;
  return l;
}

const TitleCredits& CreditsFor(int language) {
  switch (language) {
    case display::language::English: return EnglishCredits;
    case display::language::French: return FrenchCredits;
    default: return GermanCredits;
  }
}

void TitleScreen() {
  display::SetColorScheme();
  const display::TColorScheme& c = display::ColorScheme;
  const int maxX = display::MaxX;
  const int maxY = display::MaxY;
  const TitleLayout l = ComputeTitleLayout(maxX, maxY);
  const TitleCredits& credits = CreditsFor(display::Language);
  platform::SetViewPort(0, 0, maxX, maxY, false);
  platform::SetWriteMode(platform::CopyPut);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);

  // Name block.
  platform::SetFillStyle(platform::CloseDotFill, c.ColorMap[12]);
  platform::SetColor(c.ColorMap[11]);
  Block(l.name);

  // Base block with its dotted top face and its side face.
  platform::SetFillStyle(platform::SolidFill, c.ColorMap[1]);
  platform::SetColor(c.ColorMap[15]);
  Block(l.base);
  platform::SetFillStyle(platform::WideDotFill, c.ColorMap[11]);
  // The fills spread until they meet ColorMap[15], so the base has to be outlined in that colour
  // beforehand.
  platform::FloodFill(l.base.x1 + 80, l.base.y1 - 40 + 12, c.ColorMap[15]);
  platform::FloodFill(l.base.x1 + 50, l.base.y1 - 3, c.ColorMap[15]);
  platform::SetFillStyle(platform::SolidFill, 0);
  // Blanks a three pixel high piece of the name block's lower edge just right of the base's front,
  // before the side face is filled.
  platform::Bar(l.base.x2 + 1, l.name.y2 - 1, l.base.x2 + 28, l.name.y2 + 1);
  platform::SetFillStyle(platform::WideDotFill, c.TitleFillColor);
  platform::FloodFill(l.base.x2 + 8, l.base.y1 + 2, c.ColorMap[15]);

  // Credit line on the base block, its first letter in a circle.
  platform::SetColor(c.TitleTextColor);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::OutTextXY(l.base.x1 + 34, l.base.y1 + 18, credits.base);
  platform::Circle(l.base.x1 + 37, l.base.y1 + 23, 8);

  // Pillar with the vertical credit line.
  platform::SetViewPort(l.pillar.x1, l.pillar.y1 - 20, l.pillar.x2 + 20, l.pillar.y2, false);
  platform::ClearViewPort();
  platform::SetFillStyle(platform::CloseDotFill, c.ColorMap[14]);
  platform::SetColor(c.ColorMap[14]);
  platform::Bar3D(0, 20, l.pillar.x2 - l.pillar.x1, l.pillar.y2 - l.pillar.y1 + 20, 20, true);
  platform::SetFillStyle(platform::SolidFill, c.TitleFillColor);
  platform::FloodFill(l.pillar.x2 - l.pillar.x1 + 5, 25, c.ColorMap[14]);
  platform::SetColor(c.ColorMap[15]);
  platform::SetTextStyle(platform::DefaultFont, platform::VertDir, 2);
  platform::OutTextXY(maxX >= 700 ? 30 : 23, 30, credits.pillar);

  // Side panel.
  platform::SetViewPort(0, 0, maxX, maxY, false);
  platform::SetFillStyle(platform::WideDotFill, c.ColorMap[13]);
  platform::SetColor(c.ColorMap[14]);
  Block(l.side);

  // Name and version.
  platform::SetViewPort(l.name.x1, l.name.y1, l.name.x2, l.name.y2, true);
  platform::SetColor(c.ColorMap[10]);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 3);
  platform::OutTextXY(45, 15, "ORVANTE");
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::OutTextXY(45, 65, "Version 1.2");

  // Credit lines of the message language in the side panel.
  platform::SetViewPort(0, 0, maxX, maxY, false);
  platform::SetColor(c.ColorMap[15]);
  const int sideX = l.side.x1 + 20;
  if (credits.sideLines == 1) {
    platform::OutTextXY(sideX, l.side.y2 - 55, credits.side[0]);
  } else {
    for (int k = 0; k < credits.sideLines; ++k) {
      platform::OutTextXY(sideX, l.side.y2 - 110 + 20 * k, credits.side[static_cast<std::size_t>(k)]);
    }
  }

  Animate(l);

  // The full viewport must be back before ClearViewPort, or only the strip would be emptied;
  // CopyPut keeps later drawing from being XORed.
  platform::SetViewPort(0, 0, maxX, maxY, true);
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetWriteMode(platform::CopyPut);
  platform::ClearViewPort();
}

void InitTitleScreen() { TitleCycles = 0; }

}  // namespace app
