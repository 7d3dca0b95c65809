// Every display module back to its program-image values (tests).
#include "display/display_init.h"

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"

namespace display {

void ResetDisplayModules() {
  InitGraphicsStartup();
  InitViews();
  InitColorScheme();
  InitLayout();
  InitTextsFromEnvironment();
  InitZoom();
  InitChainDrawing();
}

}  // namespace display
