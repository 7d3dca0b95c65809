// The key bytes and scan codes of platform/keys.h against the web page's own key table
// (web/orvante_pre.js), so the page cannot send other codes than the other backends.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/keys.h"

namespace {

std::string PageScript() {
  std::ifstream in(std::string(ORVANTE_TEST_DATA) + "/../web/orvante_pre.js");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name: code pairs of the object literal "var NAME = { ... };" in the page's script.
std::map<std::string, int> PageTable(const std::string& script, const std::string& name) {
  std::smatch m;
  const std::regex object("var " + name + R"( = \{([^}]*)\})");
  if (!std::regex_search(script, m, object)) return {};
  std::map<std::string, int> table;
  const std::string body = m[1].str();
  const std::regex pair(R"((\w+): *(0x[0-9A-Fa-f]+|\d+))");
  for (std::sregex_iterator it(body.begin(), body.end(), pair), end; it != end; ++it) {
    table[(*it)[1].str()] = std::stoi((*it)[2].str(), nullptr, 0);
  }
  return table;
}

TEST(KeyTable, ThePageSendsTheControlKeysOfTheHeader) {
  const std::map<std::string, int> expected = {
      {"Enter", platform::key::Return},
      {"Escape", platform::key::Esc},
      {"Backspace", platform::key::Backspace},
      {"Tab", platform::key::Tab},
  };
  const std::string script = PageScript();
  ASSERT_FALSE(script.empty()) << "web/orvante_pre.js not readable";
  EXPECT_EQ(PageTable(script, "BYTES"), expected);
}

TEST(KeyTable, ThePageSendsTheScanCodesOfTheHeader) {
  namespace scan = platform::scan;
  // Every extended key of the page by its browser name; F11 stays the browser's own.
  const std::map<std::string, int> expected = {
      {"F1", scan::F1},       {"F2", scan::F2},          {"F3", scan::F3},        {"F4", scan::F4},
      {"F5", scan::F5},       {"F6", scan::F6},          {"F7", scan::F7},        {"F8", scan::F8},
      {"F9", scan::F9},       {"F10", scan::F10},        {"F12", scan::F12},      {"Home", scan::Home},
      {"ArrowUp", scan::Up},  {"PageUp", scan::PgUp},    {"ArrowLeft", scan::Left},
      {"ArrowRight", scan::Right}, {"End", scan::End},   {"ArrowDown", scan::Down},
      {"PageDown", scan::PgDn}, {"Insert", scan::Ins},   {"Delete", scan::Del},
  };
  const std::string script = PageScript();
  ASSERT_FALSE(script.empty()) << "web/orvante_pre.js not readable";
  EXPECT_EQ(PageTable(script, "EXTENDED"), expected);
  // Shift with F3 and F4 is written beside the table.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(script, m, std::regex(R"('F3' \? (0x[0-9A-Fa-f]+) : (0x[0-9A-Fa-f]+))")));
  EXPECT_EQ(std::stoi(m[1].str(), nullptr, 16), scan::ShiftF3);
  EXPECT_EQ(std::stoi(m[2].str(), nullptr, 16), scan::ShiftF4);
  // The other shifted function keys in their own table.
  const std::map<std::string, int> shifted = {{"F7", scan::ShiftF7}, {"F8", scan::ShiftF8}, {"F12", scan::ShiftF12}};
  EXPECT_EQ(PageTable(script, "SHIFTED"), shifted);
  // So is Alt+I, the info strip's values for a screen reader.
  ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(post\(KIND_EXTENDED, (0x[0-9A-Fa-f]+), 0\);   // Alt\+I)")));
  EXPECT_EQ(std::stoi(m[1].str(), nullptr, 16), scan::AltI);
}

}  // namespace
