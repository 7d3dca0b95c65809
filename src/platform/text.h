// UTF-8 helpers: every length the program measures is a count of characters, not of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

int TextLength(std::string_view utf8);                 // number of code points
std::u32string DecodeUtf8(std::string_view utf8);      // invalid bytes become U+FFFD
std::string EncodeUtf8(std::u32string_view text);
std::string TextLeft(std::string_view utf8, int count);   // the first count characters
char32_t Cp437ToUnicode(std::uint8_t byte);
int UnicodeToCp437(char32_t c);                        // -1 when not in the code page
bool SameIgnoringCase(std::string_view a, std::string_view b);   // ASCII letters only
// The ORVANTE_LANGUAGE setting: "de" (or unset/empty) 0, "en" 1, "fr" 2, anything else 3.
int MessageLanguage(const char* setting);
// The text with every byte a terminal would act on instead of showing (control characters of
// C0 and C1, DEL, bytes that are not UTF-8) written as \xNN, for echoing words from outside.
std::string EscapeControls(std::string_view text);

}  // namespace platform
