// orvante-batch: the table of its options, the start sequence of the program without a window
// with the lesson loaded by the program's own load, and the pictures and values written as they
// come, each file whole or not at all. It never waits for a key: what the program would show in a
// message box is a line on stderr.
#include "app/batch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/batch_outputs.h"
#include "app/config_link.h"
#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/program_options.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "formula/formula.h"
#include "io/config_record.h"
#include "io/file_prompts.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/services.h"
#include "platform/text.h"
#include "sim/chain.h"
#include "ui/mouse.h"

namespace app {

namespace {

constexpr int SeparatorRows = 3;   // between the pictures of a film strip, in dark grey

struct TBatchTexts {
  const char* UnknownOption;   // %s: the option
  const char* NeedsValue;      // %s: the option
  const char* BadNumber;       // %s: the value, %s: the option
  const char* BadChoice;       // %s: the value, %s: the option, %s: the choices
  const char* NoConfig;
  const char* TwoConfigs;      // %s: the second name
  const char* NotConfigName;   // %s: the name
  const char* NoPictures;
  const char* TryHelp;
  const char* CannotWrite;     // %s: the file, %s: the reason
  const char* CsvHeader;       // picture, time step
  const char* CsvLink;         // the link columns' name before the number
  const char* UsageHead;       // the usage line and what the program does
  const char* UsageTail;       // the exit codes
  const char* TakesNoValue;    // %s: the option
  const char* NoneChosen;      // %d: K, %ld: N
  const char* StripTooTall;    // %ld: pictures, %lld: rows, %d: the most rows
  const char* StalePictures;   // %s: the folder, %zu: how many, %s: their names
  const char* Overflow;        // %ld: the picture
  const char* Interrupted;     // %d: the signal
  // Why a file could not be used.
  const char* NotFound;
  const char* FolderMissing;
  const char* NotRegular;
  const char* DanglingLink;
  const char* NoAccess;
  const char* ShortLesson;     // %lld: the bytes there are, %zu: the bytes of a lesson
  const char* WriteFailed;
  const char* NotAFolder;
  const char* StdoutFailed;
  const char* OutputIsLesson;  // %s: the output
  const char* OutputTwice;     // %s: the output
};

constexpr TBatchTexts BatchTexts[3] = {
    {"unbekannte Option '%s'", "'%s' braucht einen Wert", "'%s' ist keine gültige Zahl für %s",
     "'%s' ist für %s nicht möglich (%s)", "keine Konfigurationsdatei angegeben",
     "nur eine Konfigurationsdatei möglich ('%s' ist die zweite)",
     "'%s' ist kein Name einer Konfigurationsdatei (.cfg)", "--pictures N fehlt",
     "Hilfe: orvante-batch --help", "%s: nicht geschrieben (%s)", "Bild,Zeitschritt", "Glied ",
     "Aufruf: orvante-batch LEKTION.cfg --pictures N [Optionen]\n"
     "Rechnet eine gespeicherte ORVANTE-Lektion N Bilder weiter, ohne Fenster.\n",
     "Rückgabe: 0 fertig, 1 Lektion oder Ausgabedatei unbrauchbar, 2 falsche Argumente,\n"
     "128 + Signal bei einem Abbruch (jede Datei ganz oder wie zuvor).\n",
     "'%s' nimmt keinen Wert", "--every %d wählt keines der %ld Bilder",
     "--strip: %ld Bilder ergäben %lld Zeilen, ein PNG hat höchstens %d; mit --every weniger wählen",
     "%s: Bilder eines früheren Laufs liegen daneben (%zu): %s (--clean entfernt sie)",
     "Stack-Überlauf bei der Formelauswertung (Bild %ld): diese Glieder werden 0, die Rechnung geht weiter",
     "abgebrochen (Signal %d): was fertig war, ist ganz; die übrigen Dateien sind wie zuvor",
     "nicht gefunden", "der Ordner fehlt", "keine gewöhnliche Datei", "Verweis ins Leere",
     "kein Zugriff", "nur %lld von %zu Bytes", "Schreibfehler, Datenträger voll?", "kein Ordner",
     "Standardausgabe: nicht geschrieben (%s)",
     "'%s' ist die Lektion selbst: sie wird nicht überschrieben",
     "'%s' ist für zwei Ausgaben genannt: eine ginge verloren"},
    {"unknown option '%s'", "'%s' needs a value", "'%s' is not a valid number for %s",
     "'%s' is not possible for %s (%s)", "no configuration file given",
     "only one configuration file ('%s' is a second one)",
     "'%s' is not the name of a configuration file (.cfg)", "--pictures N is missing",
     "Try: orvante-batch --help", "%s: not written (%s)", "picture,time step", "link ",
     "Usage: orvante-batch LESSON.cfg --pictures N [options]\n"
     "Runs a saved ORVANTE lesson N pictures forward without a window.\n",
     "Exit codes: 0 done, 1 the lesson or an output file could not be used, 2 wrong arguments,\n"
     "128 + the signal when interrupted (every file whole or as it was).\n",
     "'%s' takes no value", "--every %d chooses none of the %ld pictures",
     "--strip: %ld pictures would make %lld rows, a PNG holds at most %d; choose fewer with --every",
     "%s: pictures of an earlier run lie beside this run's (%zu): %s (--clean removes them)",
     "stack overflow while evaluating the formula (picture %ld): those links become 0, the run goes on",
     "interrupted (signal %d): what was finished is whole, the other files are as they were",
     "not found", "the folder is missing", "not a regular file", "a link to nothing",
     "no access", "only %lld of %zu bytes", "write error, disk full?", "not a folder",
     "standard output: not written (%s)",
     "'%s' is the lesson itself: it is not overwritten",
     "'%s' is named for two outputs: one would be lost"},
    {"option inconnue '%s'", "'%s' demande une valeur", "'%s' n'est pas un nombre valable pour %s",
     "'%s' n'est pas possible pour %s (%s)", "aucun fichier de configuration",
     "un seul fichier de configuration ('%s' est un deuxième)",
     "'%s' n'est pas un nom de fichier de configuration (.cfg)", "--pictures N manque",
     "Aide: orvante-batch --help", "%s: non écrit (%s)", "image,pas", "maillon ",
     "Usage: orvante-batch LEÇON.cfg --pictures N [options]\n"
     "Calcule une leçon ORVANTE enregistrée sur N images, sans fenêtre.\n",
     "Codes de sortie: 0 fini, 1 leçon ou fichier de sortie inutilisable, 2 arguments faux,\n"
     "128 + le signal en cas d'interruption (chaque fichier entier ou tel qu'avant).\n",
     "'%s' ne prend pas de valeur", "--every %d ne choisit aucune des %ld images",
     "--strip : %ld images feraient %lld lignes, un PNG en a au plus %d ; en choisir moins avec --every",
     "%s : des images d'un calcul précédent sont à côté (%zu) : %s (--clean les enlève)",
     "débordement de pile dans l'évaluation de la formule (image %ld) : ces maillons deviennent 0, "
     "le calcul continue",
     "interrompu (signal %d) : ce qui était fini est entier, les autres fichiers sont comme avant",
     "introuvable", "le dossier manque", "pas un fichier ordinaire", "lien vers rien",
     "accès refusé", "seulement %lld octets sur %zu", "erreur d'écriture, disque plein ?",
     "pas un dossier", "sortie standard : non écrite (%s)",
     "'%s' est la leçon elle-même : elle n'est pas écrasée",
     "'%s' est nommé pour deux sorties : l'une serait perdue"},
};

// ---- the options: adding one is one row here (and its field in TBatchArgs)

enum class TValueKind { None, Count, Text, Choice };

// What an option's value arrives as: the text, and for a count its number.
struct TOptionValue {
  std::string Text;
  long Number = 0;
};

using TakeFn = void (*)(TBatchArgs& args, const TOptionValue& value);
using Per3 = std::array<const char*, 3>;   // German, English, French

struct TBatchOption {
  const char* Name;              // "--pictures"
  const char* Alias;             // a second spelling ("-h"), or nullptr
  TValueKind Kind;
  long Low, High;                // Count: the values allowed
  const char* Choices;           // Choice: the values allowed, ", " between them
  TakeFn Take;
  Per3 ValueName;                // the value's name in the usage (nullptr for None)
  Per3 Help;                     // the usage line
};

constexpr TBatchOption BatchOptions[] = {
    {"--pictures", nullptr, TValueKind::Count, 0, 1000000, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.Pictures = v.Number; },
     {"N", "N", "N"},
     {"so viele Bilder (jedes: die Rechenschritte, dann eine Zeichnung)",
      "pictures to compute (each: the steps per picture, then a drawing)",
      "images à calculer (chacune: les pas par image, puis un dessin)"}},
    {"--steps", nullptr, TValueKind::Count, 1, 10000, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.Steps = static_cast<int>(v.Number); },
     {"S", "S", "S"},
     {"Rechenschritte je Bild (sonst die der Lektion)",
      "time steps per picture (default: the lesson's own)",
      "pas par image (défaut: ceux de la leçon)"}},
    {"--png", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.PngDir = v.Text; },
     {"DIR", "DIR", "DIR"},
     {"jedes Bild als DIR/ORV0001.png, ORV0002.png, ...",
      "every picture as DIR/ORV0001.png, ORV0002.png, ...",
      "chaque image dans DIR/ORV0001.png, ORV0002.png, ..."}},
    {"--clean", nullptr, TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Clean = true; },
     {nullptr, nullptr, nullptr},
     {"entfernt Bilder ORV*.png eines früheren Laufs aus DIR",
      "removes pictures ORV*.png of an earlier run from DIR",
      "enlève de DIR les images ORV*.png d'un calcul précédent"}},
    {"--every", nullptr, TValueKind::Count, 1, 1000000, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.Every = static_cast<int>(v.Number); },
     {"K", "K", "K"},
     {"nur jedes K-te Bild (PNG-Dateien und Filmstreifen)",
      "only every K-th picture (PNG files and film strip)",
      "seulement chaque K-ième image (fichiers PNG et bande)"}},
    {"--strip", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.StripFile = v.Text; },
     {"DATEI", "FILE", "FICHIER"},
     {"die gewählten Bilder untereinander in einem PNG",
      "the chosen pictures one below the other in one PNG",
      "les images choisies l'une sous l'autre dans un PNG"}},
    {"--csv", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.CsvFile = v.Text; },
     {"DATEI", "FILE", "FICHIER"},
     {"Bild, Zeitschritt und Auslenkung jedes Glieds, eine Zeile je Bild (-: Standardausgabe)",
      "picture, time step and the displacement of every link, a row a picture (-: standard output)",
      "image, pas et déplacement de chaque maillon, une ligne par image (-: sortie standard)"}},
    {"--gif", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.GifFile = v.Text; },
     {"DATEI", "FILE", "FICHIER"},
     {"die gewählten Bilder als bewegtes GIF (Bild k = k-tes PNG)",
      "the chosen pictures as an animated GIF (frame k = the k-th PNG)",
      "les images choisies en GIF animé (image k = le k-ième PNG)"}},
    {"--fps", nullptr, TValueKind::Count, 1, 50, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.Fps = static_cast<int>(v.Number); },
     {"F", "F", "F"},
     {"Bilder je Sekunde des GIF (1 ... 50, Vorgabe 10)", "pictures per second of the GIF (1 ... 50, default 10)",
      "images par seconde du GIF (1 ... 50, défaut 10)"}},
    {"--table", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.TableFile = v.Text; },
     {"DATEI", "FILE", "FICHIER"},
     {"die Zeilen der CSV, Auslenkungen in W1, für Tabellen", "the CSV's rows with displacements in W1, for spreadsheets",
      "les lignes du CSV, déplacements en W1, pour un tableur"}},
    {"--modes", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.ModesFile = v.Text; },
     {"DATEI", "FILE", "FICHIER"},
     {"die Amplituden a1 ... a16 der Sinusmoden in W1, eine Zeile je Bild",
      "the amplitudes a1 ... a16 of the sine modes in W1, a row a picture",
      "les amplitudes a1 ... a16 des modes sinus en W1, une ligne par image"}},
    {"--modes-panel", nullptr, TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.ModesPanel = true; },
     {nullptr, nullptr, nullptr},
     {"die Modenanzeige (F7) in jedem Bild", "the modes panel (F7) in every picture",
      "le panneau des modes (F7) dans chaque image"}},
    {"--compare", nullptr, TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Compare = true; },
     {nullptr, nullptr, nullptr},
     {"die geladene Kette als Vergleichsbild (F8) in jedem Bild",
      "the loaded chain as the comparison picture (F8) in every picture",
      "la chaîne chargée comme image de comparaison (F8) dans chaque image"}},
    {"--info", nullptr, TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Info = true; },
     {nullptr, nullptr, nullptr},
     {"der Infostreifen (Modus, Ränder, Zeit, Energie) in jedem Bild",
      "the info strip (mode, ends, time, energy) in every picture",
      "la bande d'information (mode, bords, temps, énergie) dans chaque image"}},
    {"--adapter", nullptr, TValueKind::Choice, 0, 0, "vga, ega, herc",
     [](TBatchArgs& a, const TOptionValue& v) { a.Adapter = v.Text; },
     {"A", "A", "A"},
     {"vga (Vorgabe), ega oder herc", "vga (default), ega or herc", "vga (défaut), ega ou herc"}},
    {"--lang", nullptr, TValueKind::Choice, 0, 0, "de, en, fr",
     [](TBatchArgs& a, const TOptionValue& v) { a.Language = v.Text; },
     {"L", "L", "L"},
     {"Sprache der Meldungen: de (Vorgabe), en oder fr",
      "message language: de (default), en or fr",
      "langue des messages: de (défaut), en ou fr"}},
    {"--menus", nullptr, TValueKind::Choice, 0, 0, "de, en, fr",
     [](TBatchArgs& a, const TOptionValue& v) { a.Menus = v.Text; },
     {"M", "M", "M"},
     {"Sprache der Menüs: de (Vorgabe), en oder fr", "menu language: de (default), en or fr",
      "langue des menus: de (défaut), en ou fr"}},
    {"--link", nullptr, TValueKind::Text, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue& v) { a.LinkBase = v.Text; },
     {"URL", "URL", "URL"},
     {"den Link der Lektion zur Seite unter URL ausgeben",
      "print the lesson's link to the page at URL (.../index.html)",
      "écrit le lien de la leçon vers la page à l'adresse URL"}},
    {"--help", "-h", TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Help = true; },
     {nullptr, nullptr, nullptr},
     {"dieser Text", "this text", "ce texte"}},
    {"--version", nullptr, TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Version = true; },
     {nullptr, nullptr, nullptr},
     {"die Version", "the version", "la version"}},
};

