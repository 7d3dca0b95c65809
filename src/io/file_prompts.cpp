// The file-name dialog and the message box of the configuration file and the value listing.
#include "io/file_prompts.h"

#include "display/texts.h"
#include "platform/graphics.h"
#include "ui/box.h"
#include "ui/charset.h"
#include "ui/file_dialog.h"

namespace io {

// Asks for a file name and shows file messages, with the prompt chosen by display::Language and
// each message sent through a replaceable function pointer.
std::string_view FileNamePrompt() {
  switch (display::Language) {
    case display::language::English: return PromptOther;
    case display::language::French: return PromptFrench;
    default: return PromptGerman;
  }
}

std::string AskFileName(std::string_view prompt) {
  const int maxColor = platform::GetMaxColor();
  // At maxColor 1 the paper would equal the 1 passed just before it, so it becomes 0; at 15 it
  // stays 15.
  const int paper = maxColor == 1 ? 0 : maxColor;
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), false);
  // A dot lies outside both ranges, so WriteValueFile can append ".dat" itself.
  const ui::CharSet allowed = ui::CharRange('0', '9') | ui::CharRange('A', 'z');
  std::string name = ui::InputDialog(100, 120, 1, paper, prompt, 8, allowed, "Test");
  // Callers test for empty(), so the dialog's marker must not reach them as a name.
  if (name == ui::CancelMarker) return {};
  return name;
}

FileMessageFn FileMessageProc = FileMessageBox;

char FileMessageBox(std::string_view message) {
  return ui::MessageBox(ui::MsgBox, 100, 100, 0, platform::GetMaxColor(), message);
}

char ShowFileMessage(std::string_view message) { return FileMessageProc(message); }

}  // namespace io
