// Parser of the headless script language (see script.h): a table of the commands, each with
// the parser of its line.
#include "platform/script.h"

#include <cctype>
#include <charconv>

#include "platform/keys.h"
#include "platform/text.h"

namespace platform::script {
namespace {

// ParseInt takes these as inclusive upper limits, and both fit an int. Coordinates are held to
// 0..32767 only; nothing in this parser compares them with the size of a screen.
constexpr int MaxWaitMs = 100000000;   // about a day of virtual time
constexpr int MaxCoordinate = 32767;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which the bytes
  // of UTF-8 text become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Unlike IsBlank, this also takes carriage returns off both ends. The result is a view into the
// caller's text, not a copy.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Drops a trailing comment: '#' at the start or after a blank.
std::string_view StripComment(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || IsBlank(s[i - 1]))) return s.substr(0, i);
  }
  return s;
}

// The words are views into s and live no longer than its text. Runs of blanks yield no empty
// words, and a blank or empty s gives an empty list.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Succeeds only when the whole word is a number from 0 to limit; out keeps its old value
// otherwise. from_chars reports overflow through ec, and p catches trailing characters: "12x"
// stops at the x and is refused.
bool ParseInt(std::string_view s, int limit, int& out) {
  if (s.empty()) return false;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0 || v > limit) return false;
  out = v;
  return true;
}

bool ButtonByName(std::string_view name, int& bit) {
  std::string n = Lower(name);
  if (n == "left") bit = 0;
  else if (n == "right") bit = 1;
  else if (n == "middle") bit = 2;
  else return false;
  return true;
}

}  // namespace

// On an unknown name code and extended stay as the caller set them.
bool KeyByName(std::string_view name, std::uint8_t& code, bool& extended) {
  struct Entry { const char* name; std::uint8_t code; bool extended; };
  // Names must be lower case here, because the name sought is lowered before the comparison. The
  // 25 of ctrl-y is the control character itself (Y is the 25th letter), so it is not marked as
  // extended.
  static constexpr Entry table[] = {
      {"esc", key::Esc, false},  {"return", key::Return, false}, {"backspace", key::Backspace, false},
      {"tab", key::Tab, false},  {"up", scan::Up, true},     {"down", scan::Down, true},
      {"left", scan::Left, true}, {"right", scan::Right, true}, {"ins", scan::Ins, true},
      {"del", scan::Del, true},  {"home", scan::Home, true}, {"end", scan::End, true},
      {"pgup", scan::PgUp, true}, {"pgdn", scan::PgDn, true}, {"f1", scan::F1, true},
      {"f2", scan::F2, true},    {"f3", scan::F3, true},     {"f4", scan::F4, true},
      {"f5", scan::F5, true},    {"f6", scan::F6, true},     {"f7", scan::F7, true},
      {"f8", scan::F8, true},    {"f9", scan::F9, true},     {"f10", scan::F10, true},
      {"f11", scan::F11, true},  {"f12", scan::F12, true},   {"shift-f3", scan::ShiftF3, true},
      {"shift-f4", scan::ShiftF4, true}, {"shift-f7", scan::ShiftF7, true}, {"shift-f8", scan::ShiftF8, true},
      {"shift-f12", scan::ShiftF12, true},
      {"ctrl-y", 25, false},
  };
  std::string n = Lower(name);
  for (const Entry& e : table) {
    if (n == e.name) {
      code = e.code;
      extended = e.extended;
      return true;
    }
  }
  return false;
}

