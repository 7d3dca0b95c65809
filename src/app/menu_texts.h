// The menus in English and French, chosen by ORVANTE_MENUS; German is the default and the key
// of every translation, so the menu tree keeps its own texts and asks here for the other ones.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// 0 German, 1 English, 2 French.
extern std::int16_t MenuLanguage;

// The ORVANTE_MENUS setting: unset or empty 0, de / en / fr in any case or as a locale
// ("fr_FR.UTF-8") 0, 1, 2; anything else -1.
std::int16_t MenuLanguageFromSetting(const char* value);
// MenuLanguage from ORVANTE_MENUS; an unknown value is reported on stderr, in the message
// language, and keeps German.
void InitMenuLanguage();

// The text of a German menu entry, help line or caption in MenuLanguage. Texts without a
// translation (blanks, separators, numbers) come back unchanged.
std::string_view MenuText(std::string_view german);
// True when the table holds a translation of this German text.
bool HasMenuTranslation(std::string_view german);

}  // namespace app
