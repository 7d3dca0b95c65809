// Message texts in German, English and French: the slots every other module shows, filled
// from the text set of Language.
#pragma once

#include <cstdint>
#include <string>

namespace display {

// 0 German, 1 English, 2 French; any other value leaves every slot empty.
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
