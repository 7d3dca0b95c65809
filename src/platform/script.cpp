// Parser of the headless script language (see script.h).
#include "platform/script.h"

#include <cctype>
#include <charconv>

#include "platform/input.h"
#include "platform/text.h"

namespace platform::script {
namespace {

constexpr int MaxWaitMs = 100000000;   // about a day of virtual time
constexpr int MaxCoordinate = 32767;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

bool KeyByName(std::string_view name, std::uint8_t& code, bool& extended) {
  struct Entry { const char* name; std::uint8_t code; bool extended; };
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
      {"shift-f4", scan::ShiftF4, true},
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

ParseResult Parse(std::string_view text) {
  ParseResult result;
  int lineNo = 0;
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.errorLine = lineNo;
    result.error = "line " + std::to_string(lineNo) + ": " + message;
    result.commands.clear();
    return result;
  };

  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    std::string_view line = raw;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
    std::string word = Lower(line.substr(0, wordEnd));

    Command cmd{Op::Quit, lineNo, 0, 0, {}, {}};
    if (word == "type") {
      // The text starts after the one blank that ends the command word and keeps its blanks.
      std::string_view t = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view{};
      if (t.empty()) return fail("type needs a text");
      cmd.op = Op::Keys;
      for (char32_t c : DecodeUtf8(t)) {
        int b = UnicodeToCp437(c);
        if (c == U'\uFFFD' || b < 0) return fail("type: a character outside code page 437");
        cmd.keys.push_back(static_cast<std::uint8_t>(b));
      }
      result.commands.push_back(std::move(cmd));
      if (end == text.size()) break;
      continue;
    }

    std::vector<std::string_view> args = Words(Trim(StripComment(line.substr(wordEnd))));
    auto need = [&](std::size_t n) { return args.size() == n; };
    if (word == "wait") {
      if (!need(1) || !ParseInt(args[0], MaxWaitMs, cmd.a)) return fail("wait needs milliseconds (0 or more)");
      cmd.op = Op::Wait;
      result.commands.push_back(std::move(cmd));
    } else if (word == "key") {
      std::uint8_t code = 0;
      bool extended = false;
      if (!need(1) || !KeyByName(args[0], code, extended)) return fail("key needs a key name (esc, return, f1, ...)");
      cmd.op = Op::Keys;
      if (extended) cmd.keys.push_back(0);
      cmd.keys.push_back(code);
      result.commands.push_back(std::move(cmd));
    } else if (word == "move" || word == "click") {
      int x = 0, y = 0;
      if (!need(2) || !ParseInt(args[0], MaxCoordinate, x) || !ParseInt(args[1], MaxCoordinate, y)) {
        return fail(word + " needs two pixel coordinates X Y");
      }
      cmd.op = Op::Move;
      cmd.a = x;
      cmd.b = y;
      result.commands.push_back(cmd);
      if (word == "click") {
        result.commands.push_back(Command{Op::Press, lineNo, 0, 0, {}, {}});
        result.commands.push_back(Command{Op::Wait, lineNo, 50, 0, {}, {}});
        result.commands.push_back(Command{Op::Release, lineNo, 0, 0, {}, {}});
      }
    } else if (word == "press" || word == "release") {
      int bit = 0;
      if (!need(1) || !ButtonByName(args[0], bit)) return fail(word + " needs left, right or middle");
      cmd.op = word == "press" ? Op::Press : Op::Release;
      cmd.a = bit;
      result.commands.push_back(std::move(cmd));
    } else if (word == "shot") {
      std::string_view file = Trim(StripComment(line.substr(wordEnd)));
      if (file.empty()) return fail("shot needs a file name");
      cmd.op = Op::Shot;
      cmd.text = std::string(file);
      result.commands.push_back(std::move(cmd));
    } else if (word == "quit") {
      if (!need(0)) return fail("quit takes no argument");
      cmd.op = Op::Quit;
      result.commands.push_back(std::move(cmd));
    } else {
      return fail("unknown command '" + std::string(line.substr(0, wordEnd)) + "'");
    }
    if (end == text.size()) break;
  }
  return result;
}

}  // namespace platform::script
