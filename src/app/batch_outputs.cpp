// The tables for spreadsheets and the GIF of orvante-batch.
#include "app/batch_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/lesson_tools/lesson_tools.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "sim/chain.h"
#include "sim/chain_modes.h"

namespace app {

namespace {

// The UTF-8 byte order mark goes out once, ahead of the header line, so that a spreadsheet reads
// the file as UTF-8.
constexpr const char* Bom = "\xEF\xBB\xBF";
constexpr const char* LineEnd = "\r\n";   // what spreadsheets write themselves

struct THeaderTexts {
  const char* Picture;
  const char* Time;
  const char* Link;
};
constexpr THeaderTexts HeaderTexts[3] = {
    {"Bild", "Zeit (Schr.)", "Glied"},
    {"picture", "time (steps)", "link"},
    {"image", "temps (pas)", "maillon"},
};

// A language outside 0 to 2 falls back to entry 0, the German texts, so the index stays inside the
// table.
const THeaderTexts& Texts(int language) { return HeaderTexts[language >= 0 && language <= 2 ? language : 0]; }

}  // namespace

// Separator and decimal mark have to differ, or a number would split into two columns: English
// pairs a comma with a point, every other language a semicolon with a decimal comma.
TTableStyle TableStyleFor(int language) {
  if (language == 1) return {',', '.'};
  return {';', ','};
}

// Works in integers only, so all seven decimals are exact. With mark '.', -12345678 splits into 1
// and 2345678 and gives "-1.2345678"; -5 gives "-0.0000005", which is why the sign is printed
// apart from the whole part.
std::string W1Decimal(std::int64_t value, char mark) {
  const std::int64_t w1 = 10000000;
  const bool negative = value < 0;
  // Negating after the cast to unsigned keeps the smallest int64 value defined, where -value would
  // overflow.
  const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s%llu%c%07llu", negative ? "-" : "",
                static_cast<unsigned long long>(a / w1), mark, static_cast<unsigned long long>(a % w1));
  return buffer;
}

std::string Decimal7(double value, char mark) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7f", value);
  std::string s(buffer);
  // A tiny negative value rounds to "-0.0000000"; text made up of nothing but '-', '0' and '.'
  // loses its sign here.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  for (char& c : s) {
    if (c == '.') c = mark;
  }
  return s;
}

// ---- whole files

WholeFile::~WholeFile() { Drop(); }

// Acts only while the file is open. Commit clears file_, so the destructor cannot disturb a
// finished file.
void WholeFile::Drop() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    unlink(temp_.c_str());
  }
}

// Text is collected in a temporary file beside the target, and the target itself stays untouched
// until Commit renames over it. lstat does not follow links, so a symbolic link is refused like a
// directory or device; a path that does not exist yet passes.
bool WholeFile::Open(const std::string& path, std::string& error) {
  struct stat sb;
  if (lstat(path.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) {
    error = "not a regular file";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) {
    error = "no file name";
    return false;
  }
  // Sharing the target's directory keeps the later rename within one file system. "out/a.csv"
  // gives the pattern "out/.a.csv.XXXXXX".
  std::string pattern = dir + "." + base + ".XXXXXX";
  // mkstemp writes the chosen name back into its argument, hence a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = mkstemp(buf.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The mask can only be read by setting it, so it is put back at once. mkstemp creates the file
  // readable by its owner alone, and the rename would keep that; with mask 022 the file gets 0644
  // instead.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    unlink(buf.data());
    return false;
  }
  path_ = path;
  temp_ = buf.data();
  return true;
}

void WholeFile::Write(const std::string& text) {
  // The result is not checked here: a failed write leaves the stream's error flag set, and Commit
  // tests it.
  if (file_ != nullptr) std::fwrite(text.data(), 1, text.size(), file_);
}

