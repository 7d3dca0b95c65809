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
// A language setting (ORVANTE_LANGUAGE, ORVANTE_MENUS): unset or empty 0; "de", "en", "fr" in
// any case, alone or as a locale ("en_US.UTF-8", "fr-CA", "de_DE@euro") 0, 1, 2; anything
// else -1.
int LanguageCode(const char* setting);
// The message language of a setting, German where LanguageCode does not know it.
int MessageLanguage(const char* setting);
// The text with every byte a terminal would act on instead of showing (control characters of
// C0 and C1, DEL, bytes that are not UTF-8) written as \xNN, for echoing words from outside.
std::string EscapeControls(std::string_view text);

}  // namespace platform
