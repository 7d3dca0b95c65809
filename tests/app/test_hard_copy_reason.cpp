// Why a hard copy failed, said in the message language instead of the system's English words.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/lesson_tools/hard_copy.h"
#include "display/display_fixture.h"
#include "display/texts.h"

namespace {

TEST(HardCopyReason, TheSystemsReasonsInEachLanguage) {
  struct Case { std::string error; const char* de; const char* en; const char* fr; };
  const Case cases[] = {
      {std::strerror(EACCES), "keine Schreibrechte in diesem Ordner", "no permission to write in this folder",
       "pas le droit d'écrire dans ce dossier"},
      {std::strerror(EROFS), "der Ordner ist schreibgeschützt", "the folder is read-only",
       "le dossier est en lecture seule"},
      {std::strerror(ENOSPC), "der Datenträger ist voll", "the disk is full", "le disque est plein"},
      {"not a regular file", "unter dem Namen steht keine Datei", "something other than a file has that name",
       "ce nom n'est pas celui d'un fichier"},
      {"ORV9999.png", "alle Namen bis ORV9999.png sind vergeben", "every name up to ORV9999.png is taken",
       "tous les noms jusqu'à ORV9999.png sont pris"},
      {std::strerror(EIO), "Schreibfehler", "write error", "erreur d'écriture"},
  };
  for (const Case& c : cases) {
    for (std::int16_t lang = 0; lang <= 2; ++lang) {
      display::Language = lang;
      EXPECT_EQ(app::HardCopyReason(c.error), lang == 0 ? c.de : lang == 1 ? c.en : c.fr) << c.error;
    }
  }
  display::Language = 0;
}

// No name left (the copies are numbered after the highest, and ORV9999.png is there): the copy
// fails, and what the status line is given is the program's own word for it. (A name that leads
// nowhere, a link to a missing folder, is no failure: it counts as taken, and the copy gets the
// next number.)
TEST(HardCopyReason, AFailedCopySaysItInTheMessageLanguage) {
  displaytest::StartScreen("vga");
  const auto dir = std::filesystem::temp_directory_path() / "orvante_hardcopy_reason";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::filesystem::create_symlink(dir / "missing" / "copy.png", "ORV9999.png");
  std::string name, error;
  EXPECT_FALSE(app::MakeHardCopy(name, error));
  EXPECT_EQ(name, "");
  display::Language = 0;
  EXPECT_EQ(app::HardCopyReason(error), "alle Namen bis ORV9999.png sind vergeben") << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
