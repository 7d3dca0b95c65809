// orvante-batch: the arguments, the lesson's check, the start sequence of the program without a
// window, and the pictures and values written as they come.
#include "app/batch.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/batch_outputs.h"
#include "app/config_link.h"
#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/services.h"
#include "platform/text.h"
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
};

constexpr TBatchTexts BatchTexts[3] = {
    {"unbekannte Option '%s'", "'%s' braucht einen Wert", "'%s' ist keine gültige Zahl für %s",
     "'%s' ist für %s nicht möglich (%s)", "keine Konfigurationsdatei angegeben",
     "nur eine Konfigurationsdatei möglich ('%s' ist die zweite)",
     "'%s' ist kein Name einer Konfigurationsdatei (.cfg)", "--pictures N fehlt",
     "Hilfe: orvante-batch --help", "%s: nicht geschrieben (%s)", "Bild,Zeitschritt", "Glied "},
    {"unknown option '%s'", "'%s' needs a value", "'%s' is not a valid number for %s",
     "'%s' is not possible for %s (%s)", "no configuration file given",
     "only one configuration file ('%s' is a second one)",
     "'%s' is not the name of a configuration file (.cfg)", "--pictures N is missing",
     "Try: orvante-batch --help", "%s: not written (%s)", "picture,time step", "link "},
    {"option inconnue '%s'", "'%s' demande une valeur", "'%s' n'est pas un nombre valable pour %s",
     "'%s' n'est pas possible pour %s (%s)", "aucun fichier de configuration",
     "un seul fichier de configuration ('%s' est un deuxième)",
     "'%s' n'est pas un nom de fichier de configuration (.cfg)", "--pictures N manque",
     "Aide: orvante-batch --help", "%s: non écrit (%s)", "image,pas", "maillon "},
};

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

}  // namespace

bool ParseBatchArgs(const std::vector<std::string>& args, TBatchArgs& out, std::string& error) {
  const TBatchTexts& t = BatchTexts[MessageLanguage(args)];
  out = TBatchArgs{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    if (a.rfind("--", 0) == 0) {
      if (const auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        inlineValue = true;
      }
    }
    auto takeValue = [&]() {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = Format(t.NeedsValue, a.c_str());
        return false;
      }
      value = args[++i];
      return true;
    };
    auto number = [&](long low, long high, long& v) {
      if (!takeValue()) return false;
      if (!ParseCount(value, low, high, v)) {
        error = Format(t.BadNumber, value.c_str(), a.c_str());
        return false;
      }
      return true;
    };
    auto choice = [&](const char* choices, std::initializer_list<const char*> allowed, std::string& v) {
      if (!takeValue()) return false;
      for (const char* c : allowed) {
        if (value == c) {
          v = value;
          return true;
        }
      }
      error = Format(t.BadChoice, value.c_str(), a.c_str(), choices);
      return false;
    };
    long v = 0;
    if (a == "--help" || a == "-h") {
      out.Help = true;
    } else if (a == "--pictures") {
      if (!number(0, 1000000, v)) return false;
      out.Pictures = v;
    } else if (a == "--steps") {
      if (!number(1, 10000, v)) return false;
      out.Steps = static_cast<int>(v);
    } else if (a == "--every") {
      if (!number(1, 1000000, v)) return false;
      out.Every = static_cast<int>(v);
    } else if (a == "--png") {
      if (!takeValue()) return false;
      out.PngDir = value;
    } else if (a == "--strip") {
      if (!takeValue()) return false;
      out.StripFile = value;
    } else if (a == "--csv") {
      if (!takeValue()) return false;
      out.CsvFile = value;
    } else if (a == "--info") {
      out.Info = true;
    } else if (a == "--gif" || a == "--table" || a == "--modes") {
      if (!takeValue()) return false;
      (a == "--gif" ? out.GifFile : a == "--table" ? out.TableFile : out.ModesFile) = value;
    } else if (a == "--modes-panel") {
      out.ModesPanel = true;
    } else if (a == "--compare") {
      out.Compare = true;
    } else if (a == "--fps") {
      if (!number(1, 50, v)) return false;
      out.Fps = static_cast<int>(v);
    } else if (a == "--adapter") {
      if (!choice("vga, ega, herc", {"vga", "ega", "herc"}, out.Adapter)) return false;
    } else if (a == "--lang") {
      if (!choice("de, en, fr", {"de", "en", "fr"}, out.Language)) return false;
    } else if (a == "--menus") {
      if (!choice("de, en, fr", {"de", "en", "fr"}, out.Menus)) return false;
    } else if (a == "--link") {
      if (!takeValue()) return false;
      out.LinkBase = value;
    } else if (a.size() > 1 && a[0] == '-') {
      error = Format(t.UnknownOption, a.c_str());
      return false;
    } else if (!out.Config.empty()) {
      error = Format(t.TwoConfigs, a.c_str());
      return false;
    } else {
      out.Config = a;
    }
  }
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
  if (out.Pictures < 0 && out.LinkBase.empty()) {
    error = t.NoPictures;
    return false;
  }
  return true;
}

