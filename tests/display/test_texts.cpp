// Message texts: every slot of every language, character for character, and its length.
#include <gtest/gtest.h>

#include <string>

#include "display/color_scheme.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display_fixture.h"
#include "platform/text.h"

namespace {

using namespace display;

// Expected contents of one text slot in the three languages, each with its length in characters.
// Accented letters take more than one byte in UTF-8, so "Défaut format fichier!" counts 22
// characters but 23 bytes.
struct SlotTexts {
  const char* name;
  // A pointer and not a copy, so that the table sees what each later FillTextSlots writes.
  std::string* slot;
  const char* de;
  int deLength;
  const char* en;
  int enLength;
  const char* fr;
  int frLength;
};

// The blanks at the start, inside and at the end belong to the texts and are compared too. Whoever
// changes a text must change its row here, and the length with it.
const SlotTexts Slots[] = {
    {"MsgPrinterNotReady", &MsgPrinterNotReady, "Drucker nicht bereit!  Stornieren mit <ESC> ", 44,
     "Printer not ready!  Cancel with <ESC> ", 38, "Imprimante non prête!  Annuler avec <ESC> ", 42},
    {"MsgWrongFileFormat", &MsgWrongFileFormat, "Falsche Konfigurationsdatei!", 28,
     "Wrong file format!", 18, "Défaut format fichier!", 22},
    {"MsgFileError", &MsgFileError, "Speicherfehler  -  Taste drücken ", 33,
     "Memory error  -  press any key! ", 32, "Erreur mémoire  -  Appuyer touche ", 34},
    {"MsgNoMouse", &MsgNoMouse, "Maus nicht (richtig) installiert !  -  Muß abbrechen !", 54,
     "Mouse not installed correctly!  -  Have to stop !", 49,
     "Souris mal installée !  - Dois m`arrêter!", 41},
    {"MsgStartPrompt", &MsgStartPrompt, "Start mit beliebiger Taste!", 27, "Start with any key!", 19,
     "Appuyer touche pour démarrer!", 29},
    {"TitleUserFunction", &TitleUserFunction, " Selbst vorgegebene Fkt. ", 25, " User function ", 15,
     " Fonction utilisateur ", 22},
    {"TitleHeatFlow", &TitleHeatFlow, " WÄRMELEITUNG / DIFFUSION", 25, " HEAT FLOW / DIFFUSION", 22,
     " CONDUCTION / DIFFUSION", 23},
    {"TitleWaves", &TitleWaves, "       W E L L E N      ", 24, "        W A V E S     ", 22,
     "       O N D E S      ", 22},
    {"CaptionBothEnds", &CaptionBothEnds, "  alle Ränder", 13, "    all boundaries", 18,
     "  toutes marges", 15},
    {"CaptionRightEnd", &CaptionRightEnd, "      rechts", 12, "         r i g h t", 18,
     "      droite", 12},
    {"CaptionLeftEnd", &CaptionLeftEnd, "      links ", 12, "         l e f t ", 17,
     "      gauche ", 13},
    {"CaptionPlace", &CaptionPlace, "positionieren", 13, "P L A C E", 9, "positionner", 11},
    {"CaptionSelect", &CaptionSelect, "   Auswahl   ", 13, "  S E L E C T", 13,
     " Sélectionner", 13},
    {"MsgStopHint", &MsgStopHint, "                      S T O P   mit  beliebiger  Taste .", 56,
     "            Press  any  key  to   S T O P  .", 44,
     "                      Appuyer touche pour arrêter  .", 52},
    {"MsgContinue", &MsgContinue,
     "             W E I T E R  :    \" + \" - Taste    bzw.    M E N Ü  ", 65,
     "    TO  C O N T I N U E  :   \" + \" - KEY     OR     M E N U E ", 62,
     "             POUR CONTINUER  :  Touche \" + \"     ou   M E N U  ", 63},
    {"MsgExperimentHint", &MsgExperimentHint,
     " LINKE MAUSTASTE: Beendet Experimente;   RECHTE MAUSTASTE: \"Klammer\" öffnet.  ", 78,
     "  LEFT MOUSE KEY: Stop experimental mode;   RIGHT MOUSE KEY: Open the \"clamp\".", 78,
     " Souris GAUCHE: arrête expérience;   Souris DROITE: ouvre \"PINCE\".  ", 68},
};

TEST(MessageTexts, EverySlotInEveryLanguage) {
  for (int lang = 0; lang < 3; ++lang) {
    // FillTextSlots goes by Language at the time of the call: 0 is German, 1 English and 2 French.
    // Setting Language alone leaves the old texts in the slots.
    Language = static_cast<std::int16_t>(lang);
    FillTextSlots();
    for (const SlotTexts& s : Slots) {
      const char* text = lang == 0 ? s.de : lang == 1 ? s.en : s.fr;
      const int length = lang == 0 ? s.deLength : lang == 1 ? s.enLength : s.frLength;
      EXPECT_EQ(*s.slot, text) << s.name << " language " << lang;
      // The length is checked apart from the text, because TextLength must count characters where
      // size() would count bytes.
      EXPECT_EQ(platform::TextLength(*s.slot), length) << s.name << " language " << lang;
    }
  }
}

TEST(MessageTexts, TitlesFitTheBoxAndStatusTextsTheLine) {
  for (int lang = 0; lang < 3; ++lang) {
    Language = static_cast<std::int16_t>(lang);
    FillTextSlots();
    // The title starts at x 201, so 25 characters of 8 pixels end at column 400, inside the box's
    // right frame line at 410.
    for (const std::string* t : {&TitleWaves, &TitleHeatFlow, &TitleUserFunction})
      EXPECT_LE(platform::TextLength(*t), 25);
    // The longest of these has 78 characters; starting at x 5 it ends at column 5 + 78 * 8 - 1 =
    // 628, before the frame.
    for (const std::string* t : {&MsgContinue, &MsgExperimentHint, &MsgStopHint})
      EXPECT_LE(platform::TextLength(*t), 80);
  }
}

TEST(MessageTexts, AnyOtherLanguageLeavesEverySlotEmpty) {
  Language = 0;
  // The slots are filled with German first, so that finding them empty afterwards proves they were
  // cleared and not merely never filled.
  FillTextSlots();
  Language = 3;
  FillTextSlots();
  for (const SlotTexts& s : Slots) EXPECT_TRUE(s.slot->empty()) << s.name;
  // The values just outside 0 to 2 are tried on both sides. -1 matters most, since
  // LanguageFromSetting returns it for an unknown setting.
  Language = -1;
  FillTextSlots();
  for (const SlotTexts& s : Slots) EXPECT_TRUE(s.slot->empty()) << s.name;
}

TEST(MessageTexts, LanguageSetting) {
  // No setting at all means German, whereas an unknown one gives -1, so the caller can tell the
  // two apart and warn only about the second.
  EXPECT_EQ(LanguageFromSetting(nullptr), 0);
  EXPECT_EQ(LanguageFromSetting("en"), 1);
  EXPECT_EQ(LanguageFromSetting("it"), -1);
  // A setting the program does not know is German, never a program without texts.
  setenv("ORVANTE_LANGUAGE", "english", 1);
  // The warning goes to stderr, so capturing has to begin before the call that writes it.
  testing::internal::CaptureStderr();
  InitTextsFromEnvironment();
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Language, 0);
  EXPECT_EQ(TitleWaves, "       W E L L E N      ");
  EXPECT_EQ(warning, "ORVANTE_LANGUAGE=english ist nicht de, en oder fr: die Meldungen bleiben deutsch.\n");
  // A locale name with country and encoding counts as its language and gives no warning, though
  // "english" above was not taken for "en".
  setenv("ORVANTE_LANGUAGE", "fr_FR.UTF-8", 1);
  testing::internal::CaptureStderr();
  InitTextsFromEnvironment();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Language, 2);
  setenv("ORVANTE_LANGUAGE", "en", 1);
  InitTextsFromEnvironment();
  EXPECT_EQ(Language, 1);
  EXPECT_EQ(TitleWaves, "        W A V E S     ");
  // rfind with position 0 can match only at the start, so this tests the beginning of the text.
  EXPECT_EQ(MsgContinue.rfind("    TO  C O N T I N U E", 0), 0u);
  // Removing the variable brings German back without restarting, and leaves no setting behind for
  // tests that run later.
  unsetenv("ORVANTE_LANGUAGE");
  InitTextsFromEnvironment();
  EXPECT_EQ(Language, 0);
  EXPECT_EQ(TitleWaves, "       W E L L E N      ");
}