const TBatchOption* FindOption(std::string_view name) {
  for (const TBatchOption& o : BatchOptions) {
    if (name == o.Name || (o.Alias != nullptr && name == o.Alias)) return &o;
  }
  return nullptr;
}

bool IsChoice(const char* choices, std::string_view value) {
  std::string_view rest = choices;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(", ");
    if (rest.substr(0, comma) == value) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 2);
  }
  return false;
}

template <typename... A>
std::string Format(const char* pattern, A... a) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, pattern, a...);
  return buffer;
}

// The language a message goes out in: the last valid --lang, else the setting.
int MessageLanguage(const std::vector<std::string>& args) {
  int language = -1;
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    std::string v;
    if (args[i] == "--lang" && i + 1 < args.size()) v = args[++i];
    if (args[i].rfind("--lang=", 0) == 0) v = args[i].substr(7);
    if (v == "de") language = 0;
    if (v == "en") language = 1;
    if (v == "fr") language = 2;
  }
  if (language >= 0) return language;
  return platform::MessageLanguage(std::getenv("ORVANTE_LANGUAGE"));
}

bool ParseCount(const std::string& text, long low, long high, long& out) {
  long v = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || v < low || v > high) return false;
  out = v;
  return true;
}

// One option and its value: the value checked as its row asks and handed to the row.
bool TakeOption(const TBatchOption& o, const std::string& name, const std::string* value,
                TBatchArgs& out, const TBatchTexts& t, std::string& error) {
  TOptionValue v;
  if (o.Kind == TValueKind::None) {
    if (value != nullptr) {   // --info=no is not "on"
      error = Format(t.TakesNoValue, name.c_str());
      return false;
    }
  } else {
    if (value == nullptr || (o.Kind == TValueKind::Text && value->empty())) {
      error = Format(t.NeedsValue, name.c_str());
      return false;
    }
    v.Text = *value;
  }
  if (o.Kind == TValueKind::Count && !ParseCount(v.Text, o.Low, o.High, v.Number)) {
    error = Format(t.BadNumber, v.Text.c_str(), name.c_str());
    return false;
  }
  if (o.Kind == TValueKind::Choice && !IsChoice(o.Choices, v.Text)) {
    error = Format(t.BadChoice, v.Text.c_str(), name.c_str(), o.Choices);
    return false;
  }
  o.Take(out, v);
  return true;
}

