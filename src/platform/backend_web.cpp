// The browser page: shows the indexed framebuffer in a <canvas>, takes keyboard and mouse events
// that the page's listeners queued, paces pictures at the display rate and plays the speaker
// through Web Audio. Built only by Emscripten with ASYNCIFY: every wait yields to the browser,
// which is when the page paints and its events arrive, and the program resumes where it waited.
//
// The page's side (the queue, the canvas, the yields) is Module.orv* in web/orvante_pre.js.
// Every turn the browser gets unwinds and rewinds the program's stack, so the backend gives as
// few as it can: a finished picture waits for its display frame in one turn (the browser's
// animation frame, where the canvas is painted), a wait of the program is one timer sleep, and
// busy loops give a turn once a millisecond of work so input keeps coming. A picture drawn again
// unchanged is not put on the canvas again.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_convert.h"
#include "platform/frame_pacing.h"
#include "platform/frame_record.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/text.h"

namespace platform {

// Defined here only; the browser's canvas takes the place of the SDL window.
std::unique_ptr<Backend> MakeWebBackend();

namespace {

constexpr double YieldGapMs = 1.0;           // the browser gets a turn at least this often
constexpr double PictureYieldGapMs = 8.0;    // ... or, after a picture's frame, this often
constexpr double IdleAfterMs = 250.0;        // no input and no new frame this long: idle
constexpr double IdleSleepMs = 10.0;         // an idle poll sleeps at most this long

// Event kinds of the page's queue (web/orvante_pre.js).
enum EventKind { None = 0, Char = 1, Byte = 2, Extended = 3, Move = 4, Button = 5, Expose = 6 };

EM_JS(int, orv_take_event, (int* a, int* b), {
  var q = Module.orvQueue;
  if (!q || q.length === 0) return 0;
  var e = q.shift();
  HEAP32[a >> 2] = e[1];
  HEAP32[b >> 2] = e[2];
  return e[0];
});

// A turn for the browser: back as soon as it has handled what was waiting (MessageChannel).
EM_ASYNC_JS(void, orv_yield, (), {
  await Module.orvYield();
});

// Sleeps until ms have passed or an input event arrives, whichever is first.
EM_ASYNC_JS(void, orv_sleep, (double ms), {
  await Module.orvSleep(ms);
});

// Waits for the browser's next display frame from half a refresh before until_ms (the page's
// clock, performance.now()) on: the picture put on the canvas then is painted in that frame.
// A hidden page has no frames: a timer to until_ms.
EM_ASYNC_JS(void, orv_wait_frame, (double until_ms), {
  await Module.orvWaitFrame(until_ms);
});

// started: graphics is on (before that the canvas shows black).
EM_JS(void, orv_present, (const std::uint8_t* rgba, int w, int h, int started), {
  Module.orvPresent(rgba, w, h, started);
});

// The time the program worked on a picture (from the end of the previous one), for the page's
// own measurement of the display rate.
EM_JS(void, orv_picture_done, (double work_ms), {
  var p = Module.orvPictureStats || (Module.orvPictureStats = { count: 0, totalMs: 0, maxMs: 0 });
  p.count++;
  p.totalMs += work_ms;
  if (work_ms > p.maxMs) p.maxMs = work_ms;
});

EM_JS(void, orv_tone, (int hz), {
  Module.orvTone(hz);
});

EM_JS(void, orv_warp, (int x, int y), {
  Module.orvWarp(x, y);
});

// A text of the program for the page's live region (UTF-8, length in bytes).
EM_JS(void, orv_say, (int kind, const char* text, int length), {
  if (typeof Module.orvSay === 'function') Module.orvSay(kind, UTF8ToString(text, length));
});

// The program reads a line of text (on: 1, with its prompt) or has stopped reading it.
EM_JS(void, orv_want_text, (int on, const char* prompt, int length), {
  if (typeof Module.orvWantText === 'function') Module.orvWantText(on !== 0, UTF8ToString(prompt, length));
});

EM_JS(int, orv_page_ready, (), {
  return (typeof Module.orvPresent === 'function' && Module.orvCanvas) ? 1 : 0;
});

class WebBackend final : public Backend {
 public:
  bool Start() override;
  void Poll() override;
  void Delay(int ms) override;
  void EndOfPicture() override;
  void PresentIfDue() override;
  std::uint64_t NowMs() override;
  void Tone(int hz) override;
  void WarpPointer(int x, int y) override;
  void Close() override;
  void Say(Said kind, std::string_view text) override;
  void WantText(bool on, std::string_view prompt) override;

