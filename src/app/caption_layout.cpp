// Rows of the caption lines.
#include "app/caption_layout.h"

#include <algorithm>

#include "app/startup.h"

namespace app {

int CaptionLineTop(int k, int maxY) {
  const int y = CaptionLineY[static_cast<std::size_t>(std::clamp(k, 1, 4) - 1)];
  // The rows were laid out for the prompt at row 449 of the 480-row screen.
  constexpr int PromptRow = 479 - 30;
  const int promptRow = maxY - 30;
  if (promptRow >= PromptRow) return y;
  return y * promptRow / PromptRow;
}

}  // namespace app