// The word that is not an option: the lesson.
bool TakeLesson(const std::string& word, TBatchArgs& out, const TBatchTexts& t, std::string& error) {
  if (!out.Config.empty()) {
    error = Format(t.TwoConfigs, word.c_str());
    return false;
  }
  out.Config = word;
  return true;
}

// Whether two names are one file: the same words, or the same file where both exist.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// An output file written over the lesson, or over another output, would lose what stood there.
bool OutputsApart(const TBatchArgs& out, const TBatchTexts& t, std::string& error) {
  std::vector<const std::string*> files;
  for (const std::string* f : {&out.CsvFile, &out.TableFile, &out.ModesFile, &out.GifFile, &out.StripFile}) {
    if (!f->empty() && *f != "-") files.push_back(f);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (SameFile(*files[i], out.Config)) {
      error = Format(t.OutputIsLesson, files[i]->c_str());
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (SameFile(*files[i], *files[j])) {
        error = Format(t.OutputTwice, files[i]->c_str());
        return false;
      }
    }
  }
  return true;
}

// What must be there once every word is read.
bool ArgumentsComplete(const TBatchArgs& out, const TBatchTexts& t, std::string& error) {
  if (out.Help || out.Version) return true;
  if (out.Config.empty()) {
    error = t.NoConfig;
    return false;
  }
  // The program takes a command-line word for a configuration only when it contains ".cfg".
  if (out.Config.find(".cfg") == std::string::npos) {
    error = Format(t.NotConfigName, out.Config.c_str());
    return false;
  }
  // Only the link can do without pictures.
  const bool pictures = !out.PngDir.empty() || !out.StripFile.empty() || !out.GifFile.empty();
  const bool rows = !out.CsvFile.empty() || !out.TableFile.empty() || !out.ModesFile.empty();
  if (out.Pictures < 0 && (out.LinkBase.empty() || pictures || rows)) {
    error = t.NoPictures;
    return false;
  }
  // Pictures asked for and none chosen: a run that would end without a picture and a word.
  if (pictures && out.Pictures / out.Every == 0) {
    error = Format(t.NoneChosen, out.Every, out.Pictures);
    return false;
  }
  return OutputsApart(out, t, error);
}

