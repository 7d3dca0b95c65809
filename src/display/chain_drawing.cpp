// Chain drawing and zoom drawing.
#include "display/chain_drawing.h"

#include <algorithm>

#include "display/color_scheme.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"

namespace display {

// Turns the chain's displacements into screen points and draws them as circles or a line, and
// draws the zoomed stretch with its force box. DrawChain fills NewPoints, lets DrawChainProc erase
// at OldPoints and draw at NewPoints, then keeps the new points as the old ones for the next
// picture. DrawZoom works without these arrays: it clears its view, reads the links directly and
// sets ZoomCentre, on which the force diagram and its box depend.
ScreenPoint NewPoints[MaxPoints + 1] = {};
ScreenPoint OldPoints[MaxPoints + 1] = {};
DrawChainFn DrawChainProc = DrawChainCircles;
std::int16_t DrawStyle = 1;
std::int16_t ZoomCentre = 60;

namespace {

// Links drawn: 1..ChainLength, never more than the point arrays hold.
int DrawnLinks() { return std::clamp<int>(sim::ChainLength, 0, MaxPoints); }

// yNew[i] for a link inside the buffer; links outside it (a zoom range reaching past the
// chain's ends) read as 0 rather than outside the buffer.
std::int32_t Link(int i) {
  if (i < sim::FirstIndex || i > sim::LastIndex) return 0;
  return (*sim::yNew)[i];
}

void DrawPolyline(const ScreenPoint* points, int count) {
  platform::PointType poly[MaxPoints];
  for (int i = 0; i < count; ++i) poly[i] = {points[i + 1].x, points[i + 1].y};
  if (count > 0) platform::DrawPoly(count, poly);
}

}  // namespace

void DrawChain() {
  SelectView(true, ChainView);
  const int n = DrawnLinks();
  for (int i = 1; i <= n; ++i) {
    NewPoints[i] = {WorldToScreenX(std::int32_t{i}, ChainView),
                    WorldToScreenY((*sim::yNew)[i], ChainView)};
  }
  // Must run before the copy below, since the drawing procedure erases at OldPoints. It handles
  // links 1..n only, so after the chain gets shorter the dropped links stay on the screen until
  // the view is cleared, as RedrawChain does.
  DrawChainProc();
  std::copy(std::begin(NewPoints), std::end(NewPoints), std::begin(OldPoints));
}

// An old circle is erased with the radius of the link's present side, 3 up to MaterialIndex and 2
// beyond, so after a change of MaterialIndex the view needs clearing. The clamp keeps both loops
// within 1..n: with n = 130 and MaterialIndex 60 they cover 1..60 and 61..130.
void DrawChainCircles() {
  platform::HidePointer();
  const int n = DrawnLinks();
  const int m = std::clamp<int>(sim::MaterialIndex, 0, n);
  const TColorScheme& s = ColorScheme;
  for (int i = 1; i <= m; ++i) {
    platform::SetColor(s.BackgroundColor);
    platform::Circle(OldPoints[i].x, OldPoints[i].y, 3);
    platform::SetColor(s.ChainColor1);
    platform::Circle(NewPoints[i].x, NewPoints[i].y, 3);
  }
  for (int i = m + 1; i <= n; ++i) {
    platform::SetColor(s.BackgroundColor);
    platform::Circle(OldPoints[i].x, OldPoints[i].y, 2);
    platform::SetColor(s.ChainColor2);
    platform::Circle(NewPoints[i].x, NewPoints[i].y, 2);
  }
}

void DrawChainLine() {
  platform::HidePointer();
  const int n = DrawnLinks();
  const TColorScheme& s = ColorScheme;
  platform::SetColor(s.BackgroundColor);
  DrawPolyline(OldPoints, n);
  // The whole line is drawn in the second colour and its first part painted over: with
  // MaterialIndex 60 the piece from 60 to 61 keeps ChainColor2. A MaterialIndex of n or more takes
  // the other branch, so the point count never exceeds n.
  if (sim::MaterialIndex < n) {
    platform::SetColor(s.ChainColor2);
    DrawPolyline(NewPoints, n);
    platform::SetColor(s.ChainColor1);
    DrawPolyline(NewPoints, std::max<int>(sim::MaterialIndex, 0));
  } else {
    platform::SetColor(s.ChainColor1);
    DrawPolyline(NewPoints, n);
  }
}

void ClearChainView() {
  platform::HidePointer();
  SelectView(true, ChainView);
  ClearView(ChainView);
}

void RedrawChain() {
  ClearChainView();
  DrawChain();
}

void DrawZoom(int first, int last) {
  const int c = (first + last) / 2;
  // DrawForceDiagram reads ZoomCentre, so it has to be set first. A stretch 50..70 gives 60.
  ZoomCentre = static_cast<std::int16_t>(c);
  ClearView(ZoomView);
  DrawForceDiagram();
  platform::SetColor(ColorScheme.ChainColor1);
  // The stretch is drawn only where the buffer has links.
  const int from = std::max(first, sim::FirstIndex);
  const int to = std::min(last, sim::LastIndex);
  if (from <= to) {
    ViewMoveTo(from, Link(from), ZoomView);
    for (int i = from + 1; i <= to; ++i) {
      ViewLineTo(i, Link(i), ZoomView);
      ViewCircle(i, Link(i), ZoomView);
    }
  }
  platform::SetColor(ColorScheme.ColorMap[12]);
  ViewDottedLine(c - 1, Link(c - 1), c, Link(c), 0, ZoomView);
  ViewArrow(c, Link(c), c, Link(c - 1), -1, 0, ZoomView);
  platform::SetColor(ColorScheme.ColorMap[10]);
  ViewDottedLine(c + 1, Link(c + 1), c, Link(c), 0, ZoomView);
  ViewArrow(c, Link(c), c, Link(c + 1), 1, 0, ZoomView);
}

namespace {
constexpr int ForceBoxW = 100;
constexpr int ForceBoxH = 200;
constexpr int ForceBoxDepth = 8;
}  // namespace

TBoxRect ForceDiagramBox() {
  const CoordView& v = ZoomView;
  // The anchor and the margins 30 and 10 repeat those in DrawForceDiagram, so both must be changed
  // together.
  const int x0 = WorldToScreenX(std::int32_t{ZoomCentre - 4}, v) + 30;   // absolute
  const int y0 = v.Y2 - 10;
  return {x0 - ForceBoxW, y0 - ForceBoxH - ForceBoxDepth, x0 + ForceBoxDepth, y0};
}

void DrawForceDiagram() {
  constexpr int W = ForceBoxW;
  constexpr int H = ForceBoxH;
  const CoordView& v = ZoomView;
  const int c = ZoomCentre;
  // Pixel sums in int; every value reaching the graphics library is limited to 16 bits, and
  // the displacement differences saturate at the 32-bit range instead of wrapping.
  const int x0 = WorldToScreenX(std::int32_t{c - 4}, v) - v.X1 + 30;
  const int y0 = (v.Y2 - 10) - v.Y1;
  // Second difference at the centre link: heights 10, 4, 6 give 10 - 8 + 6 = 8. The two neighbour
  // arrows below then get 2 * 6 = 12 and 2 * 2 = 4, and the third 2 * 8 = 16, their sum as long as
  // nothing saturates.
  const std::int32_t d2 =
      sim::AddSat(sim::SubSat(Link(c - 1), sim::TwiceSat(Link(c))), Link(c + 1));
  const int px0 = WorldToScreenX(std::int32_t{0}, v);
  const int py0 = WorldToScreenY(std::int32_t{0}, v);
  const int xa = x0 - 70 - px0;
  const int xs = x0 - 30 - px0;
  const int ya = y0 - 100 - py0;
  const TColorScheme& s = ColorScheme;
  platform::SetColor(s.ColorMap[7]);
  platform::SetFillStyle(platform::SolidFill, s.ColorMap[8]);
  const int pX = WorldToScreenX(std::int32_t{c}, v);
  const int pY = WorldToScreenY(Link(c), v);
  // These lines tie three corners of the box to the centre link; they come first so that the
  // filled box covers them where they cross it.
  platform::Line(Pixel16(x0 - W), Pixel16(y0 - H), Pixel16(pX - 1), Pixel16(pY - 1));
  platform::Line(Pixel16(x0), Pixel16(y0 - H), Pixel16(pX + 1), Pixel16(pY - 1));
  platform::Line(Pixel16(x0), Pixel16(y0), Pixel16(pX + 1), Pixel16(pY + 1));
  platform::SetWriteMode(platform::CopyPut);
  platform::Bar3D(Pixel16(x0 - W), Pixel16(y0 - H), Pixel16(x0), Pixel16(y0), ForceBoxDepth, true);
  platform::SetColor(s.ColorMap[15]);
  platform::OutTextXY(Pixel16(x0 - W + 20), Pixel16(y0 - H + 20), "dF => a");
  platform::Line(Pixel16(x0 - W + 10), Pixel16(y0 - H / 2), Pixel16(x0 - 10), Pixel16(y0 - H / 2));
  platform::SetColor(s.ColorMap[12]);
  ViewArrow(0, 0, 0, sim::TwiceSat(sim::SubSat(Link(c - 1), Link(c))), xa - 1, ya, v);
  platform::SetColor(s.ColorMap[10]);
  ViewArrow(0, 0, 0, sim::TwiceSat(sim::SubSat(Link(c + 1), Link(c))), xa + 1, ya, v);
  platform::SetColor(s.ColorMap[11]);
  ViewArrow(0, 0, 0, sim::TwiceSat(d2), xs, ya, v);
}

// DrawChainProc and DrawStyle describe the same choice and are set as a pair. The hook lets the
// simulation call DrawChain through a pointer.
void InitChainDrawing() {
  DrawChainProc = DrawChainCircles;
  DrawStyle = 1;
  ZoomCentre = 60;
  std::fill(std::begin(NewPoints), std::end(NewPoints), ScreenPoint{0, 0});
  std::fill(std::begin(OldPoints), std::end(OldPoints), ScreenPoint{0, 0});
  sim::DrawChainHook = DrawChain;
}

}  // namespace display
