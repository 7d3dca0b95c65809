// The program's own options (--help, --version) and their texts in the three message languages.
#include "app/program_options.h"

#include <cstddef>
#include <utility>

#include "app/install_paths.h"
#include "app/own_folder.h"
#include "display/texts.h"
#include "platform/text.h"

// The build passes the project version.
#ifndef ORVANTE_VERSION
#define ORVANTE_VERSION "unknown"
#endif

namespace app {

namespace {

// One language's help: the text up to the README line, the labels of the four places, and the
// unknown-option line around the word.
struct TUsageTexts {
  // Ends with an empty line, so the labelled places follow as a block of their own.
  const char* Body;
  // The four labels are padded to 12 characters in each language, so the places after them start
  // in the same column.
  const char* ReadmeLabel;
  const char* LessonsLabel;
  const char* FolderLabel;
  const char* ManualLabel;
  // Holds the opening quote, and UnknownAfter the closing one, because the quoted word goes
  // between them.
  const char* UnknownBefore;
  const char* UnknownAfter;
};

// The position in the table is the language number: German 0, English 1, French 2. A new entry
// must keep that order, since TextsOf picks by index.
constexpr TUsageTexts UsageTexts[] = {
    {"Aufruf: orvante [/0] [/i] [NAME.cfg] [WORT ...]\n"
     "        orvante --help | --version\n"
     "\n"
     "ORVANTE zeigt eine Kette gekoppelter Punkte für den Physikunterricht: Wellen,\n"
     "Wärmeleitung und eine selbst eingegebene Formel.\n"
     "\n"
     "  /0          ohne Titelbild\n"
     "  /i, /I      invertierte Farben (schwarzer Hintergrund, für den Beamer)\n"
     "  NAME.cfg    lädt gleich ein gespeichertes Experiment (jedes Wort mit \".cfg\")\n"
     "  WORT ...    eine Titeltafel mit dem Thema der Stunde (bis zu acht Wörter)\n"
     "  --help      zeigt diese Hilfe\n"
     "  --version   zeigt die Version\n"
     "  --folder    arbeitet im eigenen Ordner (beim ersten Mal mit den fertigen\n"
     "              Lektionen angelegt); so startet das Programm aus dem Menü\n"
     "  --          die Wörter danach sind keine Optionen\n"
     "\n"
     "Ohne Argumente kommt zuerst das Titelbild. Das Programm braucht eine Maus.\n"
     "\n"
     "Einstellungen sind Umgebungsvariablen (Näheres im README):\n"
     "  ORVANTE_LANGUAGE (de, en, fr), ORVANTE_MENUS (de, en, fr),\n"
     "  ORVANTE_ADAPTER (vga, ega, herc), ORVANTE_BACKEND (sdl, headless),\n"
     "  ORVANTE_SCRIPT, ORVANTE_PRINTER, ORVANTE_MOUSE, ORVANTE_FREE_MEMORY,\n"
     "  ORVANTE_TONE_LOG.\n"
     "\n",
     "README:     ", "Lektionen:  ", "Ordner:     ", "Handbuch:   ", "orvante: unbekannte Option '",
     "'; mehr mit 'orvante --help'.\n"},
    {"Usage: orvante [/0] [/i] [NAME.cfg] [WORD ...]\n"
     "       orvante --help | --version\n"
     "\n"
     "ORVANTE shows a chain of coupled points for physics lessons: waves, heat flow\n"
     "and an update rule typed in as a formula.\n"
     "\n"
     "  /0          no title screen\n"
     "  /i, /I      inverted colours (black background, for a projector)\n"
     "  NAME.cfg    loads a saved experiment at once (any word containing \".cfg\")\n"
     "  WORD ...    a caption screen with the lesson title (up to eight words)\n"
     "  --help      shows this help\n"
     "  --version   shows the version\n"
     "  --folder    works in your own folder (made with the ready lessons the\n"
     "              first time); the desktop menu starts the program so\n"
     "  --          the words after it are not options\n"
     "\n"
     "Without arguments the title screen comes first. The program needs a mouse.\n"
     "\n"
     "Settings are environment variables (more in the README):\n"
     "  ORVANTE_LANGUAGE (de, en, fr), ORVANTE_MENUS (de, en, fr),\n"
     "  ORVANTE_ADAPTER (vga, ega, herc), ORVANTE_BACKEND (sdl, headless),\n"
     "  ORVANTE_SCRIPT, ORVANTE_PRINTER, ORVANTE_MOUSE, ORVANTE_FREE_MEMORY,\n"
     "  ORVANTE_TONE_LOG.\n"
     "\n",
     "README:     ", "Lessons:    ", "Folder:     ", "Manual:     ", "orvante: unknown option '",
     "'; try 'orvante --help'.\n"},
    {"Usage : orvante [/0] [/i] [NOM.cfg] [MOT ...]\n"
     "        orvante --help | --version\n"
     "\n"
     "ORVANTE montre une chaîne de points couplés pour les cours de physique :\n"
     "ondes, diffusion de la chaleur et une règle saisie comme formule.\n"
     "\n"
     "  /0          sans écran de titre\n"
     "  /i, /I      couleurs inversées (fond noir, pour un vidéoprojecteur)\n"
     "  NOM.cfg     charge une expérience enregistrée (tout mot contenant \".cfg\")\n"
     "  MOT ...     un écran avec le titre de la leçon (jusqu'à huit mots)\n"
     "  --help      affiche cette aide\n"
     "  --version   affiche la version\n"
     "  --folder    travaille dans votre dossier (créé avec les leçons prêtes la\n"
     "              première fois) ; c'est ainsi que le menu lance le programme\n"
     "  --          les mots qui suivent ne sont pas des options\n"
     "\n"
     "Sans arguments, l'écran de titre vient d'abord.\n"
     "Le programme a besoin d'une souris.\n"
     "\n"
     "Les réglages sont des variables d'environnement (détails dans le README) :\n"
     "  ORVANTE_LANGUAGE (de, en, fr), ORVANTE_MENUS (de, en, fr),\n"
     "  ORVANTE_ADAPTER (vga, ega, herc), ORVANTE_BACKEND (sdl, headless),\n"
     "  ORVANTE_SCRIPT, ORVANTE_PRINTER, ORVANTE_MOUSE, ORVANTE_FREE_MEMORY,\n"
     "  ORVANTE_TONE_LOG.\n"
     "\n",
     "README :    ", "Leçons :    ", "Dossier :   ", "Manuel :    ", "orvante : option inconnue '",
     "' ; essayez 'orvante --help'.\n"},
};

// Stops the build when a language is added without its texts, or the reverse. It checks the number
// of entries, not their order.
static_assert(std::size(UsageTexts) == display::language::French + 1, "one text set a language");

// The reference points into the constant table, so it stays valid for the whole run.
const TUsageTexts& TextsOf(std::int16_t language) { return UsageTexts[display::language::Index(language)]; }

// The bare "--" counts as an option here and is sorted out by ReadProgramOptions. A single hyphen
// is not enough: "-x" stays a lesson word, as do "/0" and "/i".
bool IsOption(const std::string& word) { return word.size() >= 2 && word[0] == '-' && word[1] == '-'; }

// Builds a fresh result, so whatever was gathered before is dropped: after "--folder --help"
// OwnFolder is false and Args is empty.
TProgramOptions EndWith(int code, std::string out, std::string err) {
  TProgramOptions o;
  o.Run = false;
  o.ExitCode = code;
  o.Output = std::move(out);
  o.Error = std::move(err);
  return o;
}

}  // namespace

std::string UsageText(std::int16_t language, const std::string& docDir, const std::string& lessonDir,
                      const std::string& ownFolder) {
  const TUsageTexts& t = TextsOf(language);
  return std::string(t.Body) + t.ReadmeLabel + docDir + "/README.md\n" + t.LessonsLabel + lessonDir +
         "\n" + t.FolderLabel + (ownFolder.empty() ? "~/ORVANTE" : ownFolder) + " (--folder)\n" +
         t.ManualLabel + "man orvante\n";
}

// OwnFolderPath only works out the name, so asking for help does not create the folder.
std::string UsageText(std::int16_t language) {
  const TInstallPaths paths = InstallPaths();
  return UsageText(language, paths.DocDir, paths.LessonDir, OwnFolderPath());
}

// The pieces are joined at compile time, so ORVANTE_VERSION must be a quoted string literal.
// Without a version from the build the line reads "ORVANTE unknown".
std::string VersionText() { return "ORVANTE " ORVANTE_VERSION "\n"; }

// In English "--foo" gives "orvante: unknown option '--foo'; try 'orvante --help'." with a line
// end.
std::string UnknownOptionText(const std::string& word, std::int16_t language) {
  const TUsageTexts& t = TextsOf(language);
  // The word comes from outside: control characters are shown, not sent to the terminal.
  return t.UnknownBefore + platform::EscapeControls(word) + t.UnknownAfter;
}

// One pass from left to right. The words "--folder wave.cfg -- --help" give OwnFolder true and
// Args "wave.cfg", "--help", with Run still true. No words at all give the defaults: run, with
// empty Args.
TProgramOptions ReadProgramOptions(const std::vector<std::string>& words, std::int16_t language) {
  TProgramOptions result;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    // optionsEnded is asked first, so after "--" even "--help" or a second "--" is passed on as a
    // lesson word.
    if (optionsEnded || !IsOption(word)) {
      result.Args.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help") {
      // Returns at once, so later words are not looked at: "--help --foo" shows the help with code
      // 0, while "--foo --help" ends with code 2.
      return EndWith(0, UsageText(language), {});
    } else if (word == "--version") {
      return EndWith(0, VersionText(), {});
    } else if (word == "--folder") {
      // Only a flag is set; the folder is neither made nor entered here. Giving the option twice
      // changes nothing.
      result.OwnFolder = true;
    } else {
      // The message goes to Error and Output stays empty, so stdout carries nothing but requested
      // texts.
      return EndWith(2, {}, UnknownOptionText(word, language));
    }
  }
  return result;
}

}  // namespace app