// Every line names its program; words from outside are shown, never sent to the terminal raw.
void Say(const std::string& text) {
  std::fprintf(stderr, "orvante-batch: %s\n", platform::EscapeControls(text).c_str());
}

// A message slot of the program as one line: its blanks at either end dropped, and the request
// for a key ("  -  Taste drücken") with them, for there is no key to press.
std::string AsLine(const std::string& s) {
  std::string line = s.substr(0, s.find("  -  "));
  const auto a = line.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return line.substr(a, line.find_last_not_of(' ') - a + 1);
}

// Why a file of that name cannot be read or written, in words, or "" when nothing is seen.
std::string Reason(const std::string& name, const TBatchTexts& t, bool writing) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) {
    if (errno != ENOENT) return t.NoAccess;
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return t.FolderMissing;
    if (!writing) return t.NotFound;
    return access(folder.c_str(), W_OK | X_OK) != 0 ? t.NoAccess : t.WriteFailed;
  }
  if (S_ISLNK(st.st_mode) && stat(name.c_str(), &st) != 0) return t.DanglingLink;
  if (!S_ISREG(st.st_mode)) return t.NotRegular;
  if (access(name.c_str(), writing ? W_OK : R_OK) != 0) return t.NoAccess;
  if (!writing && st.st_size < static_cast<off_t>(io::ConfigFileSize)) {
    return Format(t.ShortLesson, static_cast<long long>(st.st_size), io::ConfigFileSize);
  }
  return writing ? t.WriteFailed : "";
}