bool WholeFile::Commit(std::string& error) {
  if (file_ == nullptr) {
    error = "not open";
    return false;
  }
  std::FILE* f = file_;
  // From here on Drop finds nothing to do, so each failure path below removes the temporary file
  // itself.
  file_ = nullptr;
  const bool written = std::fflush(f) == 0 && std::ferror(f) == 0;
  // fclose may overwrite errno, so the flush's error is saved first.
  const int e = errno;
  if (std::fclose(f) != 0 || !written) {
    error = std::strerror(written ? errno : e);
    unlink(temp_.c_str());
    return false;
  }
  // rename replaces an existing target in one step, so a reader sees either the old file or the
  // complete new one.
  if (rename(temp_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    unlink(temp_.c_str());
    return false;
  }
  return true;
}

// ---- the tables

std::string TableHeader(int language, int links) {
  const THeaderTexts& t = Texts(language);
  const char sep = TableStyleFor(language).Separator;
  std::string s = std::string(t.Picture) + sep + t.Time;
  for (int i = 1; i <= links; ++i) s += sep + std::string(t.Link) + " " + std::to_string(i) + " (W1)";
  return s + LineEnd;
}

// Expects count values starting at links[0]. In German, picture 3 at step 120 with one link at
// 5000000 gives "3;120;0,5000000".
std::string TableRow(int language, long picture, std::int64_t step, const std::int32_t* links, int count) {
  const TTableStyle st = TableStyleFor(language);
  std::string s = std::to_string(picture) + st.Separator + std::to_string(step);
  for (int i = 0; i < count; ++i) s += st.Separator + W1Decimal(links[i], st.DecimalMark);
  return s + LineEnd;
}

std::string ModesHeader(int language) {
  const THeaderTexts& t = Texts(language);
  const char sep = TableStyleFor(language).Separator;
  std::string s = std::string(t.Picture) + sep + t.Time;
  for (int n = 1; n <= sim::ModeCount; ++n) s += sep + std::string("a") + std::to_string(n) + " (W1)";
  return s + LineEnd;
}

std::string ModesRow(int language, long picture, std::int64_t step, const double* amplitudesW1, int count) {
  const TTableStyle st = TableStyleFor(language);
  std::string s = std::to_string(picture) + st.Separator + std::to_string(step);
  for (int n = 0; n < count; ++n) s += st.Separator + Decimal7(amplitudesW1[n], st.DecimalMark);
  return s + LineEnd;
}

// ---- one run's outputs

bool TBatchExtraOutputs::Open(std::string& failedName, std::string& error) {
  // A failure returns at once and leaves outputs opened earlier as they are; Close with ok false
  // then discards them.
  if (!TableFile.empty()) {
    if (!table_.Open(TableFile, error)) {
      failedName = TableFile;
      return false;
    }
    // The number of link columns is fixed here, so the chain must be loaded before Open and keep
    // its length for Row's columns to match.
    table_.Write(Bom + TableHeader(Language, sim::ActiveLength()));
  }
  if (!ModesFile.empty()) {
    if (!modes_.Open(ModesFile, error)) {
      failedName = ModesFile;
      return false;
    }
    modes_.Write(Bom + ModesHeader(Language));
  }
  if (!GifFile.empty() && !gif_.Begin(GifFile, platform::FrameWidth(), platform::FrameHeight(), &error)) {
    failedName = GifFile;
    return false;
  }
  return true;
}

void TBatchExtraOutputs::Row(long picture) {
  if (table_.IsOpen()) {
    const int n = sim::ActiveLength();
    // Element 0 is skipped: the header's link 1 is element 1 of the array.
    table_.Write(TableRow(Language, picture, StepsSinceReset, &(*sim::yNew)[1], n));
  }
  if (modes_.IsOpen()) {
    std::array<double, sim::ModeCount> a = sim::ModeAmplitudes();
    // Scales the amplitudes to the W1 unit named in the column headings.
    for (double& v : a) v /= sim::W1;
    modes_.Write(ModesRow(Language, picture, StepsSinceReset, a.data(), sim::ModeCount));
  }
}

bool TBatchExtraOutputs::Frame(std::string& failedName, std::string& error) {
  if (!gif_.IsOpen()) return true;
  // The delay is in hundredths of a second, rounded to the nearest: 10 pictures per second give
  // 105 / 10 = 10, and 12 give 106 / 12 = 8. Fps must not be 0.
  const int delay = (100 + Fps / 2) / Fps;
  if (gif_.Add(platform::ShownFrame(), delay, &error)) return true;
  failedName = GifFile;
  return false;
}

// Outputs are finished in the order table, modes, GIF. The first failure clears ok, so those after
// it are discarded, while a table already committed stays in place. Called with ok false, it
// discards everything still open and leaves the error text alone.
bool TBatchExtraOutputs::Close(bool ok, std::string& failedName, std::string& error) {
  auto commit = [&](WholeFile& f, const std::string& name) {
    if (!f.IsOpen()) return;
    if (!ok) {
      f.Drop();
      return;
    }
    if (!f.Commit(error)) {
      failedName = name;
      ok = false;
    }
  };
  commit(table_, TableFile);
  commit(modes_, ModesFile);
  if (gif_.IsOpen()) {
    if (!ok) {
      gif_.Abandon();
    } else if (gif_.Frames() == 0) {
      gif_.Abandon();   // no picture was chosen: a GIF needs a frame
      static constexpr const char* NoFrame[3] = {"kein Bild gewählt (--every größer als --pictures)",
                                                 "no picture chosen (--every larger than --pictures)",
                                                 "aucune image choisie (--every plus grand que --pictures)"};
      error = NoFrame[Language >= 0 && Language <= 2 ? Language : 0];
      failedName = GifFile;
      ok = false;
    } else if (!gif_.Finish(&error)) {
      failedName = GifFile;
      ok = false;
    }
  }
  return ok;
}

}  // namespace app