class MessageScreen : public displaytest::ScreenTest {};

TEST_F(MessageScreen, SetMessageTextsDrawsFrameAndExperimentHint) {
  Language = 0;
  // The colours must be set before SetMessageTexts, which draws at once with them.
  SetColorScheme();
  // This one call fills the slots, sets up the regions, draws the frame and shows the experiment
  // hint; the checks below take one sign of each.
  SetMessageTexts();
  // These 16 characters are plain ASCII, so cutting by bytes is the same as cutting by characters.
  EXPECT_EQ(MsgExperimentHint.substr(0, 16), " LINKE MAUSTASTE");
  EXPECT_EQ(ScreenRegions[4].Y1, 463);
  EXPECT_EQ(displaytest::Pixel(320, 462), 7);
  EXPECT_EQ(displaytest::Pixel(320, 0), 7);
  // The hint's text in TextColor, starting at x 5 and running close to the right end.
  EXPECT_GT(displaytest::CountColor(5, 464, 40, 471, 14), 20);
  // The hint ends in a full stop and two blanks. The stop is its 76th character, in columns 605 to
  // 612, so colour here shows that the text was not cut off.
  EXPECT_GT(displaytest::CountColor(600, 464, 637, 471, 14), 0);
  // The text fills only the cell rows 464 to 471; the rest of the status line below must hold no
  // text colour.
  EXPECT_EQ(displaytest::CountColor(1, 472, 638, 478, 14), 0);
}

}  // namespace