std::string WithReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + " (" + reason + ")";
}

// ---- the run's state, for the reports the program's own procedures call

struct TRunState {
  const TBatchTexts* Texts = &BatchTexts[0];
  std::string Lesson;
  int LessonMessages = 0;   // what the load would have shown in a box
  long Picture = 0;         // the picture being computed
  bool OverflowSaid = false;
};
TRunState gRun;

volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int signal) { gStopSignal = signal; }

// The load's message boxes: a line on stderr with the reason, no key asked for.
char LessonMessage(std::string_view message) {
  if (gRun.LessonMessages++ == 0) {
    const bool fileError = message == display::MsgFileError;
    const std::string reason = fileError ? Reason(gRun.Lesson, *gRun.Texts, false) : "";
    Say(WithReason(gRun.Lesson + ": " + AsLine(std::string(message)), reason));
  }
  return ' ';
}

// The formula's stack overflow: said once a run, and the run goes on as the program's does.
void OverflowMessage() {
  if (gRun.OverflowSaid) return;
  gRun.OverflowSaid = true;
  Say(Format(gRun.Texts->Overflow, gRun.Picture));
}

int PictureDigits(long pictures) {
  int digits = 4;
  for (long n = 10000; n <= pictures && digits < 18; n *= 10) ++digits;
  return digits;
}

std::string PictureName(const std::string& dir, long picture, int digits) {
  char name[48];
  std::snprintf(name, sizeof name, "ORV%0*ld.png", digits, picture);
  return dir.empty() ? std::string(name) : dir + "/" + name;
}

// ---- the steps of a run

// The settings are the program's environment variables, read while its modules start.
void ApplySettings(const TBatchArgs& a) {
  if (!a.Adapter.empty()) setenv("ORVANTE_ADAPTER", a.Adapter.c_str(), 1);
  if (!a.Language.empty()) setenv("ORVANTE_LANGUAGE", a.Language.c_str(), 1);
  if (!a.Menus.empty()) setenv("ORVANTE_MENUS", a.Menus.c_str(), 1);
  platform::SetMouseDriverPresent(true);   // no pointer is ever used, but the start needs a driver
  platform::IgnoreBrokenPipes();           // a reader of --csv - that leaves is a write error
  unsetenv("ORVANTE_LINK_FAULT");          // the page's message, never waited for here
}

// The program's own start with the lesson on its command line, up to the finished screen, and
// its main loop's first status line; the start flags of the file are not acted on. The load's
// own check decides: anything it would have shown in a box ends the run.
bool StartLesson(const TBatchArgs& a) {
  io::FileMessageProc = LessonMessage;
  StartScreen({a.Config}, OpenPlace::Batch);
  io::FileMessageProc = io::FileMessageBox;
  if (gRun.LessonMessages > 0) return false;
  formula::StackOverflowMessage = OverflowMessage;
  display::ShowStatus(display::MsgContinue);
  if (a.Steps > 0) StepsPerPicture = static_cast<std::int16_t>(a.Steps);
  InfoStripOn = a.Info;
  StepsSinceReset = 0;
  if (a.Compare) KeepComparison();
  if (a.ModesPanel) ModesKey(KeyPlace::MainScreen);
  return true;
}

// The rows of the simulation area in a picture as shown (4:3).
platform::ShownRowRange StripTile() {
  const display::TRegion& area = display::ScreenRegions[display::region::Simulation];
  return platform::ShownRows(area.Y1, area.Y2, platform::GetMaxX() + 1, platform::GetMaxY() + 1);
}

