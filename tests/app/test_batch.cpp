// orvante-batch's arguments: what each option takes and refuses, which language its messages
// speak, and that the usage lists every option of the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/batch.h"

namespace {

using Words = std::vector<std::string>;

// The words of a case leave out the language, because the loop below puts it in front. The message
// is matched anywhere in the error, so a case gives just the piece that proves the right fault was
// found.
struct Refused {
  Words words;
  const char* message;   // a part of the error
};

TEST(BatchArgs, WrongWordsAreRefusedWithTheirFault) {
  const Refused cases[] = {
      // An option without a value takes none: "--info=no" is not "on", "--help=please" no help.
      {{"l.cfg", "--pictures", "1", "--info=no"}, "'--info' takes no value"},
      {{"--help=please"}, "'--help' takes no value"},
      {{"--version=2"}, "'--version' takes no value"},
      {{"l.cfg", "--pictures", "1", "--clean=yes"}, "'--clean' takes no value"},
      // An empty name is no output.
      {{"l.cfg", "--pictures", "1", "--png="}, "'--png' needs a value"},
      {{"l.cfg", "--pictures", "1", "--csv", ""}, "'--csv' needs a value"},
      {{"l.cfg", "--pictures"}, "'--pictures' needs a value"},
      {{"l.cfg", "--pictures", "1e3"}, "'1e3' is not a valid number for --pictures"},
      {{"l.cfg", "--pictures", "1000001"}, "'1000001' is not a valid number"},
      {{"l.cfg", "--pictures", "1", "--adapter", "VGA"}, "'VGA' is not possible for --adapter (vga, ega, herc)"},
      // Pictures asked for and none of them chosen.
      {{"l.cfg", "--pictures", "3", "--every", "5", "--png", "p"}, "--every 5 chooses none of the 3 pictures"},
      {{"l.cfg", "--pictures", "0", "--strip", "s.png"}, "--every 1 chooses none of the 0 pictures"},
      {{"l.cfg", "--pictures", "1", "-x"}, "unknown option '-x'"},
      {{"a.cfg", "b.cfg", "--pictures", "1"}, "'b.cfg' is a second one"},
      {{"--pictures", "1", "--", "--x"}, "'--x' is not the name of a configuration file"},
      // An output over the lesson or over another output: something would be lost.
      {{"l.cfg", "--pictures", "1", "--csv", "l.cfg"}, "'l.cfg' is the lesson itself"},
      {{"l.cfg", "--pictures", "1", "--gif", "l.cfg"}, "'l.cfg' is the lesson itself"},
      {{"l.cfg", "--pictures", "1", "--csv", "o.csv", "--table", "o.csv"}, "'o.csv' is named for two outputs"},
      {{"l.cfg", "--pictures", "1", "--strip", "s.png", "--modes", "s.png"}, "'s.png' is named for two outputs"},
  };
  for (const Refused& c : cases) {
    Words words = c.words;
    // The expected messages are English, so the language is fixed for every case. The pair goes in
    // front because a case may end in an option that still lacks its value: after "l.cfg
    // --pictures", an appended "--lang" would be taken for that value or change the fault.
    words.insert(words.begin(), {"--lang", "en"});
    std::string trace;
    for (const std::string& w : words) trace += w + " ";
    // The cases share one loop, so a failure would not tell which of them broke; the trace prints
    // the whole command line with it.
    SCOPED_TRACE(trace);
    app::TBatchArgs a;
    std::string error;
    EXPECT_FALSE(app::ParseBatchArgs(words, a, error));
    // On a match find gives a position, wherever it lies; npos means another fault, or none, was
    // reported. The error itself is printed then.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(BatchArgs, AnOutputThatIsTheLessonUnderAnotherNameIsRefused) {
  // The same file by another path: only the file itself tells.
  char dir[] = "/tmp/orvante_batch_same_XXXXXX";
  // mkdtemp writes the unique ending over the six X in place, so dir must be a writable array and
  // not a pointer to a literal.
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string lesson = std::string(dir) + "/l.cfg";
  // The stream is a temporary and closes at the end of this statement, so the lesson exists on
  // disk, written in full, before its name is parsed.
  std::ofstream(lesson) << "lesson";
  // The added "/./" makes the two names differ as strings while they lead to one file, so a plain
  // comparison of names would let this output through.
  const std::string other = std::string(dir) + "/./l.cfg";
  app::TBatchArgs a;
  std::string error;
  EXPECT_FALSE(app::ParseBatchArgs({"--lang", "en", lesson, "--pictures", "1", "--table", other}, a, error));
  EXPECT_NE(error.find("is the lesson itself"), std::string::npos) << error;
  // Another file beside it is fine.
  EXPECT_TRUE(app::ParseBatchArgs({lesson, "--pictures", "1", "--table", std::string(dir) + "/t.csv"}, a, error))
      << error;
  // rmdir removes only an empty directory, so the lesson has to go first.
  std::remove(lesson.c_str());
  rmdir(dir);
}

TEST(BatchArgs, StandardOutputCleanAndTheEndOfTheOptions) {
  app::TBatchArgs a;
  std::string error;
  // A lone "-" is accepted as the value of --csv although it starts with a hyphen, while "-x" in
  // an option's place is refused above. The same argument object serves all three parses here, so
  // each check looks just at what its own words set.
  ASSERT_TRUE(app::ParseBatchArgs({"x.cfg", "--pictures", "4", "--csv", "-", "--clean", "--png", "p"}, a, error))
      << error;
  EXPECT_EQ(a.CsvFile, "-");
  EXPECT_TRUE(a.Clean);
  // "--" ends the options: a lesson whose name starts with a hyphen.
  ASSERT_TRUE(app::ParseBatchArgs({"--pictures", "1", "--", "-a.cfg"}, a, error)) << error;
  EXPECT_EQ(a.Config, "-a.cfg");
  // --version needs neither a lesson nor --pictures beside it.
  ASSERT_TRUE(app::ParseBatchArgs({"--version"}, a, error)) << error;
  EXPECT_TRUE(a.Version);
}

TEST(BatchArgs, TheLastLanguageGivenSpeaksEveryMessage) {
  struct Case {
    Words words;
    const char* message;
    const char* language;
  };
  // The language must be settled before any fault is worded: in the first case --bogus stands
  // before both --lang options and is still reported in French, the last one given. In the third,
  // "xx" is itself the fault, and the message about it uses the valid "fr" before it.
  const Case cases[] = {
      {{"l.cfg", "--bogus", "--lang", "en", "--lang", "fr"}, "option inconnue '--bogus'", "fr"},
      {{"--lang=fr", "l.cfg", "--bogus", "--lang=de"}, "unbekannte Option '--bogus'", "de"},
      {{"--lang", "fr", "--lang", "xx", "l.cfg", "--bogus"}, "'xx' n'est pas possible pour --lang", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    app::TBatchArgs a;
    std::string error;
    EXPECT_FALSE(app::ParseBatchArgs(c.words, a, error));
    // rfind with start 0 can match only at the very beginning, so the error has to open with the
    // message; text in another language in front of it would fail.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  app::TBatchArgs a;
  std::string error;
  ASSERT_TRUE(app::ParseBatchArgs({"l.cfg", "--pictures", "1", "--lang", "en", "--lang", "fr"}, a, error));
  EXPECT_EQ(a.Language, "fr") << "the program's own texts follow the same --lang";
}

TEST(BatchArgs, TheUsageListsEveryOptionInEachLanguage) {
  for (int language = 0; language < 3; ++language) {
    const std::string usage = app::BatchUsage(language);
    for (const char* option : {"--pictures N", "--steps S", "--png DIR", "--clean", "--every K", "--strip ",
                               "--csv ", "--info", "--adapter A", "--lang L", "--menus M", "--help", "--version"}) {
      // The two blanks in front tie the match to the start of an entry, so an option merely
      // mentioned in another one's description does not count. --strip and --csv are searched
      // without their value's name, which changes with the language.
      EXPECT_NE(usage.find(std::string("  ") + option), std::string::npos) << language << " " << option;
    }
  }
  // These two lines also pin the column of the descriptions: DATEI with three blanks and FICHIER
  // with one both fill eight cells.
  EXPECT_NE(app::BatchUsage(0).find("  --strip DATEI   die gewählten Bilder"), std::string::npos);
  EXPECT_NE(app::BatchUsage(2).find("  --strip FICHIER les images choisies"), std::string::npos);
}

}  // namespace
