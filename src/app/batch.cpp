// orvante-batch: the table of its options, the lesson's check, the start sequence of the program
// without a window, and the pictures and values written as they come.
#include "app/batch.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/lesson_tools.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/services.h"
#include "sim/chain.h"
#include "ui/mouse.h"

namespace app {

namespace {

constexpr int ConfigSize = 2810;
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
};

constexpr TBatchTexts BatchTexts[3] = {
    {"unbekannte Option '%s'", "'%s' braucht einen Wert", "'%s' ist keine gültige Zahl für %s",
     "'%s' ist für %s nicht möglich (%s)", "keine Konfigurationsdatei angegeben",
     "nur eine Konfigurationsdatei möglich ('%s' ist die zweite)",
     "'%s' ist kein Name einer Konfigurationsdatei (.cfg)", "--pictures N fehlt",
     "Hilfe: orvante-batch --help", "%s: nicht geschrieben (%s)", "Bild,Zeitschritt", "Glied ",
     "Aufruf: orvante-batch LEKTION.cfg --pictures N [Optionen]\n"
     "Rechnet eine gespeicherte ORVANTE-Lektion N Bilder weiter, ohne Fenster.\n",
     "Rückgabe: 0 fertig, 1 Lektion oder Ausgabedatei unbrauchbar, 2 falsche Argumente.\n"},
    {"unknown option '%s'", "'%s' needs a value", "'%s' is not a valid number for %s",
     "'%s' is not possible for %s (%s)", "no configuration file given",
     "only one configuration file ('%s' is a second one)",
     "'%s' is not the name of a configuration file (.cfg)", "--pictures N is missing",
     "Try: orvante-batch --help", "%s: not written (%s)", "picture,time step", "link ",
     "Usage: orvante-batch LESSON.cfg --pictures N [options]\n"
     "Runs a saved ORVANTE lesson N pictures forward without a window.\n",
     "Exit codes: 0 done, 1 the lesson or an output file could not be used, 2 wrong arguments.\n"},
    {"option inconnue '%s'", "'%s' demande une valeur", "'%s' n'est pas un nombre valable pour %s",
     "'%s' n'est pas possible pour %s (%s)", "aucun fichier de configuration",
     "un seul fichier de configuration ('%s' est un deuxième)",
     "'%s' n'est pas un nom de fichier de configuration (.cfg)", "--pictures N manque",
     "Aide: orvante-batch --help", "%s: non écrit (%s)", "image,pas", "maillon ",
     "Usage: orvante-batch LEÇON.cfg --pictures N [options]\n"
     "Calcule une leçon ORVANTE enregistrée sur N images, sans fenêtre.\n",
     "Codes de sortie: 0 fini, 1 leçon ou fichier de sortie inutilisable, 2 arguments faux.\n"},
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
     {"Bild, Zeitschritt und Auslenkung jedes Glieds, eine Zeile je Bild",
      "picture, time step and the displacement of every link, a row a picture",
      "image, pas et déplacement de chaque maillon, une ligne par image"}},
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
    {"--help", "-h", TValueKind::None, 0, 0, nullptr,
     [](TBatchArgs& a, const TOptionValue&) { a.Help = true; },
     {nullptr, nullptr, nullptr},
     {"dieser Text", "this text", "ce texte"}},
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

// The language a message goes out in: --lang when it is given and valid, else the setting.
int MessageLanguage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string v;
    if (args[i] == "--lang" && i + 1 < args.size()) v = args[i + 1];
    if (args[i].rfind("--lang=", 0) == 0) v = args[i].substr(7);
    if (v == "de") return 0;
    if (v == "en") return 1;
    if (v == "fr") return 2;
  }
  const char* env = std::getenv("ORVANTE_LANGUAGE");
  const std::string e = env != nullptr ? env : "";
  return e == "en" ? 1 : e == "fr" ? 2 : 0;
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
  if (o.Kind != TValueKind::None) {
    if (value == nullptr) {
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

// What must be there once every word is read.
bool ArgumentsComplete(const TBatchArgs& out, const TBatchTexts& t, std::string& error) {
  if (out.Help) return true;
  if (out.Config.empty()) {
    error = t.NoConfig;
    return false;
  }
  // The program takes a command-line word for a configuration only when it contains ".cfg".
  if (out.Config.find(".cfg") == std::string::npos) {
    error = Format(t.NotConfigName, out.Config.c_str());
    return false;
  }
  if (out.Pictures < 0) {
    error = t.NoPictures;
    return false;
  }
  return true;
}

void Say(const std::string& text) { std::fprintf(stderr, "orvante-batch: %s\n", text.c_str()); }

// A message slot of the program as one line: its blanks at either end dropped.
std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The lesson file is checked before the program reads it, so a wrong or damaged file gets the
// program's own message here instead of a message box that waits for a key.
bool ConfigUsable(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    Say(name + ": " + Trimmed(display::MsgFileError));
    return false;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 3 || data[0] != 11 || data[2] != 11) {
    Say(name + ": " + Trimmed(display::MsgWrongFileFormat));
    return false;
  }
  if (data.size() < ConfigSize) {
    Say(name + ": " + Trimmed(display::MsgFileError));
    return false;
  }
  return true;
}

std::string PictureName(const std::string& dir, long picture) {
  char name[32];
  std::snprintf(name, sizeof name, "ORV%04ld.png", picture);
  return dir.empty() ? std::string(name) : dir + "/" + name;
}

// ---- the steps of a run

// The settings are the program's environment variables, read while its modules start.
void ApplySettings(const TBatchArgs& a) {
  if (!a.Adapter.empty()) setenv("ORVANTE_ADAPTER", a.Adapter.c_str(), 1);
  if (!a.Language.empty()) setenv("ORVANTE_LANGUAGE", a.Language.c_str(), 1);
  if (!a.Menus.empty()) setenv("ORVANTE_MENUS", a.Menus.c_str(), 1);
  platform::SetMouseDriverPresent(true);   // no pointer is ever used, but the start needs a driver
}

// The program's own start with the lesson on its command line, up to the finished screen, and
// its main loop's first status line; the start flags of the file are not acted on.
bool StartLesson(const TBatchArgs& a) {
  display::InitTextsFromEnvironment();   // the messages of the check below
  if (!ConfigUsable(a.Config)) return false;
  StartScreen({a.Config});
  display::ShowStatus(display::MsgContinue);
  if (a.Steps > 0) StepsPerPicture = static_cast<std::int16_t>(a.Steps);
  InfoStripOn = a.Info;
  StepsSinceReset = 0;
  return true;
}

// What a run writes while it goes: the value rows, the picture files, the film strip's rows.
struct TBatchOutputs {
  TBatchOutputs(const TBatchArgs& args, const TBatchTexts& texts) : Args(args), Texts(texts) {}
  const TBatchArgs& Args;
  const TBatchTexts& Texts;
  std::FILE* Csv = nullptr;
  std::vector<std::uint8_t> Strip;
  int StripWidth = 0;
  int StripRows = 0;
};

bool OpenOutputs(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  // The picture folder asked for is made (one level, as mkdir does); the writer itself never
  // makes folders.
  if (!a.PngDir.empty() && mkdir(a.PngDir.c_str(), 0777) != 0 && errno != EEXIST) {
    Say(Format(o.Texts.CannotWrite, a.PngDir.c_str(), std::strerror(errno)));
    return false;
  }
  if (a.CsvFile.empty()) return true;
  o.Csv = std::fopen(a.CsvFile.c_str(), "w");
  if (o.Csv == nullptr) {
    Say(Format(o.Texts.CannotWrite, a.CsvFile.c_str(), std::strerror(errno)));
    return false;
  }
  std::fputs(o.Texts.CsvHeader, o.Csv);
  for (int i = 1; i <= sim::ActiveLength(); ++i) std::fprintf(o.Csv, ",%s%d", o.Texts.CsvLink, i);
  std::fputc('\n', o.Csv);
  return true;
}

void WriteCsvRow(TBatchOutputs& o, long picture) {
  if (o.Csv == nullptr) return;
  std::fprintf(o.Csv, "%ld,%lld", picture, static_cast<long long>(StepsSinceReset));
  for (int i = 1; i <= sim::ActiveLength(); ++i) std::fprintf(o.Csv, ",%d", (*sim::yNew)[i]);
  std::fputc('\n', o.Csv);
}

// The chosen picture p as a PNG file and as the film strip's next tile.
bool WritePicture(TBatchOutputs& o, long p) {
  const TBatchArgs& a = o.Args;
  int w = 0;
  int h = 0;
  const std::vector<std::uint8_t> rgb = platform::ScreenRgb(w, h, false);
  if (!a.PngDir.empty()) {
    const std::string name = PictureName(a.PngDir, p);
    std::string error;
    if (!platform::WritePng(name, rgb, w, h, &error)) {
      Say(Format(o.Texts.CannotWrite, name.c_str(), error.c_str()));
      return false;
    }
  }
  if (!a.StripFile.empty()) {
    const int y1 = display::ScreenRegions[1].Y1;
    const int y2 = display::ScreenRegions[1].Y2;
    o.StripWidth = w;
    if (o.StripRows > 0) {
      o.Strip.insert(o.Strip.end(), static_cast<std::size_t>(SeparatorRows * w * 3), 85);
      o.StripRows += SeparatorRows;
    }
    o.Strip.insert(o.Strip.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y1) * w * 3,
                   rgb.begin() + static_cast<std::ptrdiff_t>(y2 + 1) * w * 3);
    o.StripRows += y2 - y1 + 1;
  }
  return true;
}

