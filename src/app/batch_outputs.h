// What orvante-batch writes besides its pictures and the integer CSV: tables for spreadsheets
// (--table: the displacements in W1 as decimals; --modes: the chain's sine-mode amplitudes),
// in the convention of the message language's spreadsheets, and the animated GIF (--gif).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gif_writer.h"

namespace app {

// The spreadsheet convention of a message language (0 German, 1 English, 2 French): German and
// French separate cells by a semicolon and write a decimal comma, English a comma and a point.
struct TTableStyle {
  char Separator;
  char DecimalMark;
};
TTableStyle TableStyleFor(int language);

// value / W1 exactly, with the seven decimals that W1 = 10 000 000 needs, and the decimal mark.
std::string W1Decimal(std::int64_t value, char mark);
// A real number with seven decimals and the decimal mark (-0 written as 0).
std::string Decimal7(double value, char mark);

// A text file that is whole or absent: written to a temporary file beside it and renamed when
// committed; dropped otherwise. A name that exists and is no regular file is refused.
class WholeFile {
 public:
  WholeFile() = default;
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  bool Open(const std::string& path, std::string& error);
  void Write(const std::string& text);
  bool Commit(std::string& error);
  void Drop();   // the temporary file removed, nothing written
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temp_;
};

// The header and the rows of the two tables.
std::string TableHeader(int language, int links);
std::string TableRow(int language, long picture, std::int64_t step, const std::int32_t* links, int count);
std::string ModesHeader(int language);
std::string ModesRow(int language, long picture, std::int64_t step, const double* amplitudesW1, int count);

// The outputs of one batch run: opened before the first row, a row a picture, a GIF frame for
// each chosen picture, closed at the end (files whole or absent).
struct TBatchExtraOutputs {
  std::string TableFile;
  std::string ModesFile;
  std::string GifFile;
  int Fps = 10;
  int Language = 0;

  bool Open(std::string& failedName, std::string& error);
  void Row(long picture);   // the chain as it is now
  bool Frame(std::string& failedName, std::string& error);   // the screen as shown now
  bool Close(bool ok, std::string& failedName, std::string& error);

 private:
  WholeFile table_;
  WholeFile modes_;
  platform::GifFilm gif_;
};

}  // namespace app
