// The program's texts for a screen reader and the text field, both through the backend.
#include "platform/backend.h"
#include "platform/services.h"

namespace platform {

void Say(Said kind, std::string_view text) { CurrentBackend().Say(kind, text); }

TextWanted::TextWanted(std::string_view prompt) { CurrentBackend().WantText(true, prompt); }
TextWanted::~TextWanted() { CurrentBackend().WantText(false, {}); }

}  // namespace platform
