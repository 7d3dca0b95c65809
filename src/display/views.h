// Coordinate views: a world rectangle (link index across, displacement up) mapped onto a
// screen rectangle, with drawing operations given in world coordinates.
#pragma once

#include <cstdint>
#include <string>

namespace display {

struct CoordView {
  std::uint16_t X1, Y1, X2, Y2;   // screen rectangle, absolute pixels, corners inclusive
  std::int16_t MarginX, MarginY;  // always 0
  long double XMin, XMax, YMin, YMax;
  long double XScale, YScale;     // pixels per world unit
  long double XOffset, YOffset;   // viewport-relative pixel of world x = 0 and y = 0
  long double World1, World2, World3, World4;   // stored, not read
  std::string Title1, Title2;                    // stored, not read
  std::uint16_t Color1, Color2, FrameColor, Color4;
  std::uint16_t FillColor;
  std::int16_t PointRadius;
  std::string Caption;                           // stored, not read
};

extern CoordView ChainView;
extern CoordView ZoomView;

void InitView(int x1, int y1, int x2, int y2, long double xMin, long double xMax,
              long double yMin, long double yMax, long double world1, long double world2,
              long double world3, long double world4, const std::string& title1,
              const std::string& title2, int color1, int color2, int frameColor, int color4,
              int fillColor, int pointRadius, const std::string& caption, CoordView& view);
void SelectView(bool clip, const CoordView& view);
void ClearView(const CoordView& view);
void ToggleViewFrame(const CoordView& view);

// World to viewport-relative pixel: clamped to -32766..32766, then nearest, ties to even.
std::int16_t WorldToScreenX(long double x, const CoordView& view);
std::int16_t WorldToScreenX(std::int32_t x, const CoordView& view);
std::int16_t WorldToScreenY(long double y, const CoordView& view);
std::int16_t WorldToScreenY(std::int32_t y, const CoordView& view);
// Absolute screen pixel to world value (no clamping, no rounding).
long double ScreenToWorldX(int sx, const CoordView& view);
long double ScreenToWorldY(int sy, const CoordView& view);

void ViewMoveTo(std::int32_t x, std::int32_t y, const CoordView& view);
void ViewLineTo(std::int32_t x, std::int32_t y, const CoordView& view);
void ViewCircle(std::int32_t x, std::int32_t y, const CoordView& view);
void ViewRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   const CoordView& view);
void ViewDottedLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    int shift, const CoordView& view);
void ViewArrow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int dx,
               int dy, const CoordView& view);

// Pixel sums (a conversion plus a shift) are formed in int and limited to the 16-bit range
// before they reach the graphics library, so a shift off a clamped value never wraps round.
int Pixel16(int sum);

// Both views from MaxX, MaxY, ChainLength, ZoomFirst, ZoomLast and a fresh colour scheme.
void SetUpViews();
void InitZoomView(int first, int last);

// Program-image values (tests).
void InitViews();

}  // namespace display
