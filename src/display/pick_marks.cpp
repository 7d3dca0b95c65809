// The clamp symbol, the bell preview and the zoom window's frame.
#include "display/pick_marks.h"

#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/views.h"
#include "platform/graphics.h"
#include "sim/numbers.h"

namespace display {

// Outlines three marks on the chain's picture without setting a write mode, which is the caller's
// choice. DrawClamp selects its own viewport; the other two draw in the current one.
void DrawClamp(int x, int y, int color) {
  platform::SetViewPort(0, 40, MaxX, MaxY - 30, true);
  platform::SetColor(color);
  y -= 40;   // the viewport starts 40 rows down
  platform::Rectangle(x - 3, y - 12, x + 3, y - 5);
  platform::Rectangle(x - 4, y - 11, x + 4, y - 6);
  platform::Rectangle(x - 4, y + 6, x + 4, y + 11);
  platform::Rectangle(x - 3, y + 5, x + 3, y + 12);
}

void DrawBellPreview(const ScreenPoint (&points)[13]) {
  platform::PointType poly[13];
  for (int k = 0; k < 13; ++k) poly[k] = {points[k].x, points[k].y};
  platform::DrawPoly(13, poly);
}

void DrawZoomFrame(std::int32_t centre) {
  const CoordView& v = ChainView;
  platform::SetColor(ColorScheme.ColorMap[13]);
  // Half of ChainView's limits, 10750000 and -11500000 after SetUpViews, is the displacement range
  // InitZoomView shows.
  ViewRectangle(centre - 10, sim::Round32(v.YMax / 2), centre + 10, sim::Round32(v.YMin / 2), v);
}

}  // namespace display
