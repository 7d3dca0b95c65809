// Message texts in German, English and French: the slots every other module shows, filled
// from the text set of Language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace display {

// The message languages, German first: the index of every table in the three languages.
namespace language {
inline constexpr std::int16_t German = 0;
inline constexpr std::int16_t English = 1;
inline constexpr std::int16_t French = 2;
constexpr bool Known(int l) { return l >= German && l <= French; }
// The table index of a language: the language itself, German for any unknown one.
constexpr std::size_t Index(int l) { return Known(l) ? static_cast<std::size_t>(l) : 0; }
}  // namespace language

// A language:: value; any other value leaves every slot empty.
extern std::int16_t Language;

extern std::string MsgPrinterNotReady;
extern std::string MsgWrongFileFormat;
extern std::string MsgFileError;
extern std::string MsgNoMouse;
extern std::string MsgStartPrompt;
extern std::string TitleUserFunction;
extern std::string TitleHeatFlow;
extern std::string TitleWaves;
extern std::string CaptionBothEnds;
extern std::string CaptionRightEnd;
extern std::string CaptionLeftEnd;
extern std::string CaptionPlace;
extern std::string CaptionSelect;
extern std::string MsgStopHint;
extern std::string MsgContinue;
extern std::string MsgExperimentHint;

// The ORVANTE_LANGUAGE setting: unset or empty 0, de / en / fr in any case or as a locale
// ("en_US.UTF-8") 0, 1, 2; anything else -1.
std::int16_t LanguageFromSetting(const char* value);
// Fills the slots from the text set of Language, and nothing else.
void FillTextSlots();
// Fills the slots, sets up the screen regions, draws the screen frame and shows the
// experiment-mode hint on the status line.
void SetMessageTexts();

// The module's init: Language from the environment (ORVANTE_LANGUAGE; a value it does not know
// is reported on stderr and German is used), then the slots filled, so that the texts are
// there before the screen is built.
void InitTextsFromEnvironment();

}  // namespace display