// What a run writes while it goes: the value rows, the picture files, the film strip's rows.
// Each file is written beside its name and takes it only when complete.
struct TBatchOutputs {
  TBatchOutputs(const TBatchArgs& args, const TBatchTexts& texts) : Args(args), Texts(texts) {}
  ~TBatchOutputs() {
    if (Csv != nullptr) platform::FileAbort(Csv);
  }
  const TBatchArgs& Args;
  const TBatchTexts& Texts;
  int Digits = 4;
  platform::File* Csv = nullptr;
  bool CsvOut = false;       // --csv -: standard output
  std::string CsvRows;       // written in blocks
  platform::PngRowWriter Strip;
  platform::ShownRowRange Tile{0, -1};
  bool FirstTile = true;
  TBatchExtraOutputs Extra;   // --table, --modes, --gif
};

long long StripRows(const TBatchArgs& a, platform::ShownRowRange tile) {
  const long long chosen = a.Pictures / a.Every;
  return chosen * (tile.Last - tile.First + 1) + (chosen - 1) * SeparatorRows;
}

// The strip's size is known before the first picture: too tall a strip is refused at once.
bool StripFits(const TBatchArgs& a, const TBatchTexts& t) {
  if (a.StripFile.empty()) return true;
  const long long rows = StripRows(a, StripTile());
  if (rows <= platform::MaxPngRows) return true;
  Say(Format(t.StripTooTall, a.Pictures / a.Every, rows, platform::MaxPngRows));
  std::fprintf(stderr, "%s\n", t.TryHelp);
  return false;
}

// Picture files ORVnnnn.png in the folder that this run does not write: named, or with
// --clean removed, so a folder never mixes two runs without a word.
void ClearStalePictures(const TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  DIR* dir = opendir(a.PngDir.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // What a run that was killed left: a picture's temporary file.
    const std::size_t png = name.find(".png");
    if (png != std::string::npos && name.compare(0, 3, "ORV") == 0 && name.compare(png, 8, ".png.tmp") == 0 &&
        name.size() == png + 14) {
      stale.push_back(name);
      continue;
    }
    if (name.size() < 8 || name.compare(0, 3, "ORV") != 0 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    const std::string digits = name.substr(3, name.size() - 7);
    long n = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) continue;
    const bool ours = static_cast<int>(digits.size()) == o.Digits && n >= 1 && n <= a.Pictures && n % a.Every == 0;
    if (!ours) stale.push_back(name);
  }
  closedir(dir);
  if (stale.empty()) return;
  std::sort(stale.begin(), stale.end());
  if (a.Clean) {
    for (const std::string& name : stale) unlink((a.PngDir + "/" + name).c_str());
    return;
  }
  std::string names;
  for (std::size_t i = 0; i < stale.size() && i < 3; ++i) names += (i > 0 ? ", " : "") + stale[i];
  if (stale.size() > 3) names += ", ...";
  Say(Format(o.Texts.StalePictures, a.PngDir.c_str(), stale.size(), names.c_str()));
}