namespace {

// One command line, split for the command's parser.
struct Line {
  int number;                               // 1-based
  // A view of a string local to Parse, while rest and args point into the script text. Whatever a
  // command keeps must be copied out of them.
  std::string_view word;                    // the command word, lower case
  std::string_view rest;                    // all after the word, blanks and comment included
  std::vector<std::string_view> args;       // the words of rest before a comment
};
using Error = std::string;                  // empty: the line parsed
using LineParser = Error (*)(const Line& line, std::vector<Command>& out);

Command At(const Line& l, Op op, int a = 0, int b = 0) { return Command{op, l.number, a, b, {}, {}}; }

// type TEXT: the text starts after the one blank that ends the command word and keeps its
// blanks and '#'.
Error ParseType(const Line& l, std::vector<Command>& out) {
  // The test for empty comes first because substr(1) on an empty view throws. After "type  hi"
  // rest holds two blanks and "hi", so the text keeps one leading blank.
  const std::string_view t = l.rest.empty() ? std::string_view{} : l.rest.substr(1);
  if (t.empty()) return "type needs a text";
  Command cmd = At(l, Op::Keys);
  for (char32_t c : DecodeUtf8(t)) {
    const int b = UnicodeToCp437(c);
    // DecodeUtf8 turns malformed bytes into U+FFFD, so they are refused here like characters
    // without a byte. An é (U+00E9) is entry 2 of the upper half and becomes 0x82.
    if (c == U'\uFFFD' || b < 0) return "type: a character outside code page 437";
    cmd.keys.push_back(static_cast<std::uint8_t>(b));
  }
  out.push_back(std::move(cmd));
  return {};
}

// wait MS
Error ParseWait(const Line& l, std::vector<Command>& out) {
  int ms = 0;
  // The count is tested first, so args[0] is never read from an empty list. Comments are already
  // gone from args: "wait 50 # settle" has one argument.
  if (l.args.size() != 1 || !ParseInt(l.args[0], MaxWaitMs, ms)) return "wait needs milliseconds (0 or more)";
  out.push_back(At(l, Op::Wait, ms));
  return {};
}

// key NAME: an extended key as 0 and its scan code.
Error ParseKey(const Line& l, std::vector<Command>& out) {
  std::uint8_t code = 0;
  bool extended = false;
  if (l.args.size() != 1 || !KeyByName(l.args[0], code, extended)) {
    return "key needs a key name (esc, return, f1, ...)";
  }
  Command cmd = At(l, Op::Keys);
  if (extended) cmd.keys.push_back(0);
  cmd.keys.push_back(code);
  out.push_back(std::move(cmd));
  return {};
}

// move X Y
Error ParseMove(const Line& l, std::vector<Command>& out) {
  int x = 0, y = 0;
  if (l.args.size() != 2 || !ParseInt(l.args[0], MaxCoordinate, x) ||
      !ParseInt(l.args[1], MaxCoordinate, y)) {
    // Uses the word from the line because ParseClick comes through here too and its error must
    // name click.
    return std::string(l.word) + " needs two pixel coordinates X Y";
  }
  out.push_back(At(l, Op::Move, x, y));
  return {};
}

// click X Y: move, press left, wait 50, release left.
Error ParseClick(const Line& l, std::vector<Command>& out) {
  // ParseMove appends its command only when it succeeds, so a failed click adds nothing.
  if (Error e = ParseMove(l, out); !e.empty()) return e;
  // At leaves a at 0, which is the left button's bit in ButtonByName.
  out.push_back(At(l, Op::Press));
  out.push_back(At(l, Op::Wait, 50));
  out.push_back(At(l, Op::Release));
  return {};
}

// press BUTTON | release BUTTON
Error ParseButton(const Line& l, Op op, std::vector<Command>& out) {
  int bit = 0;
  if (l.args.size() != 1 || !ButtonByName(l.args[0], bit)) {
    return std::string(l.word) + " needs left, right or middle";
  }
  out.push_back(At(l, op, bit));
  return {};
}
// These two wrappers fix the Op, since a LineParser in the table has no parameter for it.
Error ParsePress(const Line& l, std::vector<Command>& out) { return ParseButton(l, Op::Press, out); }
Error ParseRelease(const Line& l, std::vector<Command>& out) { return ParseButton(l, Op::Release, out); }

// shot FILE: the name may hold blanks.
Error ParseShot(const Line& l, std::vector<Command>& out) {
  // Works on rest, not args, so blanks inside the name survive. The comment goes before the trim,
  // which then removes the blanks in front of '#': "shot a b.bmp  # first" gives "a b.bmp".
  const std::string_view file = Trim(StripComment(l.rest));
  if (file.empty()) return "shot needs a file name";
  Command cmd = At(l, Op::Shot);
  cmd.text = std::string(file);
  out.push_back(std::move(cmd));
  return {};
}

// quit
Error ParseQuit(const Line& l, std::vector<Command>& out) {
  if (!l.args.empty()) return "quit takes no argument";
  out.push_back(At(l, Op::Quit));
  return {};
}

struct CommandRow {
  const char* word;
  LineParser parse;
};
// A new command needs its row here, with the word in lower case: Parse lowers the script's word
// and ParserOf compares exactly.
constexpr CommandRow Commands[] = {
    {"type", ParseType},   {"wait", ParseWait},   {"key", ParseKey},         {"move", ParseMove},
    {"click", ParseClick}, {"press", ParsePress}, {"release", ParseRelease}, {"shot", ParseShot},
    {"quit", ParseQuit},
};

LineParser ParserOf(std::string_view word) {
  for (const CommandRow& row : Commands) {
    if (word == row.word) return row.parse;
  }
  return nullptr;
}

}  // namespace

// Walks the text line by line, hands each command line to its parser and lets that append to
// result.commands. The first error ends the parse; an empty text is valid and gives no commands.
ParseResult Parse(std::string_view text) {
  ParseResult result;
  int lineNo = 0;
  std::size_t pos = 0;
  // With <= a text ending in a newline gets one last empty line, which is skipped below. The loop
  // still ends, because the last line sets pos to size + 1.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before the skip below, so blank and comment lines keep the numbers in step with the
    // script.
    ++lineNo;
    // Without this a CRLF script would put byte 13 at the end of every typed text, since ParseType
    // takes rest to its end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;   // a blank or comment line

    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
    // Has to be a named string: parsed.word only views it, and a temporary would be gone before
    // the parser runs.
    const std::string word = Lower(line.substr(0, wordEnd));
    // Either empty or starting with the blank that ended the word; ParseType relies on this when
    // it drops one character.
    const std::string_view rest = line.substr(wordEnd);
    const Line parsed{lineNo, word, rest, Words(Trim(StripComment(rest)))};
    const LineParser parse = ParserOf(word);
    Error error = parse != nullptr ? parse(parsed, result.commands)
                                   : "unknown command '" + std::string(line.substr(0, wordEnd)) + "'";
    if (!error.empty()) {
      result.ok = false;
      result.errorLine = lineNo;
      result.error = "line " + std::to_string(lineNo) + ": " + error;
      // Drops the commands of the earlier, valid lines, so a failed parse never returns part of a
      // script.
      result.commands.clear();
      return result;
    }
  }
  return result;
}

}  // namespace platform::script
