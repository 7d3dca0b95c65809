// Fuzzes the file-name dialog of the file operations: bytes become keys, pointer moves, clicks
// and pauses. The dialog must end on the Esc that follows them (a wait at the end of the input
// is a bug), return the cancel marker or a name of at most 8 allowed characters, and leave the
// screen and the graphics settings exactly as it found them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/file_prompts.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/text.h"
#include "support/headless_screen.h"
#include "ui/charset.h"
#include "ui/file_dialog.h"
#include "ui/mouse.h"

namespace {

void QuitMeansBug(int) { std::abort(); }

const char* const KeyNames[] = {"esc", "return", "backspace", "tab", "up",  "down", "left", "right",
                                "ins", "del",    "home",      "end", "pgup", "pgdn", "f1",  "f10"};

// The script the bytes stand for: two bytes an event.
std::string ScriptOf(const std::uint8_t* data, std::size_t size) {
  std::string s;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t op = data[i] % 8, v = data[i + 1];
    switch (op) {
      case 0:
      case 1: {   // a character, mostly from the ones the field takes
        const std::uint8_t b = op == 0 ? static_cast<std::uint8_t>('0' + v % 75) : v;
        const char32_t c = platform::Cp437ToUnicode(b);
        if (b == 0 || c == U'\n' || c == U'\r') break;
        s += "type " + platform::EncodeUtf8(std::u32string(1, c)) + "\n";
        break;
      }
      case 2: s += std::string("key ") + KeyNames[v % 16] + "\n"; break;
      case 3: s += "wait " + std::to_string(v % 64) + "\n"; break;
      // Around the dialog box (100, 120)-(332, 180) and its buttons, and anywhere.
      case 4: s += "move " + std::to_string(90 + v) + " " + std::to_string(150 + v % 16) + "\n"; break;
      case 5: s += "click " + std::to_string(90 + v) + " " + std::to_string(148 + v % 20) + "\n"; break;
      case 6: s += "move " + std::to_string(v * 3) + " " + std::to_string(v * 2) + "\n"; break;
      case 7: s += (v & 1) ? "press left\n" : "release left\n"; break;
    }
  }
  return s + "release left\nwait 5\nkey esc\n";
}

bool SameSettings() {
  static platform::ViewPortType vp0;
  static platform::FillSettingsType fill0;
  static platform::LineSettingsType line0;
  static platform::TextSettingsType text0;
  static int color0 = -1;
  platform::ViewPortType vp;
  platform::FillSettingsType fill;
  platform::LineSettingsType line;
  platform::TextSettingsType text;
  platform::GetViewSettings(vp);
  platform::GetFillSettings(fill);
  platform::GetLineSettings(line);
  platform::GetTextSettings(text);
  if (color0 < 0) {
    vp0 = vp, fill0 = fill, line0 = line, text0 = text, color0 = platform::GetColor();
    return true;
  }
  return std::memcmp(&vp, &vp0, sizeof vp) == 0 && std::memcmp(&fill, &fill0, sizeof fill) == 0 &&
         std::memcmp(&line, &line0, sizeof line) == 0 && std::memcmp(&text, &text0, sizeof text) == 0 &&
         platform::GetColor() == color0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ORVANTE_ADAPTER", "vga", 1);
  platform::ResetInputForTests();
  platform::SetMouseDriverPresent(true);
  platform::headless::Install("");
  platform::headless::SetQuitHandler(QuitMeansBug);
  testsupport::StartDisplayScreen();
  // A picture under the dialog, so that what it puts back shows.
  for (int y = 0; y < 480; y += 4) {
    platform::SetColor(y / 4 % 16);
    platform::Line(0, y, 639, y + 3);
  }
  platform::SetViewPort(0, 0, 639, 479, false);
  SameSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return 0;
  platform::ResetInputForTests();
  platform::headless::Install(ScriptOf(data, size));
  platform::headless::SetQuitHandler(QuitMeansBug);
  const std::uint8_t* fb = platform::FrameBuffer();
  const std::vector<std::uint8_t> before(fb, fb + platform::FrameWidth() * platform::FrameHeight());
  const ui::CharSet allowed = ui::CharRange('0', '9') | ui::CharRange('A', 'z');
  const std::string_view prompt = size % 2 ? io::PromptGerman : io::PromptOther;
  const std::string name = ui::InputDialog(100, 120, 1, 15, prompt, 8, allowed, size % 3 ? "Test" : "");
  if (name != ui::CancelMarker) {
    if (name.empty() || name.size() > 8) __builtin_trap();
    for (char c : name)
      if (!ui::InSet(allowed, c)) __builtin_trap();
  }
  if (std::memcmp(before.data(), platform::FrameBuffer(), before.size()) != 0) __builtin_trap();
  if (!SameSettings()) __builtin_trap();
  ui::HideMouse();
  return 0;
}