bool OpenPictureFolder(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  if (a.PngDir.empty()) return true;
  // The picture folder asked for is made (one level, as mkdir does); the writer itself never
  // makes folders.
  struct stat st;
  if (mkdir(a.PngDir.c_str(), 0777) != 0 && errno != EEXIST) {
    Say(WithReason(Format(o.Texts.CannotWrite, a.PngDir.c_str(), std::strerror(errno)), ""));
    return false;
  }
  if (stat(a.PngDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Say(Format(o.Texts.CannotWrite, a.PngDir.c_str(), o.Texts.NotAFolder));
    return false;
  }
  ClearStalePictures(o);
  return true;
}

bool FlushCsv(TBatchOutputs& o) {
  if (o.CsvRows.empty()) return true;
  bool ok = true;
  if (o.CsvOut) {
    // Standard output is the user's pipe: it is written as every filter writes, waiting while
    // the reader is slow; a reader that left ends the run.
    ok = std::fwrite(o.CsvRows.data(), 1, o.CsvRows.size(), stdout) == o.CsvRows.size() &&
         std::fflush(stdout) == 0;
    if (!ok) Say(Format(o.Texts.StdoutFailed, std::strerror(errno)));
  } else if (o.Csv != nullptr && platform::FileWrite(o.Csv, o.CsvRows.data(), o.CsvRows.size()) != 0) {
    Say(Format(o.Texts.CannotWrite, o.Args.CsvFile.c_str(), o.Texts.WriteFailed));
    ok = false;
  }
  o.CsvRows.clear();
  return ok;
}

bool OpenCsv(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  if (a.CsvFile.empty()) return true;
  o.CsvOut = a.CsvFile == "-";
  if (!o.CsvOut) {
    // Only a regular file (or a new one) is written: a FIFO or device is never opened.
    int io = 0;
    o.Csv = platform::FileCreateAtomic(a.CsvFile, io);
    if (o.Csv == nullptr) {
      Say(Format(o.Texts.CannotWrite, a.CsvFile.c_str(), Reason(a.CsvFile, o.Texts, true).c_str()));
      return false;
    }
  }
  o.CsvRows = o.Texts.CsvHeader;
  for (int i = 1; i <= sim::ActiveLength(); ++i) o.CsvRows += std::string(",") + o.Texts.CsvLink + std::to_string(i);
  o.CsvRows += '\n';
  return true;
}

bool OpenStrip(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  if (a.StripFile.empty()) return true;
  o.Tile = StripTile();
  const int width = platform::GetMaxX() + 1;
  std::string error;
  if (!o.Strip.Open(a.StripFile, width, static_cast<int>(StripRows(a, o.Tile)), true, &error)) {
    Say(Format(o.Texts.CannotWrite, a.StripFile.c_str(), Reason(a.StripFile, o.Texts, true).c_str()));
    return false;
  }
  return true;
}

bool OpenExtras(TBatchOutputs& o, int language) {
  const TBatchArgs& a = o.Args;
  o.Extra.TableFile = a.TableFile;
  o.Extra.ModesFile = a.ModesFile;
  o.Extra.GifFile = a.GifFile;
  o.Extra.Fps = a.Fps;
  o.Extra.Language = language;
  std::string failed;
  std::string error;
  if (o.Extra.Open(failed, error)) return true;
  Say(Format(o.Texts.CannotWrite, failed.c_str(), error.c_str()));
  return false;
}

bool OpenOutputs(TBatchOutputs& o, int language) {
  o.Digits = PictureDigits(o.Args.Pictures);
  return OpenPictureFolder(o) && OpenExtras(o, language) && OpenCsv(o) && OpenStrip(o);
}

bool WriteCsvRow(TBatchOutputs& o, long picture) {
  if (o.Csv == nullptr && !o.CsvOut) return true;
  char cell[32];
  std::snprintf(cell, sizeof cell, "%ld,%lld", picture, static_cast<long long>(StepsSinceReset));
  o.CsvRows += cell;
  for (int i = 1; i <= sim::ActiveLength(); ++i) {
    std::snprintf(cell, sizeof cell, ",%d", (*sim::yNew)[i]);
    o.CsvRows += cell;
  }
  o.CsvRows += '\n';
  return o.CsvRows.size() < 65536 || FlushCsv(o);
}

// The chosen picture p as a PNG file and as the film strip's next tile, in the shape shown.
bool WritePicture(TBatchOutputs& o, long p) {
  const TBatchArgs& a = o.Args;
  int w = 0;
  int h = 0;
  const std::vector<std::uint8_t> rgb = platform::AsShown(platform::ScreenRgb(w, h, false), w, h);
  std::string error;
  if (!a.PngDir.empty()) {
    const std::string name = PictureName(a.PngDir, p, o.Digits);
    if (!platform::WritePng(name, rgb, w, h, &error)) {
      Say(Format(o.Texts.CannotWrite, name.c_str(), Reason(name, o.Texts, true).c_str()));
      return false;
    }
  }
  if (a.StripFile.empty()) return true;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  if (!o.FirstTile) {
    const std::vector<std::uint8_t> grey(stride, 85);
    for (int r = 0; r < SeparatorRows; ++r) {
      if (!o.Strip.WriteRow(grey.data(), &error)) break;
    }
  }
  o.FirstTile = false;
  for (int y = o.Tile.First; y <= o.Tile.Last && error.empty(); ++y) {
    o.Strip.WriteRow(rgb.data() + static_cast<std::size_t>(y) * stride, &error);
  }
  if (error.empty()) return true;
  Say(Format(o.Texts.CannotWrite, a.StripFile.c_str(), o.Texts.WriteFailed));
  return false;
}

// Pictures 1..N: the steps and the drawing, the value row, and the chosen ones written. A stop
// signal ends the run after the picture in hand.
bool RunPictures(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  const bool pictures = !a.PngDir.empty() || !a.StripFile.empty();
  if (!WriteCsvRow(o, 0)) return false;
  o.Extra.Row(0);
  std::string failed;
  std::string error;
  for (long p = 1; p <= a.Pictures && gStopSignal == 0; ++p) {
    gRun.Picture = p;
    OnePicture();
    ui::ShowMouse();
    if (!WriteCsvRow(o, p)) return false;
    o.Extra.Row(p);
    if (p % a.Every == 0 && !o.Extra.Frame(failed, error)) {
      Say(Format(o.Texts.CannotWrite, failed.c_str(), error.c_str()));
      return false;
    }
    if (pictures && p % a.Every == 0 && !WritePicture(o, p)) return false;
  }
  return gStopSignal == 0;
}

// A finished run's files take their names; after a failure every one of them is given up, so
// the names keep the files they had.
bool CloseOutputs(TBatchOutputs& o, bool ok) {
  const TBatchArgs& a = o.Args;
  ok = ok && FlushCsv(o);
  std::string failed;
  std::string error;
  if (!o.Extra.Close(ok, failed, error)) {
    // Only a file that failed itself is named: after a stop or another file's failure the
    // extra outputs are given up without a word of their own.
    if (!failed.empty()) Say(Format(o.Texts.CannotWrite, failed.c_str(), error.c_str()));
    ok = false;
  }
  if (o.Csv != nullptr) {
    platform::File* f = o.Csv;
    o.Csv = nullptr;
    if (!ok) {
      platform::FileAbort(f);
    } else if (platform::FileCommit(f) != 0) {
      Say(Format(o.Texts.CannotWrite, a.CsvFile.c_str(), o.Texts.WriteFailed));
      ok = false;
    }
  }
  if (a.StripFile.empty()) return ok;
  if (!ok) {
    o.Strip.Abort();
    return false;
  }
  if (!o.Strip.Finish(&error)) {
    Say(Format(o.Texts.CannotWrite, a.StripFile.c_str(), o.Texts.WriteFailed));
    return false;
  }
  return true;
}

// --help and --version on standard output; an answer that did not arrive is no success.
int Answer(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? BatchOk : BatchFailed;
}

// SIGINT, SIGTERM and SIGHUP let the picture in hand finish; the handlers before come back after.
struct TStopSignals {
  static constexpr int Signals[3] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction Before[3] = {};
  TStopSignals() {
    gStopSignal = 0;
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(Signals[i], &sa, &Before[i]);
  }
  ~TStopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(Signals[i], &Before[i], nullptr);
  }
};

}  // namespace

