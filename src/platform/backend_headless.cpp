// The scripted backend: no display, input from a script, virtual time.
//
// Virtual time (ms) advances only while the program waits: each input poll lets 1 ms pass, a
// Delay its milliseconds, the end of a picture the time to the next multiple of 1000/60 ms.
// Script lines run in order at the virtual time they fall due ("wait MS" puts the following
// line MS after the moment the wait ran), also in the middle of a long Delay.
//
// After the last line has run (a final "wait" counts until it has passed) the program ends with
// exit code 0 as soon as the keys the script typed have all been read and 200 ms of virtual
// time have passed since then (since the end of the script if no key was left). As a safety net, 10 minutes of virtual time after the last line the
// run ends with exit code 3 and "script ended but the program still waits", so a run that
// waits for input that never comes fails instead of hanging. A script error ends the run with
// exit code 2 before anything runs; so does a screenshot that cannot be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/png_writer.h"
#include "platform/script.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr std::uint64_t EndIdleMs = 200;
constexpr std::uint64_t SafetyLimitMs = 10 * 60 * 1000;

void DefaultQuit(int code) { ExitProgram(code); }

constexpr std::size_t MaxScriptBytes = 64u << 20;

// The script's text: from a file, a pipe or a character device, up to MaxScriptBytes. A folder
// or a read error is refused with its reason.
bool ReadScriptFile(const char* path, std::string& text, std::string& reason) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
  } else if (!(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    reason = "not a file";
  }
  if (!reason.empty()) {
    close(fd);
    return false;
  }
  char buf[65536];
  for (;;) {
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      reason = std::strerror(errno);
      close(fd);
      return false;
    }
    if (r == 0) break;
    if (text.size() + static_cast<std::size_t>(r) > MaxScriptBytes) {
      reason = "longer than 64 MiB";
      close(fd);
      return false;
    }
    text.append(buf, static_cast<std::size_t>(r));
  }
  close(fd);
  return true;
}
headless::QuitHandler gQuitHandler = DefaultQuit;

class HeadlessBackend final : public Backend {
 public:
  bool Start() override {
    std::string text;
    std::string name = "(none)";
    if (const char* path = std::getenv("ORVANTE_SCRIPT"); path != nullptr && *path != '\0') {
      name = path;
      std::string reason;
      if (!ReadScriptFile(path, text, reason)) {
        std::fprintf(stderr, "orvante: cannot read the script %s: %s\n", path, reason.c_str());
        std::exit(2);
      }
    }
    if (const char* log = std::getenv("ORVANTE_TONE_LOG"); log != nullptr) tone_log_ = log;
    script::ParseResult r = script::Parse(text);
    if (!r.ok) {
      std::fprintf(stderr, "orvante: script %s: %s\n", name.c_str(), r.error.c_str());
      std::exit(2);
    }
    Load(std::move(r.commands));
    return true;
  }

  void Load(std::vector<script::Command> commands) {
    commands_ = std::move(commands);
    pc_ = 0;
    now_ = 0;
    due_ = 0;
    last_line_at_ = 0;
    idle_since_ = 0;
    ended_ = false;
    tones_.clear();
    hz_ = 0;
    tone_start_ = 0;
    closed_ = false;
  }

  void Append(std::vector<script::Command> commands) {
    for (auto& c : commands) commands_.push_back(std::move(c));
    if (due_ < now_) due_ = now_;
    ended_ = false;
  }

  void Poll() override { AdvanceTo(now_ + 1); }
  void Delay(int ms) override { AdvanceTo(now_ + static_cast<std::uint64_t>(ms > 0 ? ms : 0)); }
  void EndOfPicture() override {
    std::uint64_t frame = now_ * 60 / 1000 + 1;
    AdvanceTo((frame * 1000 + 59) / 60);
  }
  void PresentIfDue() override {}
  std::uint64_t NowMs() override { return now_; }

  void Tone(int hz) override {
    if (hz_ > 0) tones_.emplace_back(hz_, static_cast<int>(now_ - tone_start_));
    hz_ = hz;
    tone_start_ = now_;
  }

  void WarpPointer(int, int) override {}

  void Close() override {
    if (closed_) return;
    closed_ = true;
    if (!tone_log_.empty()) {
      if (std::FILE* f = std::fopen(tone_log_.c_str(), "w")) {
        for (auto [hz, ms] : AllTones()) std::fprintf(f, "%d %d\n", hz, ms);
        std::fclose(f);
      } else {
        std::fprintf(stderr, "orvante: cannot write the tone log %s\n", tone_log_.c_str());
      }
    }
  }

