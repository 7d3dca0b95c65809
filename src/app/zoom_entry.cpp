// Entering the zoom view.
#include "app/zoom_entry.h"

#include <algorithm>
#include <cstdint>

#include "app/app_state.h"
#include "app/experiment.h"
#include "app/picture.h"
#include "display/chain_drawing.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/keys.h"
#include "sim/chain.h"
#include "ui/mouse.h"

namespace app {

int ZoomStartFor(int pickedLink) {
  // The frame is only shown for links more than 10 from either end, but a confirmation may
  // come anywhere; the view needs all 21 links inside the chain.
  const int last = std::max(0, sim::ActiveLength() - 20);
  return std::clamp(pickedLink - 10, 0, last);
}

void EnterZoom() {
  ui::WaitInputIdle();
  std::int32_t index = 0;
  std::int32_t value = 0;
  PointerPicker(2, index, value);
  if (!(ui::MouseButtonDown() || LastKey == platform::key::Return)) return;
  display::ZoomFirst = static_cast<std::int16_t>(ZoomStartFor(PickIndex));
  display::ZoomLast = static_cast<std::int16_t>(display::ZoomFirst + 20);
  display::InitZoomView(display::ZoomFirst, display::ZoomLast);
  display::Zoomed = 1;
  display::ZoomShown = true;
  ShowPictureProc = ShowZoomPicture;
  ui::HideMouse();
  display::SelectView(true, display::ZoomView);
  display::ToggleViewFrame(display::ZoomView);
  display::ClearView(display::ZoomView);
  display::DrawZoom(display::ZoomFirst, display::ZoomLast);
  ui::WaitInputIdle();
  ui::ShowMouse();
}

}  // namespace app