 private:
  double PreciseMs() const { return emscripten_get_now() - start_ms_; }
  void Yield();
  void WaitUntil(double deadline_ms);
  void DrainEvents();
  bool FrameChanged() const;
  void Present();
  bool Idle(double now) const;

  double start_ms_ = 0.0;
  double last_poll_ms_ = -1e9;
  double last_yield_ms_ = -1e9;
  double yield_gap_ms_ = YieldGapMs;
  // Measured from the start of a present, with a little slack for the wait's own lateness, so
  // a steady run keeps the full display rate.
  FramePacer pacer_{0.25};
  double last_activity_ms_ = 0.0;  // last input event or new frame
  double last_picture_end_ms_ = 0.0;

  std::vector<std::uint32_t> rgba_;   // the frame with the pointer, as the canvas takes it
  FrameRecord shown_;                 // the picture on the canvas
  std::uint64_t shown_version_ = 0;
  PointerView shown_pointer_{false, -1, -1};
  int shown_w_ = 0;
  int shown_h_ = 0;
  bool force_present_ = true;
  int tone_hz_ = 0;
};

bool WebBackend::Start() {
  if (orv_page_ready() == 0) {
    EM_ASM({ console.error("ORVANTE: the page has no canvas for the program"); });
    return false;
  }
  start_ms_ = emscripten_get_now();
  last_poll_ms_ = PreciseMs();
  last_activity_ms_ = last_poll_ms_;
  pacer_.Start(last_poll_ms_);
  force_present_ = true;
  Present();
  return true;
}

void WebBackend::Yield() {
  orv_yield();
  last_yield_ms_ = PreciseMs();
  yield_gap_ms_ = YieldGapMs;
}

bool WebBackend::Idle(double now) const {
  return now - last_activity_ms_ >= IdleAfterMs && !FrameChanged() && tone_hz_ == 0;
}

// Waits until the deadline with the browser in charge: a timer sleep (woken early by input),
// a turn through the message channel for the last millisecond, where a timer would overshoot.
void WebBackend::WaitUntil(double deadline_ms) {
  for (;;) {
    DrainEvents();
    double now = PreciseMs();
    double left = deadline_ms - now;
    if (left <= 0.0) return;
    if (left > 1.0) {
      orv_sleep(left);
      last_yield_ms_ = PreciseMs();
      yield_gap_ms_ = YieldGapMs;
    } else {
      Yield();
    }
  }
}

void WebBackend::DrainEvents() {
  int a = 0, b = 0;
  for (;;) {
    int kind = orv_take_event(&a, &b);
    if (kind == None) break;
    last_activity_ms_ = PreciseMs();
    switch (kind) {
      case Char: {
        int byte = UnicodeToCp437(static_cast<char32_t>(a));
        if (byte > 0) InputKey(static_cast<std::uint8_t>(byte));   // not in the code page: dropped
        break;
      }
      case Byte: InputKey(static_cast<std::uint8_t>(a)); break;
      case Extended: InputExtendedKey(static_cast<std::uint8_t>(a)); break;
      case Move: InputPointerMoved(a, b); break;
      case Button: InputButton(a, b != 0); break;
      case Expose: force_present_ = true; break;
      default: break;
    }
  }
}

// The program polls in tight loops; natively each poll waits for the next millisecond. Here a
// wait that short would either spin through the message channel or oversleep on a timer, so
// polls within a millisecond of the browser's last turn return at once, and the browser gets a
// turn once a millisecond. A program that has been idle sleeps on a timer instead.
void WebBackend::Poll() {
  double now = PreciseMs();
  if (Idle(now)) {
    // Nothing happens: sleep on a timer so an idle page costs no processor; input wakes it.
    orv_sleep(IdleSleepMs);
    last_yield_ms_ = PreciseMs();
  } else if (now >= last_yield_ms_ + yield_gap_ms_) {
    Yield();
  }
  DrainEvents();
  PresentIfDue();
  last_poll_ms_ = PreciseMs();
}

void WebBackend::Delay(int ms) {
  double deadline = PreciseMs() + std::max(ms, 0);
  DrainEvents();
  for (;;) {
    PresentIfDue();
    double now = PreciseMs();
    if (now >= deadline) break;
    WaitUntil(std::min(deadline, now + RefreshMs));
  }
  last_poll_ms_ = PreciseMs();
}

// One turn a picture: the wait for the display frame of its slot, at whose start the picture
// goes on the canvas. The next picture is worked out in the same turn, before the browser paints.
void WebBackend::EndOfPicture() {
  DrainEvents();
  double now = PreciseMs();
  orv_picture_done(now - last_picture_end_ms_);
  double slot = pacer_.PictureSlot(now);
  orv_wait_frame(start_ms_ + slot);
  last_yield_ms_ = PreciseMs();
  yield_gap_ms_ = PictureYieldGapMs;   // the next picture's own frame is the browser's next turn
  DrainEvents();
  Present();
  pacer_.PictureShown(slot);
  last_poll_ms_ = PreciseMs();
  last_picture_end_ms_ = last_poll_ms_;
}

void WebBackend::PresentIfDue() {
  if (!pacer_.PresentDue(PreciseMs())) return;
  if (FrameChanged()) Present();
}

bool WebBackend::FrameChanged() const {
  if (force_present_ || ShownVersion() != shown_version_) return true;
  if (FrameWidth() > 0 && (FrameWidth() != shown_w_ || FrameHeight() != shown_h_)) return true;
  return PointerChanged(CurrentPointer(), shown_pointer_);
}

void WebBackend::Present() {
  pacer_.Presented(PreciseMs());
  int w = FrameWidth();
  int h = FrameHeight();
  const std::uint8_t* frame = FrameBuffer();
  bool have_frame = frame != nullptr && w > 0 && h > 0;
  if (!have_frame) {
    // Graphics has not started yet: a black screen of the size VGA and EGA are shown at.
    w = 640;
    h = 480;
  }
  std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  PointerView pointer = CurrentPointer();
  if (have_frame) {
    const std::uint8_t* const* rows = ShownRows();
    // Drawn again as it was (the version moves with every write): the canvas shows it already.
    bool changed = shown_.Update(rows, w, h, Palette(), pointer) || force_present_;
    if (changed) {
      rgba_.resize(n);
      // The canvas wants R, G, B, A bytes in memory order: little-endian words 0xAABBGGRR.
      ConvertFrameRows(rows, w, h, Palette(), CanvasRgba, pointer, rgba_.data());
      orv_present(reinterpret_cast<const std::uint8_t*>(rgba_.data()), w, h, 1);
    }
  } else {
    shown_.Forget();
    rgba_.assign(n, OpaqueBlack);
    orv_present(reinterpret_cast<const std::uint8_t*>(rgba_.data()), w, h, 0);
  }
  if (ShownVersion() != shown_version_) last_activity_ms_ = PreciseMs();
  shown_version_ = ShownVersion();
  shown_pointer_ = pointer;
  shown_w_ = have_frame ? w : 0;
  shown_h_ = have_frame ? h : 0;
  force_present_ = false;
}

std::uint64_t WebBackend::NowMs() {
  double ms = PreciseMs();
  return ms > 0.0 ? static_cast<std::uint64_t>(ms) : 0;
}

void WebBackend::Tone(int hz) {
  tone_hz_ = std::max(hz, 0);
  orv_tone(tone_hz_);
}

// A page cannot move the user's pointer: the page goes on from the new place with the real
// pointer's movements (web/orvante_pre.js).
void WebBackend::WarpPointer(int x, int y) {
  orv_warp(x, y);
  last_activity_ms_ = PreciseMs();
}

void WebBackend::Say(Said kind, std::string_view text) {
  orv_say(static_cast<int>(kind), text.data(), static_cast<int>(text.size()));
}

void WebBackend::WantText(bool on, std::string_view prompt) {
  orv_want_text(on ? 1 : 0, prompt.data(), static_cast<int>(prompt.size()));
}

void WebBackend::Close() {
  if (tone_hz_ != 0) Tone(0);
  // The last picture stays on the canvas, as the window's last picture did.
  force_present_ = true;
  Present();
}

// Before main: the web backend answers for the window backend (ORVANTE_BACKEND=sdl, the default).
// Emscripten's C library starts with a file-creation mask of 0777, under which a file written
// through a temporary one ends up with no permissions at all and cannot be read back after a
// reload; the usual mask of a desktop session gives rw-r--r--.
struct RegisterWebBackend {
  RegisterWebBackend() {
    RegisterBackend("sdl", &MakeWebBackend);
    umask(022);
  }
} gRegisterWebBackend;

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace platform
