// The three built-in text sets and the message slots.
#include "display/texts.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "display/layout.h"
#include "platform/text.h"

namespace display {

// Keeps the message slots filled from one of three constant text sets, chosen by Language. At
// start-up InitTextsFromEnvironment sets Language and fills the slots without touching the screen;
// SetMessageTexts fills them again and builds the screen frame, so it needs graphics mode.
// Changing Language alone changes no text: the slots hold copies and keep the old language until
// FillTextSlots runs again.
std::int16_t Language = 0;

std::string MsgPrinterNotReady;
std::string MsgWrongFileFormat;
std::string MsgFileError;
std::string MsgNoMouse;
std::string MsgStartPrompt;
std::string TitleUserFunction;
std::string TitleHeatFlow;
std::string TitleWaves;
std::string CaptionBothEnds;
std::string CaptionRightEnd;
std::string CaptionLeftEnd;
std::string CaptionPlace;
std::string CaptionSelect;
std::string MsgStopHint;
std::string MsgContinue;
// ShowStatus draws this from a fixed x of 4 and does no centring, so the blanks inside the text
// are part of its layout.
std::string MsgExperimentHint;

namespace {

// One text set; the members stand in the order of the slots above.
struct TTextSet {
  const char* PrinterNotReady;
  const char* WrongFileFormat;
  const char* FileError;
  const char* NoMouse;
  const char* StartPrompt;
  const char* UserFunction;
  const char* HeatFlow;   // at most 25 characters: the title box is 25 characters wide
  const char* Waves;
  const char* BothEnds;
  const char* RightEnd;
  const char* LeftEnd;
  const char* Place;
  const char* Select;
  const char* StopHint;
  const char* Continue;
  const char* ExperimentHint;
};

// Language is the index, so the order German, English, French is fixed. The entries are matched to
// the members by position alone: two swapped lines still compile and show the wrong message, and a
// missing last line leaves a null pointer that FillTextSlots would assign to a string.
const TTextSet TextSets[3] = {
// German
{
    "Drucker nicht bereit!  Stornieren mit <ESC> ",   // MsgPrinterNotReady
    "Falsche Konfigurationsdatei!",   // MsgWrongFileFormat
    "Speicherfehler  -  Taste drücken ",   // MsgFileError
    "Maus nicht (richtig) installiert !  -  Muß abbrechen !",   // MsgNoMouse
    "Start mit beliebiger Taste!",   // MsgStartPrompt
    " Selbst vorgegebene Fkt. ",   // TitleUserFunction
    " WÄRMELEITUNG / DIFFUSION",   // TitleHeatFlow
    "       W E L L E N      ",   // TitleWaves
    "  alle Ränder",   // CaptionBothEnds
    "      rechts",   // CaptionRightEnd
    "      links ",   // CaptionLeftEnd
    "positionieren",   // CaptionPlace
    "   Auswahl   ",   // CaptionSelect
    "                      S T O P   mit  beliebiger  Taste .",   // MsgStopHint
    "             W E I T E R  :    \" + \" - Taste    bzw.    M E N Ü  ",   // MsgContinue
    " LINKE MAUSTASTE: Beendet Experimente;   RECHTE MAUSTASTE: \"Klammer\" öffnet.  ",   // MsgExperimentHint
},
// English
{
    "Printer not ready!  Cancel with <ESC> ",   // MsgPrinterNotReady
    "Wrong file format!",   // MsgWrongFileFormat
    "Memory error  -  press any key! ",   // MsgFileError
    "Mouse not installed correctly!  -  Have to stop !",   // MsgNoMouse
    "Start with any key!",   // MsgStartPrompt
    " User function ",   // TitleUserFunction
    " HEAT FLOW / DIFFUSION",   // TitleHeatFlow
    "        W A V E S     ",   // TitleWaves
    "    all boundaries",   // CaptionBothEnds
    "         r i g h t",   // CaptionRightEnd
    "         l e f t ",   // CaptionLeftEnd
    "P L A C E",   // CaptionPlace
    "  S E L E C T",   // CaptionSelect
    "            Press  any  key  to   S T O P  .",   // MsgStopHint
    "    TO  C O N T I N U E  :   \" + \" - KEY     OR     M E N U E ",   // MsgContinue
    "  LEFT MOUSE KEY: Stop experimental mode;   RIGHT MOUSE KEY: Open the \"clamp\".",   // MsgExperimentHint
},
// French
{
    "Imprimante non prête!  Annuler avec <ESC> ",   // MsgPrinterNotReady
    "Défaut format fichier!",   // MsgWrongFileFormat
    "Erreur mémoire  -  Appuyer touche ",   // MsgFileError
    "Souris mal installée !  - Dois m`arrêter!",   // MsgNoMouse
    "Appuyer touche pour démarrer!",   // MsgStartPrompt
    " Fonction utilisateur ",   // TitleUserFunction
    " CONDUCTION / DIFFUSION",   // TitleHeatFlow: whole in the 25-character box
    "       O N D E S      ",   // TitleWaves
    "  toutes marges",   // CaptionBothEnds
    "      droite",   // CaptionRightEnd
    "      gauche ",   // CaptionLeftEnd
    "positionner",   // CaptionPlace
    " Sélectionner",   // CaptionSelect
    "                      Appuyer touche pour arrêter  .",   // MsgStopHint
    "             POUR CONTINUER  :  Touche \" + \"     ou   M E N U  ",   // MsgContinue
    " Souris GAUCHE: arrête expérience;   Souris DROITE: ouvre \"PINCE\".  ",   // MsgExperimentHint
},
};

}  // namespace

// Only converts: the result, -1 included, goes back to the caller, and Language keeps its value
// until the caller assigns it.
std::int16_t LanguageFromSetting(const char* value) {
  // The platform reads the same setting for the messages it gives before the program starts.
  return static_cast<std::int16_t>(platform::LanguageCode(value));
}

void FillTextSlots() {
  std::string* const slots[] = {&MsgPrinterNotReady, &MsgWrongFileFormat, &MsgFileError,
                                &MsgNoMouse,         &MsgStartPrompt,     &TitleUserFunction,
                                &TitleHeatFlow,      &TitleWaves,         &CaptionBothEnds,
                                &CaptionRightEnd,    &CaptionLeftEnd,     &CaptionPlace,
                                &CaptionSelect,      &MsgStopHint,        &MsgContinue,
                                &MsgExperimentHint};
  // Tested before the table is indexed, because -1 or 3 would read outside TextSets. The slots are
  // cleared rather than left alone, so no text of an earlier language survives.
  if (Language < 0 || Language > 2) {
    for (std::string* s : slots) s->clear();
    return;
  }
  const TTextSet& t = TextSets[Language];
  // Must list the texts in the same order as slots, since the copy below pairs the two arrays by
  // index.
  const char* const texts[] = {t.PrinterNotReady, t.WrongFileFormat, t.FileError, t.NoMouse,
                               t.StartPrompt,     t.UserFunction,    t.HeatFlow,  t.Waves,
                               t.BothEnds,        t.RightEnd,        t.LeftEnd,   t.Place,
                               t.Select,          t.StopHint,        t.Continue,
                               t.ExperimentHint};
  // Catches a message added to one array only, but not a different order. A new message needs a
  // slot, a TTextSet member, a text in each of the three sets and an entry at the same position in
  // both arrays.
  static_assert(std::size(slots) == std::size(texts));
  // With Language 1, for example, i = 6 copies " HEAT FLOW / DIFFUSION" into TitleHeatFlow.
  for (std::size_t i = 0; i < std::size(slots); ++i) *slots[i] = texts[i];
}

void SetMessageTexts() {
  FillTextSlots();
  // Has to precede the two drawing calls, which read regions 0 and 4. The regions come from MaxX
  // and MaxY, so OpenGraphics must have stored the real screen size before; with MaxY = 479 the
  // status line covers rows 463 to 478 and its frame rows 462 to 479.
  SetUpScreenRegions();
  DrawScreenFrame();
  // Leaves the viewport on the status line, so whatever draws next must select its own.
  ShowStatus(MsgExperimentHint);
}

void InitTextsFromEnvironment() {
  const char* value = std::getenv("ORVANTE_LANGUAGE");
  Language = LanguageFromSetting(value);
  if (Language < 0) {
    std::fprintf(stderr, "ORVANTE_LANGUAGE=%s ist nicht de, en oder fr: die Meldungen bleiben deutsch.\n",
                 value);
    // Replaces the -1 before the slots are filled; with -1 FillTextSlots would empty them all.
    Language = 0;
  }
  FillTextSlots();
}

}  // namespace display