bool ParseBatchArgs(const std::vector<std::string>& args, TBatchArgs& out, std::string& error) {
  const TBatchTexts& t = BatchTexts[MessageLanguage(args)];
  out = TBatchArgs{};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    if (!optionsEnded && name == "--") {   // the words after it are not options
      optionsEnded = true;
      continue;
    }
    std::string inlineValue;
    bool hasInline = false;
    if (!optionsEnded && name.rfind("--", 0) == 0) {
      if (const auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasInline = true;
      }
    }
    const TBatchOption* o = optionsEnded ? nullptr : FindOption(name);
    if (o == nullptr) {
      if (!optionsEnded && name.size() > 1 && name[0] == '-') {
        error = Format(t.UnknownOption, name.c_str());
        return false;
      }
      if (!TakeLesson(name, out, t, error)) return false;
      continue;
    }
    const std::string* value = nullptr;
    if (hasInline) {
      value = &inlineValue;
    } else if (o->Kind != TValueKind::None && i + 1 < args.size()) {
      value = &args[++i];
    }
    if (!TakeOption(*o, name, value, out, t, error)) return false;
  }
  return ArgumentsComplete(out, t, error);
}

std::string BatchUsage(int language) {
  const std::size_t l = language == 1 || language == 2 ? static_cast<std::size_t>(language) : 0;
  std::string text = BatchTexts[l].UsageHead;
  for (const TBatchOption& o : BatchOptions) {
    std::string left = o.Name;
    if (o.ValueName[l] != nullptr) left += std::string(" ") + o.ValueName[l];
    left.resize(std::max<std::size_t>(left.size(), 15), ' ');
    text += "  " + left + " " + o.Help[l] + "\n";
  }
  return text + BatchTexts[l].UsageTail;
}

int RunBatch(const std::vector<std::string>& args) {
  TBatchArgs a;
  std::string error;
  const int language = MessageLanguage(args);
  const TBatchTexts& t = BatchTexts[language];
  if (!ParseBatchArgs(args, a, error)) {
    Say(error);
    std::fprintf(stderr, "%s\n", t.TryHelp);
    return BatchBadArguments;
  }
  if (a.Help) return Answer(BatchUsage(language));
  if (a.Version) return Answer("orvante-batch: " + VersionText());
  gRun = TRunState{};
  gRun.Texts = &t;
  gRun.Lesson = a.Config;
  ApplySettings(a);
  if (!StartLesson(a)) return BatchFailed;
  if (!a.LinkBase.empty()) {
    if (!PrintConfigLink(a.Config, a.LinkBase, {a.Language, a.Menus, a.Adapter})) return BatchFailed;
    if (a.Pictures < 0) return BatchOk;
  }
  if (!StripFits(a, t)) return BatchBadArguments;
  const TStopSignals stops;
  TBatchOutputs outputs(a, t);
  if (!OpenOutputs(outputs, language)) return BatchFailed;
  const bool ran = RunPictures(outputs);
  const bool closed = CloseOutputs(outputs, ran);
  if (gStopSignal != 0) {
    Say(Format(t.Interrupted, static_cast<int>(gStopSignal)));
    return 128 + gStopSignal;
  }
  return closed ? BatchOk : BatchFailed;
}

}  // namespace app
