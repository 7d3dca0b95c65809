// Coordinate views: conversions with their shared clamping and rounding, and world drawing.
#include "display/views.h"

#include <cmath>

#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "sim/chain.h"
#include "sim/numbers.h"

namespace display {

// Converts between world values and pixels through two global views and draws in world terms on
// top of that. InitView derives scales and offsets once, so it must run before a view is used and
// again when its range or the screen size changes. Converted pixels are relative to the view's
// corner: SelectView or ClearView has to make the view current before anything is drawn in it. The
// ScreenToWorld pair takes absolute pixels instead.
CoordView ChainView{};
CoordView ZoomView{};

namespace {

constexpr long double PixelBound = 32766.0L;

// Clamps before rounding, so Round32 gets only values within the bound and the narrowing cast
// loses nothing: 40000 becomes 32766. The test is negated because a comparison with NaN is false.
std::int16_t ToPixel(long double p) {
  if (!(p <= PixelBound)) return static_cast<std::int16_t>(PixelBound);   // also NaN
  if (p < -PixelBound) return static_cast<std::int16_t>(-PixelBound);
  return static_cast<std::int16_t>(sim::Round32(p));
}

}  // namespace

// For example, a clamped 32766 plus a shift of 5 is 32771 and comes back as 32767.
int Pixel16(int sum) {
  if (sum > INT16_MAX) return INT16_MAX;
  if (sum < INT16_MIN) return INT16_MIN;
  return sum;
}

void InitView(int x1, int y1, int x2, int y2, long double xMin, long double xMax,
              long double yMin, long double yMax, long double world1, long double world2,
              long double world3, long double world4, const std::string& title1,
              const std::string& title2, int color1, int color2, int frameColor, int color4,
              int fillColor, int pointRadius, const std::string& caption, CoordView& view) {
  view.X1 = static_cast<std::uint16_t>(x1);
  view.Y1 = static_cast<std::uint16_t>(y1);
  view.X2 = static_cast<std::uint16_t>(x2);
  view.Y2 = static_cast<std::uint16_t>(y2);
  view.MarginX = 0;
  view.MarginY = 0;
  view.XMin = xMin;
  view.XMax = xMax;
  view.YMin = yMin;
  view.YMax = yMax;
  view.World1 = world1;
  view.World2 = world2;
  view.World3 = world3;
  view.World4 = world4;
  view.Title1 = title1;
  view.Title2 = title2;
  view.Color1 = static_cast<std::uint16_t>(color1);
  view.Color2 = static_cast<std::uint16_t>(color2);
  view.FrameColor = static_cast<std::uint16_t>(frameColor);
  view.Color4 = static_cast<std::uint16_t>(color4);
  view.FillColor = static_cast<std::uint16_t>(fillColor);
  view.PointRadius = static_cast<std::int16_t>(pointRadius);
  view.Caption = caption;
  // The widths are unsigned 16-bit differences; both views have ordered corners.
  const long double width = static_cast<std::uint16_t>(view.X2 - view.X1);
  const long double height = static_cast<std::uint16_t>(view.Y2 - view.Y1);
  // The ranges are divisors, so XMin and XMax must differ, and so must YMin and YMax. Links 1 to
  // 21 across 619 pixels give 619 / 20 = 30.95 pixels per link.
  view.XScale = (width - 2.0L * view.MarginX) / (view.XMax - view.XMin);
  view.YScale = (height - 2.0L * view.MarginY) / (view.YMax - view.YMin);
  view.XOffset = view.XMin * view.XScale * (-1.0L) + view.MarginX;
  // YMax falls on row 0 and larger values lie higher, which is why WorldToScreenY subtracts. In
  // ChainView with MaxY = 479 the height is 414, so world 0 lies at 21500000 * 414 / 44500000,
  // about row 200 of the viewport.
  view.YOffset = view.YMax * view.YScale + view.MarginY;
}

void SelectView(bool clip, const CoordView& view) {
  platform::SetViewPort(view.X1, view.Y1, view.X2, view.Y2, clip);
}

// Leaves the view's clipped viewport and CopyPut set, ready for drawing in the view.
void ClearView(const CoordView& view) {
  SelectView(true, view);
  platform::SetWriteMode(platform::CopyPut);
  platform::SetFillStyle(platform::SolidFill, view.FillColor);
  platform::Bar(0, 0, view.X2 - view.X1, view.Y2 - view.Y1);
}

void ToggleViewFrame(const CoordView& view) {
  // Clipping is off because both rectangles lie outside the view, 1 and 3 pixels from its edge.
  // They are drawn in XOR mode, so a second call removes them; on return the view is selected with
  // clipping and the mode is CopyPut, whatever was set before.
  SelectView(false, view);
  platform::SetColor(view.FrameColor);
  platform::SetWriteMode(platform::XORPut);
  const int w = view.X2 - view.X1;
  const int h = view.Y2 - view.Y1;
  platform::Rectangle(-1, -1, w + 1, h + 1);
  platform::Rectangle(-3, -3, w + 3, h + 3);
  SelectView(true, view);
  platform::SetWriteMode(platform::CopyPut);
}

std::int16_t WorldToScreenX(long double x, const CoordView& view) {
  return ToPixel(x * view.XScale + view.XOffset);
}
std::int16_t WorldToScreenX(std::int32_t x, const CoordView& view) {
  return WorldToScreenX(static_cast<long double>(x), view);
}
std::int16_t WorldToScreenY(long double y, const CoordView& view) {
  return ToPixel(view.YOffset - y * view.YScale);
}
std::int16_t WorldToScreenY(std::int32_t y, const CoordView& view) {
  return WorldToScreenY(static_cast<long double>(y), view);
}

long double ScreenToWorldX(int sx, const CoordView& view) {
  const std::int32_t rel = static_cast<std::int32_t>(sx) - static_cast<std::int32_t>(view.X1);
  return (rel - view.XOffset) / view.XScale;
}
long double ScreenToWorldY(int sy, const CoordView& view) {
  // Adding Y1 makes the absolute row relative to the view: with Y1 = 40, screen row 240 is
  // viewport row 200.
  return (view.YOffset - sy + view.Y1) / view.YScale;
}

void ViewMoveTo(std::int32_t x, std::int32_t y, const CoordView& view) {
  platform::MoveTo(WorldToScreenX(x, view), WorldToScreenY(y, view));
}

void ViewLineTo(std::int32_t x, std::int32_t y, const CoordView& view) {
  platform::LineTo(WorldToScreenX(x, view), WorldToScreenY(y, view));
}

void ViewCircle(std::int32_t x, std::int32_t y, const CoordView& view) {
  platform::Circle(WorldToScreenX(x, view), WorldToScreenY(y, view), view.PointRadius);
}

void ViewRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   const CoordView& view) {
  platform::Rectangle(WorldToScreenX(x1, view), WorldToScreenY(y1, view),
                      WorldToScreenX(x2, view), WorldToScreenY(y2, view));
}

void ViewDottedLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    int shift, const CoordView& view) {
  // Rows grow downwards, so a positive shift moves the line in the direction from y1 to y2: up
  // when y2 is larger, otherwise down.
  const int s = y2 > y1 ? -shift : shift;
  platform::LineSettingsType saved;
  platform::GetLineSettings(saved);
  platform::SetLineStyle(platform::DottedLn, 0, platform::NormWidth);
  platform::Line(WorldToScreenX(x1, view), Pixel16(WorldToScreenY(y1, view) + s),
                 WorldToScreenX(x2, view), Pixel16(WorldToScreenY(y2, view) + s));
  // The line style is global to the graphics library, so the caller's style is put back.
  platform::SetLineStyle(saved.linestyle, saved.upattern, saved.thickness);
}

void ViewArrow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int dx,
               int dy, const CoordView& view) {
  const int d = y2 > y1 ? -1 : 1;
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  const int sx1 = Pixel16(WorldToScreenX(x1, view) + dx);
  const int sy1 = Pixel16(WorldToScreenY(y1, view) + dy);
  const int sx2 = Pixel16(WorldToScreenX(x2, view) + dx);
  const int sy2 = Pixel16(WorldToScreenY(y2, view) + dy);
  platform::Line(sx1, sy1, sx2, sy2);
  // The shaft is drawn in the caller's write mode, the head in CopyPut, which stays set
  // afterwards.
  platform::SetWriteMode(platform::CopyPut);
  // The head's x comes from the first point; callers pass x1 = x2.
  const int tx = sx1;
  const int ty = sy2;
  // For an upward arrow d is -1, so the two strokes run from the tip to 4 rows below it, 2 pixels
  // to either side.
  platform::Line(tx, ty, Pixel16(tx - 2 * d), Pixel16(ty - 4 * d));
  platform::Line(tx, ty, Pixel16(tx + 2 * d), Pixel16(ty - 4 * d));
  // Sets the plain thin style; unlike ViewDottedLine it does not restore the caller's.
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
}

void SetUpViews() {
  // Must come first: both views store a copy of BackgroundColor as their FillColor.
  SetColorScheme();
  const int bg = ColorScheme.BackgroundColor;
  // The half-link borders give each link an equal slot with its centre inside the view: link 1
  // lies half a slot from the left edge.
  InitView(0, 40, MaxX, MaxY - 25, 0.5L, sim::ChainLength + 0.5L, -23000000.0L, 21500000.0L,
           0, 0, 0, 0, "", "", 15, 15, 15, 15, bg, 3, "", ChainView);
  InitZoomView(ZoomFirst, ZoomLast);
}

// Here the first and last link lie exactly on the view's left and right edges. The displacement
// range is half of ChainView's, so the chain appears enlarged vertically too.
void InitZoomView(int first, int last) {
  InitView(10, 21, MaxX - 10, MaxY - 20, first, last, -11500000.0L, 10750000.0L, 0, 0, 0, 0,
           "", "", 15, 15, 15, 15, ColorScheme.BackgroundColor, 3, "", ZoomView);
}

void InitViews() {
  ChainView = CoordView{};
  ZoomView = CoordView{};
}

}  // namespace display
