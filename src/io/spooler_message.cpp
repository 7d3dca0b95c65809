// The spooler's refusal as a message box text.
#include "io/spooler_message.h"

#include "display/texts.h"
#include "platform/text.h"

namespace io {
namespace {

struct SpoolerTexts {
  const char* Prefix;
  const char* Status;   // followed by the status number
};
// German, English, French; any other Language has no texts (its message slots are empty too).
constexpr SpoolerTexts Texts[3] = {
    {"Drucker: ", "lp meldet Fehler "},
    {"Printer: ", "lp reports error "},
    {"Imprimante : ", "lp signale l'erreur "},
};

// Control characters and what code page 437 lacks cannot be drawn.
std::string Printable(const std::string& words) {
  std::u32string text = platform::DecodeUtf8(words);
  for (char32_t& c : text) {
    if (c < U' ' || c == U'\x7F' || c == U'\uFFFD' || platform::UnicodeToCp437(c) < 0) c = U'?';
  }
  return platform::EncodeUtf8(text);
}

}  // namespace

std::string SpoolerMessage(const platform::SpoolerFailure& failure) {
  const bool known = display::language::Known(display::Language);
  const SpoolerTexts t = known ? Texts[display::Language] : SpoolerTexts{"", "lp "};
  std::string text = t.Prefix;
  if (!failure.words.empty()) {
    text += Printable(failure.words);
  } else {
    text += t.Status + std::to_string(failure.status);
  }
  return platform::TextLeft(text, MaxMessageLength);
}

}  // namespace io