// Pictures 1..N: the steps and the drawing, the value row, and the chosen ones written.
bool RunPictures(TBatchOutputs& o) {
  const TBatchArgs& a = o.Args;
  const bool pictures = !a.PngDir.empty() || !a.StripFile.empty();
  WriteCsvRow(o, 0);
  for (long p = 1; p <= a.Pictures; ++p) {
    OnePicture();
    ui::ShowMouse();
    WriteCsvRow(o, p);
    if (pictures && p % a.Every == 0 && !WritePicture(o, p)) return false;
  }
  return true;
}

bool CloseOutputs(TBatchOutputs& o, bool ok) {
  const TBatchArgs& a = o.Args;
  if (o.Csv != nullptr) {
    if (std::fflush(o.Csv) != 0 || std::ferror(o.Csv) != 0) {
      Say(Format(o.Texts.CannotWrite, a.CsvFile.c_str(), std::strerror(errno)));
      ok = false;
    }
    std::fclose(o.Csv);
  }
  std::string error;
  if (ok && !a.StripFile.empty() && o.StripRows > 0 &&
      !platform::WritePng(a.StripFile, o.Strip, o.StripWidth, o.StripRows, &error)) {
    Say(Format(o.Texts.CannotWrite, a.StripFile.c_str(), error.c_str()));
    ok = false;
  }
  return ok;
}

}  // namespace

bool ParseBatchArgs(const std::vector<std::string>& args, TBatchArgs& out, std::string& error) {
  const TBatchTexts& t = BatchTexts[MessageLanguage(args)];
  out = TBatchArgs{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string inlineValue;
    bool hasInline = false;
    if (name.rfind("--", 0) == 0) {
      if (const auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasInline = true;
      }
    }
    const TBatchOption* o = FindOption(name);
    if (o == nullptr) {
      if (name.size() > 1 && name[0] == '-') {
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
  if (a.Help) {
    std::fputs(BatchUsage(language).c_str(), stdout);
    return BatchOk;
  }
  ApplySettings(a);
  if (!StartLesson(a)) return BatchFailed;
  TBatchOutputs outputs(a, t);
  if (!OpenOutputs(outputs)) return BatchFailed;
  const bool ran = RunPictures(outputs);
  return CloseOutputs(outputs, ran) ? BatchOk : BatchFailed;
}

}  // namespace app
