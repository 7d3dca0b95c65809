// The message of a damaged link, shown before the title screen.
#include "app/page_link.h"

#include <cstdlib>

#include "display/texts.h"
#include "io/file_prompts.h"
#include "ui/mouse.h"

namespace app {

void ReportDamagedLink() {
  const char* fault = std::getenv("ORVANTE_LINK_FAULT");
  if (fault == nullptr || *fault == '\0') return;
  io::ShowFileMessage(display::MsgWrongFileFormat);
  // The key or click that closed the box must not end the title screen as well.
  ui::WaitInputIdle();
}

}  // namespace app
