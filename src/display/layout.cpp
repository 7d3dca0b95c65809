// Screen regions, frames, status line and mode title box.
#include "display/layout.h"

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/services.h"

namespace display {

TRegion ScreenRegions[5] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}};
std::string ModeTitle;

namespace {

TRegion Region(int i) {
  if (i < 0 || i > 4) i = 1;   // every caller passes 0..4; keep the read inside the table
  return ScreenRegions[i];
}

}  // namespace

void SetUpScreenRegions() {
  const auto m = MaxX;
  const auto n = MaxY;
  ScreenRegions[0] = {1, 1, static_cast<std::uint16_t>(m - 1), 16};
  ScreenRegions[1] = {0, 18, m, static_cast<std::uint16_t>(n - 18)};
  ScreenRegions[3] = {30, 50, 610, 120};
  ScreenRegions[4] = {1, static_cast<std::uint16_t>(n - 16), static_cast<std::uint16_t>(m - 1),
                      static_cast<std::uint16_t>(n - 1)};
}

void FrameRegion(int i) {
  const TRegion r = Region(i);
  platform::Rectangle(r.X1 - 1, r.Y1 - 1, r.X2 + 1, r.Y2 + 1);
}

void DrawScreenFrame() {
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::SetWriteMode(platform::CopyPut);
  platform::SetColor(ColorScheme.FrameLineColor);
  FrameRegion(0);
  FrameRegion(4);
}

void SelectRegion(int i) {
  const TRegion r = Region(i);
  platform::SetViewPort(r.X1, r.Y1, r.X2, r.Y2, true);
}

void ClearRegion(int i) {
  const TRegion r = Region(i);
  SelectRegion(i);
  platform::SetWriteMode(platform::CopyPut);
  platform::SetFillStyle(platform::SolidFill, ColorScheme.BackgroundColor);
  platform::Bar(0, 0, r.X2 - r.X1, r.Y2 - r.Y1);
  DrawScreenFrame();
}

void ShowStatus(std::string_view text) {
  SelectRegion(4);
  platform::ClearViewPort();
  platform::SetColor(ColorScheme.TextColor);
  platform::OutTextXY(4, 1, text);
  platform::Say(platform::Said::Status, text);
}

void DrawModeTitle() {
  platform::HidePointer();
  platform::SetViewPort(200, 20, 410, 35, false);
  // The box lies inside the zoom view's frame; while the zoom view is shown the title waits
  // for the normal picture, which leaving the zoom view draws with it. (A loaded file's zoom
  // flag alone shows no zoom view.)
  if (Zoomed != 0 && ZoomShown) return;
  platform::ClearViewPort();
  platform::SetFillStyle(platform::SolidFill, ColorScheme.BackgroundColor);
  platform::Bar(1, 1, 209, 18);
  platform::SetColor(ColorScheme.ColorMap[2]);
  platform::Rectangle(0, 0, 210, 19);
  platform::OutTextXY(1, 7, ModeTitle);
  platform::Say(platform::Said::ModeTitle, ModeTitle);
}

void Beep() {
  platform::NoSound();
  platform::Sound(880);
  platform::Delay(10);
  platform::Sound(440);
  platform::Delay(10);
  platform::Sound(220);
  platform::Delay(10);
  platform::NoSound();
}

void DropKeysTypedMeanwhile() { platform::DiscardTypeAhead(); }

void InitLayout() {
  for (TRegion& r : ScreenRegions) r = {1, 1, 2, 2};
  ModeTitle.clear();
}

}  // namespace display
