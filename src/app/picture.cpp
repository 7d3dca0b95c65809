// The picture procedures and leaving the zoom view.
#include "app/picture.h"

#include "app/app_state.h"
#include "app/experiment.h"
#include "app/lesson_tools/lesson_tools.h"
#include "display/chain_drawing.h"
#include "display/layout.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace app {

// Callers such as OnePicture and NonstopRun draw through this pointer, so they need not ask
// whether the zoom view is on.
ShowPictureFn ShowPictureProc = ShowPicture;

namespace {

// The time steps of a picture, each watched by the lesson tools.
void Steps(std::int16_t steps) {
  for (int k = 0; k < steps; ++k) {
    // Without a step rule the chain stands still, but the tools are still called once for each
    // step.
    if (sim::StepRule != nullptr) sim::StepRule();
    ToolsAfterStep();
  }
}

}  // namespace

void ShowPicture(std::int16_t steps, std::int16_t clamp) {
  Steps(steps);
  // The clamp follows the steps, which could move the chain away from it, and precedes the tools
  // and the drawing, so both get the held chain.
  if (clamp == 1) ApplyClamp(PickIndex, PickValue);
  ToolsAfterPicture();
  display::DrawChain();
  platform::EndOfPicture();
}

void ShowZoomPicture(std::int16_t steps, std::int16_t /*clamp: no clamp while zoomed*/) {
  platform::HidePointer();
  display::SelectView(true, display::ZoomView);
  platform::SetWriteMode(platform::CopyPut);
  Steps(steps);
  ToolsAfterPicture();
  display::DrawZoom(display::ZoomFirst, display::ZoomLast);
  platform::ShowPointer();
  platform::EndOfPicture();
}

void LeaveZoom() {
  if (display::Zoomed == 0) return;
  display::Zoomed = 0;
  display::ZoomShown = false;
  // Goes back together with Zoomed; otherwise the next picture would draw the zoom stretch over
  // the restored chain.
  ShowPictureProc = ShowPicture;
  platform::HidePointer();
  display::ClearRegion(1);
  display::DrawModeTitle();
  display::DrawChain();
  platform::ShowPointer();
}

void InitPicture() {
  ShowPictureProc = ShowPicture;
  // Lets the simulation leave the zoom view through a pointer, without calling this module by
  // name.
  sim::LeaveZoomHook = LeaveZoom;
}

}  // namespace app