std::string BatchUsage(int language) {
  switch (language) {
    case 1:
      return "Usage: orvante-batch LESSON.cfg --pictures N [options]\n"
             "Runs a saved ORVANTE lesson N pictures forward without a window.\n"
             "  --pictures N    pictures to compute (each: the steps per picture, then a drawing)\n"
             "  --steps S       time steps per picture (default: the lesson's own)\n"
             "  --png DIR       every picture as DIR/ORV0001.png, ORV0002.png, ...\n"
             "  --every K       only every K-th picture (PNG files and film strip)\n"
             "  --strip FILE    the chosen pictures one below the other in one PNG\n"
             "  --csv FILE      picture, time step and the displacement of every link, a row a picture\n"
             "  --info          the info strip (mode, ends, time, energy) in every picture\n"
             "  --gif FILE      the chosen pictures as an animated GIF (frame k = the k-th PNG)\n"
             "  --fps F         pictures per second of the GIF (1 ... 50, default 10)\n"
             "  --table FILE    the CSV's rows with displacements in W1, for spreadsheets\n"
             "  --modes FILE    the amplitudes a1 ... a16 of the sine modes in W1, a row a picture\n"
             "  --modes-panel   the modes panel (F7) in every picture\n"
             "  --compare       the loaded chain as the comparison picture (F8) in every picture\n"
             "  --adapter A     vga (default), ega or herc\n"
             "  --lang L        message language: de (default), en or fr\n"
             "  --menus M       menu language: de (default), en or fr\n"
             "  --link URL      print the lesson's link to the page at URL (.../index.html)\n"
             "  --help          this text\n"
             "Exit codes: 0 done, 1 the lesson or an output file could not be used, 2 wrong arguments.\n";
    case 2:
      return "Usage: orvante-batch LEÇON.cfg --pictures N [options]\n"
             "Calcule une leçon ORVANTE enregistrée sur N images, sans fenêtre.\n"
             "  --pictures N    images à calculer (chacune: les pas par image, puis un dessin)\n"
             "  --steps S       pas par image (défaut: ceux de la leçon)\n"
             "  --png DIR       chaque image dans DIR/ORV0001.png, ORV0002.png, ...\n"
             "  --every K       seulement chaque K-ième image (fichiers PNG et bande)\n"
             "  --strip FICHIER les images choisies l'une sous l'autre dans un PNG\n"
             "  --csv FICHIER   image, pas et déplacement de chaque maillon, une ligne par image\n"
             "  --info          la bande d'information (mode, bords, temps, énergie) dans chaque image\n"
             "  --gif FICHIER   les images choisies en GIF animé (image k = le k-ième PNG)\n"
             "  --fps F         images par seconde du GIF (1 ... 50, défaut 10)\n"
             "  --table FICHIER les lignes du CSV, déplacements en W1, pour un tableur\n"
             "  --modes FICHIER les amplitudes a1 ... a16 des modes sinus en W1, une ligne par image\n"
             "  --modes-panel   le panneau des modes (F7) dans chaque image\n"
             "  --compare       la chaîne chargée comme image de comparaison (F8) dans chaque image\n"
             "  --adapter A     vga (défaut), ega ou herc\n"
             "  --lang L        langue des messages: de (défaut), en ou fr\n"
             "  --menus M       langue des menus: de (défaut), en ou fr\n"
             "  --link URL      écrit le lien de la leçon vers la page à l'adresse URL\n"
             "  --help          ce texte\n"
             "Codes de sortie: 0 fini, 1 leçon ou fichier de sortie inutilisable, 2 arguments faux.\n";
    default:
      return "Aufruf: orvante-batch LEKTION.cfg --pictures N [Optionen]\n"
             "Rechnet eine gespeicherte ORVANTE-Lektion N Bilder weiter, ohne Fenster.\n"
             "  --pictures N    so viele Bilder (jedes: die Rechenschritte, dann eine Zeichnung)\n"
             "  --steps S       Rechenschritte je Bild (sonst die der Lektion)\n"
             "  --png DIR       jedes Bild als DIR/ORV0001.png, ORV0002.png, ...\n"
             "  --every K       nur jedes K-te Bild (PNG-Dateien und Filmstreifen)\n"
             "  --strip DATEI   die gewählten Bilder untereinander in einem PNG\n"
             "  --csv DATEI     Bild, Zeitschritt und Auslenkung jedes Glieds, eine Zeile je Bild\n"
             "  --info          der Infostreifen (Modus, Ränder, Zeit, Energie) in jedem Bild\n"
             "  --gif DATEI     die gewählten Bilder als bewegtes GIF (Bild k = k-tes PNG)\n"
             "  --fps F         Bilder je Sekunde des GIF (1 ... 50, Vorgabe 10)\n"
             "  --table DATEI   die Zeilen der CSV, Auslenkungen in W1, für Tabellen\n"
             "  --modes DATEI   die Amplituden a1 ... a16 der Sinusmoden in W1, eine Zeile je Bild\n"
             "  --modes-panel   die Modenanzeige (F7) in jedem Bild\n"
             "  --compare       die geladene Kette als Vergleichsbild (F8) in jedem Bild\n"
             "  --adapter A     vga (Vorgabe), ega oder herc\n"
             "  --lang L        Sprache der Meldungen: de (Vorgabe), en oder fr\n"
             "  --menus M       Sprache der Menüs: de (Vorgabe), en oder fr\n"
             "  --link URL      den Link der Lektion zur Seite unter URL ausgeben\n"
             "  --help          dieser Text\n"
             "Rückgabe: 0 fertig, 1 Lektion oder Ausgabedatei unbrauchbar, 2 falsche Argumente.\n";
  }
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
  // The settings are the program's environment variables, read while its modules start.
  if (!a.Adapter.empty()) setenv("ORVANTE_ADAPTER", a.Adapter.c_str(), 1);
  if (!a.Language.empty()) setenv("ORVANTE_LANGUAGE", a.Language.c_str(), 1);
  if (!a.Menus.empty()) setenv("ORVANTE_MENUS", a.Menus.c_str(), 1);
  unsetenv("ORVANTE_LINK_FAULT");   // the page's message, never waited for here
  platform::SetMouseDriverPresent(true);   // no pointer is ever used, but the start needs a driver
  display::InitTextsFromEnvironment();              // the messages of the check below
  if (!ConfigUsable(a.Config)) return BatchFailed;
  if (!a.LinkBase.empty()) {
    if (!PrintConfigLink(a.Config, a.LinkBase, {a.Language, a.Menus, a.Adapter})) return BatchFailed;
    if (a.Pictures < 0) return BatchOk;
  }

  // The program's own start with the lesson on its command line, up to the finished screen, and
  // its main loop's first status line; the start flags of the file are not acted on.
  StartScreen({a.Config}, OpenPlace::Batch);
  display::ShowStatus(display::MsgContinue);
  if (a.Steps > 0) StepsPerPicture = static_cast<std::int16_t>(a.Steps);
  InfoStripOn = a.Info;
  StepsSinceReset = 0;
  if (a.Compare) KeepComparison();
  if (a.ModesPanel) ModesKey(KeyPlace::MainScreen);

  // The picture folder asked for is made (one level, as mkdir does); the writer itself never
  // makes folders.
  if (!a.PngDir.empty() && mkdir(a.PngDir.c_str(), 0777) != 0 && errno != EEXIST) {
    Say(Format(t.CannotWrite, a.PngDir.c_str(), std::strerror(errno)));
    return BatchFailed;
  }

  TBatchExtraOutputs extra;
  extra.TableFile = a.TableFile;
  extra.ModesFile = a.ModesFile;
  extra.GifFile = a.GifFile;
  extra.Fps = a.Fps;
  extra.Language = language;
  std::string failed;
  if (!extra.Open(failed, error)) {
    Say(Format(t.CannotWrite, failed.c_str(), error.c_str()));
    return BatchFailed;
  }

  std::FILE* csv = nullptr;
  if (!a.CsvFile.empty()) {
    csv = std::fopen(a.CsvFile.c_str(), "w");
    if (csv == nullptr) {
      Say(Format(t.CannotWrite, a.CsvFile.c_str(), std::strerror(errno)));
      return BatchFailed;
    }
    std::fputs(t.CsvHeader, csv);
    for (int i = 1; i <= sim::ActiveLength(); ++i) std::fprintf(csv, ",%s%d", t.CsvLink, i);
    std::fputc('\n', csv);
  }
  auto csvRow = [&](long picture) {
    if (csv == nullptr) return;
    std::fprintf(csv, "%ld,%lld", picture, static_cast<long long>(StepsSinceReset));
    for (int i = 1; i <= sim::ActiveLength(); ++i) std::fprintf(csv, ",%d", (*sim::yNew)[i]);
    std::fputc('\n', csv);
  };

  std::vector<std::uint8_t> strip;
  int stripWidth = 0;
  int stripRows = 0;
  int status = BatchOk;
  csvRow(0);
  extra.Row(0);
  for (long p = 1; p <= a.Pictures && status == BatchOk; ++p) {
    OnePicture();
    ui::ShowMouse();
    csvRow(p);
    extra.Row(p);
    if (p % a.Every == 0 && !extra.Frame(failed, error)) {
      Say(Format(t.CannotWrite, failed.c_str(), error.c_str()));
      status = BatchFailed;
    }
    if (p % a.Every != 0 || (a.PngDir.empty() && a.StripFile.empty())) continue;
    int w = 0;
    int h = 0;
    const std::vector<std::uint8_t> rgb = platform::ScreenRgb(w, h, false);
    if (!a.PngDir.empty()) {
      const std::string name = PictureName(a.PngDir, p);
      if (!platform::WritePng(name, rgb, w, h, &error)) {
        Say(Format(t.CannotWrite, name.c_str(), error.c_str()));
        status = BatchFailed;
      }
    }
    if (!a.StripFile.empty()) {
      const int y1 = display::ScreenRegions[1].Y1;
      const int y2 = display::ScreenRegions[1].Y2;
      stripWidth = w;
      if (stripRows > 0) {
        strip.insert(strip.end(), static_cast<std::size_t>(SeparatorRows * w * 3), 85);
        stripRows += SeparatorRows;
      }
      strip.insert(strip.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y1) * w * 3,
                   rgb.begin() + static_cast<std::ptrdiff_t>(y2 + 1) * w * 3);
      stripRows += y2 - y1 + 1;
    }
  }
  if (csv != nullptr) {
    if (std::fflush(csv) != 0 || std::ferror(csv) != 0) {
      Say(Format(t.CannotWrite, a.CsvFile.c_str(), std::strerror(errno)));
      status = BatchFailed;
    }
    std::fclose(csv);
  }
  if (!extra.Close(status == BatchOk, failed, error)) {
    Say(Format(t.CannotWrite, failed.c_str(), error.c_str()));
    status = BatchFailed;
  }
  if (status == BatchOk && !a.StripFile.empty() && stripRows > 0 &&
      !platform::WritePng(a.StripFile, strip, stripWidth, stripRows, &error)) {
    Say(Format(t.CannotWrite, a.StripFile.c_str(), error.c_str()));
    status = BatchFailed;
  }
  return status;
}

}  // namespace app