  std::vector<std::pair<int, int>> AllTones() const {
    auto all = tones_;
    if (hz_ > 0) all.emplace_back(hz_, static_cast<int>(now_ - tone_start_));
    return all;
  }

 private:
  void Quit(int code) {
    if (ended_) return;
    ended_ = true;
    gQuitHandler(code);
  }

  void RunDueLines() {
    while (!ended_ && pc_ < commands_.size() && due_ <= now_) {
      const script::Command& c = commands_[pc_++];
      Execute(c);
      if (pc_ == commands_.size()) {
        // A final "wait" lets its time pass before the script counts as done.
        last_line_at_ = due_ > now_ ? due_ : now_;
        idle_since_ = last_line_at_;
      }
    }
  }

  void Execute(const script::Command& c) {
    switch (c.op) {
      case script::Op::Wait:
        due_ = now_ + static_cast<std::uint64_t>(c.a);
        break;
      case script::Op::Keys:
        for (std::uint8_t b : c.keys) InputKey(b);
        break;
      case script::Op::Move:
        InputPointerMoved(c.a, c.b);
        break;
      case script::Op::Press:
        InputButton(c.a, true);
        break;
      case script::Op::Release:
        InputButton(c.a, false);
        break;
      case script::Op::Shot: {
        std::string reason;
        if (!headless::Screenshot(c.text, &reason)) {
          std::fprintf(stderr, "orvante: script line %d: cannot write %s: %s\n", c.line, c.text.c_str(),
                       reason.c_str());
          Quit(2);
        }
        break;
      }
      case script::Op::Quit:
        Quit(0);
        break;
    }
  }

  void CheckEnd() {
    if (ended_ || pc_ < commands_.size() || now_ < last_line_at_) return;
    if (KeysWaiting() > 0) {
      idle_since_ = now_;
    } else if (now_ >= idle_since_ + EndIdleMs) {
      Quit(0);
      return;
    }
    if (now_ >= last_line_at_ + SafetyLimitMs) {
      std::fprintf(stderr, "orvante: script ended but the program still waits\n");
      Quit(3);
    }
  }

  void AdvanceTo(std::uint64_t target) {
    for (;;) {
      RunDueLines();
      if (ended_) return;
      if (now_ >= target) break;
      std::uint64_t next = target;
      if (pc_ < commands_.size() && due_ < next) next = due_;
      if (next <= now_) next = now_ + 1;
      now_ = next;
    }
    CheckEnd();
  }

  std::vector<script::Command> commands_;
  std::size_t pc_ = 0;
  std::uint64_t now_ = 0, due_ = 0, last_line_at_ = 0, idle_since_ = 0;
  bool ended_ = false;
  bool closed_ = false;
  std::vector<std::pair<int, int>> tones_;
  int hz_ = 0;
  std::uint64_t tone_start_ = 0;
  std::string tone_log_;
};

HeadlessBackend* gInProcess = nullptr;

HeadlessBackend* Active() {
  // The backend of the running program, or the in-process one of the tests.
  return dynamic_cast<HeadlessBackend*>(&CurrentBackend());
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

namespace headless {

void Install(std::string_view scriptText) {
  if (gInProcess == nullptr) gInProcess = new HeadlessBackend();
  ClearInputEvents();
  script::ParseResult r = script::Parse(scriptText);
  gInProcess->Load({});
  SetBackend(gInProcess);
  if (!r.ok) {
    std::fprintf(stderr, "headless script: %s\n", r.error.c_str());
    gQuitHandler(2);
    return;
  }
  gInProcess->Load(std::move(r.commands));
}

void AppendScript(std::string_view scriptText) {
  HeadlessBackend* b = Active();
  if (b == nullptr) {
    Install(scriptText);
    return;
  }
  script::ParseResult r = script::Parse(scriptText);
  if (!r.ok) {
    std::fprintf(stderr, "headless script: %s\n", r.error.c_str());
    gQuitHandler(2);
    return;
  }
  b->Append(std::move(r.commands));
}

void SetQuitHandler(QuitHandler handler) { gQuitHandler = handler != nullptr ? handler : DefaultQuit; }

std::vector<std::pair<int, int>> Tones() {
  HeadlessBackend* b = Active();
  return b != nullptr ? b->AllTones() : std::vector<std::pair<int, int>>{};
}

bool Screenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb = ScreenRgb(w, h);
  return WritePng(path, rgb, w, h, error);
}

}  // namespace headless
}  // namespace platform
