// The program's own options: which words they take, what is left for the lesson, the texts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/program_options.h"
#include "platform/text.h"

namespace {

TEST(ProgramOptions, TheFirstDoubleHyphenWordDecidesAndTheRestStaysForTheLesson) {
  struct Case {
    std::vector<std::string> words;
    bool run;
    int code;
    std::vector<std::string> args;   // what the lesson's command line gets, when it runs
    bool ownFolder = false;
  };
  const Case cases[] = {
      {{}, true, 0, {}},
      {{"/0", "-x", "-", "Wellen"}, true, 0, {"/0", "-x", "-", "Wellen"}},
      {{"--"}, true, 0, {}},
      {{"/i", "--", "--help", "--", "a.cfg"}, true, 0, {"/i", "--help", "--", "a.cfg"}},
      {{"/0", "--help"}, false, 0, {}},
      {{"--version", "--bogus"}, false, 0, {}},
      {{"--bogus", "--help"}, false, 2, {}},
      {{"--help=1"}, false, 2, {}},
      {{"---"}, false, 2, {}},
      // --folder is noted and the reading goes on; after "--" it is a lesson word.
      {{"--folder"}, true, 0, {}, true},
      {{"/0", "--folder", "a.cfg"}, true, 0, {"/0", "a.cfg"}, true},
      {{"--", "--folder"}, true, 0, {"--folder"}, false},
      {{"--folder", "--help"}, false, 0, {}},
      {{"--folder", "--bogus"}, false, 2, {}},
      {{"--folders"}, false, 2, {}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& w : c.words) trace += w + " ";
    SCOPED_TRACE(trace);
    const app::TProgramOptions o = app::ReadProgramOptions(c.words, 1);
    EXPECT_EQ(o.Run, c.run);
    EXPECT_EQ(o.ExitCode, c.code);
    if (c.run) {
      EXPECT_EQ(o.Args, c.args);
      EXPECT_EQ(o.OwnFolder, c.ownFolder);
      EXPECT_EQ(o.Output, "");
      EXPECT_EQ(o.Error, "");
    }
  }
}

TEST(ProgramOptions, AnswersGoToTheirStreams) {
  const app::TProgramOptions help = app::ReadProgramOptions({"--help"}, 0);
  EXPECT_EQ(help.Output, app::UsageText(0));
  EXPECT_EQ(help.Error, "");
  const app::TProgramOptions version = app::ReadProgramOptions({"--version"}, 2);
  EXPECT_EQ(version.Output, app::VersionText());
  EXPECT_EQ(version.Error, "");
  const app::TProgramOptions bad = app::ReadProgramOptions({"/0", "--colour"}, 2);
  EXPECT_EQ(bad.Output, "");
  EXPECT_EQ(bad.Error, app::UnknownOptionText("--colour", 2));
}

TEST(ProgramOptions, TextsInEachLanguage) {
  for (std::int16_t language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    const std::string usage =
        app::UsageText(language, "/usr/share/doc/orvante", "/usr/share/orvante/lessons", "/home/anna/ORVANTE");
    for (const char* named : {"/0", "/i", ".cfg", "--help", "--version", "--folder", "ORVANTE_LANGUAGE",
                              "/usr/share/doc/orvante/README.md\n", "/usr/share/orvante/lessons\n",
                              "/home/anna/ORVANTE (--folder)\n", "man orvante"}) {
      EXPECT_NE(usage.find(named), std::string::npos) << named;
    }
    // A terminal of 80 columns shows every line whole (counted in characters, not bytes).
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(platform::TextLength(line), 79) << line;
    }
    const std::string unknown = app::UnknownOptionText("--colour", language);
    EXPECT_NE(unknown.find("'--colour'"), std::string::npos);
    EXPECT_NE(unknown.find("orvante --help"), std::string::npos);
    EXPECT_EQ(unknown.find('\n'), unknown.size() - 1) << "one line";
  }
  EXPECT_NE(app::UsageText(0), app::UsageText(1));
  EXPECT_NE(app::UsageText(1), app::UsageText(2));
  // Values the setting does not know fall back to German, the default language.
  EXPECT_EQ(app::UsageText(3), app::UsageText(0));
  // Without a home the folder is named as the shell would.
  EXPECT_NE(app::UsageText(1, "/d", "/l", "").find("~/ORVANTE (--folder)\n"), std::string::npos);
  EXPECT_EQ(app::UnknownOptionText("--x", -1), app::UnknownOptionText("--x", 0));
}

}  // namespace
