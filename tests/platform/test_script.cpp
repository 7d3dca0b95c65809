// The headless script language: every command, comments, and errors with their line numbers.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/script.h"

using platform::script::Op;
using platform::script::Parse;

// Parses script texts and compares the outcome without running a command. A good script becomes a
// flat list of commands, each with its operation, its numbers, key bytes or text, and its source
// line. A bad one yields no commands but a line number and a message that starts with it.
TEST(Script, EveryCommandParses) {
  auto r = Parse(
      "# a comment line\n"
      "\n"
      "wait 120\n"
      "type ab c\n"
      "key F10\n"
      "key esc   # trailing comment\n"
      "move 30 5\n"
      "press right\n"
      "release middle\n"
      "click 7 9\n"
      "shot out/a b.png\n"
      "quit\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Ten command lines give thirteen commands, since nine map to one each and click expands to
  // four.
  ASSERT_EQ(r.commands.size(), 13u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].op, Op::Wait);
  EXPECT_EQ(c[0].a, 120);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].op, Op::Keys);
  EXPECT_EQ(c[1].keys, (std::vector<std::uint8_t>{'a', 'b', ' ', 'c'}));
  EXPECT_EQ(c[2].keys, (std::vector<std::uint8_t>{0, platform::scan::F10}));
  EXPECT_EQ(c[3].keys, (std::vector<std::uint8_t>{27}));
  EXPECT_EQ(c[4].op, Op::Move);
  EXPECT_EQ(c[4].a, 30);
  EXPECT_EQ(c[4].b, 5);
  EXPECT_EQ(c[5].op, Op::Press);
  // Buttons are numbered left 0, right 1, middle 2.
  EXPECT_EQ(c[5].a, 1);
  EXPECT_EQ(c[6].op, Op::Release);
  EXPECT_EQ(c[6].a, 2);
  // click = move, press left, wait 50, release left, all on the click's line
  EXPECT_EQ(c[7].op, Op::Move);
  EXPECT_EQ(c[8].op, Op::Press);
  EXPECT_EQ(c[8].a, 0);
  EXPECT_EQ(c[9].op, Op::Wait);
  EXPECT_EQ(c[9].a, 50);
  EXPECT_EQ(c[10].op, Op::Release);
  EXPECT_EQ(c[10].line, 10);
  EXPECT_EQ(c[11].op, Op::Shot);
  EXPECT_EQ(c[11].text, "out/a b.png");
  EXPECT_EQ(c[12].op, Op::Quit);
}

TEST(Script, TypeKeepsHashAndBlanksAndMapsToCodePage437) {
  // Just one blank separates the command from its text, so the second is typed. The carriage
  // return is dropped, and the two UTF-8 bytes of the umlaut become the single byte 0x84.
  auto r = Parse("type  x#1 ä\r\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.commands[0].keys, (std::vector<std::uint8_t>{' ', 'x', '#', '1', ' ', 0x84}));
}

TEST(Script, EveryKeyNameIsKnown) {
  struct { const char* name; std::vector<std::uint8_t> keys; } table[] = {
      {"esc", {27}}, {"return", {13}}, {"backspace", {8}}, {"tab", {9}},
      {"up", {0, 0x48}}, {"down", {0, 0x50}}, {"left", {0, 0x4B}}, {"right", {0, 0x4D}},
      {"ins", {0, 0x52}}, {"del", {0, 0x53}}, {"home", {0, 0x47}}, {"end", {0, 0x4F}},
      {"pgup", {0, 0x49}}, {"pgdn", {0, 0x51}}, {"f1", {0, 0x3B}}, {"f5", {0, 0x3F}},
      {"f6", {0, 0x40}}, {"f10", {0, 0x44}},
  };
  for (const auto& t : table) {
    auto r = Parse(std::string("key ") + t.name);
    ASSERT_TRUE(r.ok) << t.name << ": " << r.error;
    EXPECT_EQ(r.commands[0].keys, t.keys) << t.name;
  }
}

TEST(Script, ErrorsNameTheirLine) {
  struct { const char* text; int line; } table[] = {
      {"wait 10\njump 3\n", 2},
      {"wait\n", 1},
      {"wait -5\n", 1},
      {"wait 10ms\n", 1},
      {"\n\nmove 10\n", 3},
      {"move 10 x\n", 1},
      {"move -1 4\n", 1},
      {"click 1 2 3\n", 1},
      {"press thumb\n", 1},
      {"release\n", 1},
      {"key f13\n", 1},
      {"key\n", 1},
      {"type\n", 1},
      {"type \n", 1},
      {"type \xe2\x82\xac\n", 1},   // the euro sign is not in code page 437
      {"shot\n", 1},
      {"shot   # only a comment\n", 1},
      {"quit now\n", 1},
      {"# fine\nwait 1\n\n  Wait 2\nbogus\n", 5},
  };
  for (const auto& t : table) {
    auto r = Parse(t.text);
    EXPECT_FALSE(r.ok) << t.text;
    EXPECT_EQ(r.errorLine, t.line) << t.text;
    EXPECT_EQ(r.error.rfind("line " + std::to_string(t.line) + ": ", 0), 0u) << r.error;
    // One bad line discards the whole script, even the valid "wait 10" before "jump 3".
    EXPECT_TRUE(r.commands.empty());
  }
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  for (const char* text : {"", "\n\n", "# x\n   # y", "  \t\n"}) {
    auto r = Parse(text);
    EXPECT_TRUE(r.ok) << text;
    EXPECT_TRUE(r.commands.empty()) << text;
  }
}
