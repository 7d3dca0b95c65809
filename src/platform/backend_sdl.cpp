// The real window: shows the indexed framebuffer scaled sharply in an SDL2 window, turns SDL's
// events into the DOS-style input the program reads, paces pictures at the display rate and
// plays the speaker as a square wave. The only file that includes SDL.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_convert.h"
#include "platform/frame_pacing.h"
#include "platform/frame_record.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/no_display.h"
#include "platform/overlay.h"
#include "platform/renderer_choice.h"
#include "platform/scaling.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr double PollGapMs = 1.0;             // polls come at most this often on average
constexpr double PollBatchMs = 4.0;           // ... and sleep once this much time is owed
constexpr double PumpGapMs = 4.0;             // the window system is asked this often at most
constexpr int AudioRate = 22050;
constexpr std::int16_t ToneAmplitude = 2500;  // quiet: the PC speaker was no hi-fi either

volatile std::sig_atomic_t gTerminate = 0;

extern "C" void OnTerminateSignal(int) { gTerminate = 1; }

// Without an explicit SDL_VIDEODRIVER, SDL would go on from a missing display to its off-screen
// driver and run the program where nobody sees it: offer it only the drivers that show a
// picture, in SDL's own order. False when this SDL has none of them.
bool OfferVisibleVideoDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || !ShowsPicture(name)) continue;
    if (std::string_view(name) == "wayland" &&
        !WaylandReachable(SDL_getenv("XDG_RUNTIME_DIR"), SDL_getenv("WAYLAND_DISPLAY"))) {
      continue;
    }
    if (!list.empty()) list += ',';
    list += name;
  }
  if (list.empty()) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
  return true;
}

// Whether the X server offers direct rendering, asked over a connection of our own through the
// libX11 that SDL loaded anyway (no X headers or link needed).
bool XServerRendersDirectly() {
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return false;
  using OpenDisplay = void* (*)(const char*);
  using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
  using CloseDisplay = int (*)(void*);
  auto open_display = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  auto close_display = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(x11, "XCloseDisplay"));
  bool direct = false;
  if (open_display != nullptr && query != nullptr && close_display != nullptr) {
    if (void* display = open_display(nullptr)) {
      int op = 0, event = 0, error = 0;
      for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        if (query(display, ext, &op, &event, &error) != 0) direct = true;
      }
      close_display(display);
    }
  }
  SDL_UnloadObject(x11);
  return direct;
}

bool GlWouldBeSoftwareHere() {
  GlProbe probe;
  probe.libgl_always_software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  probe.gallium_driver = SDL_getenv("GALLIUM_DRIVER");
  probe.render_node = RenderNodeOpens();
  const char* driver = SDL_GetCurrentVideoDriver();
  probe.x11 = driver != nullptr && std::string_view(driver) == "x11";
  // Without a render node the answer is known; otherwise ask the X server.
  if (probe.x11 && probe.render_node) probe.x_direct = XServerRendersDirectly();
  return GlWouldBeSoftware(probe);
}

// The room a window has on a display: without panels and docks where the window system says so.
void UsableArea(int display, int& w, int& h) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) == 0 && r.w > 0 && r.h > 0) {
    w = r.w;
    h = r.h;
    return;
  }
  SDL_DisplayMode desktop{};
  bool known = SDL_GetDesktopDisplayMode(display, &desktop) == 0;
  w = known ? desktop.w : 0;
  h = known ? desktop.h : 0;
}

class SdlBackend final : public Backend {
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
  // One present now, outside the pacing, as if the frame had changed (bench/).
  void PresentNow() {
    force_present_ = true;
    Present(PreciseMs());
  }
  void PresentPicture() { Present(PreciseMs()); }

 private:
  double PreciseMs() const;
  void WaitUntil(double deadline_ms);
  void DrainEvents();
  void HandleEvent(const SDL_Event& ev);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void HandleText(const char* utf8);
  void CheckTerminate();
  bool FrameChanged() const;
  void Present(double slot_ms);
  void UploadFrame(const std::uint8_t* const* rows, const Rgb* palette, PointerView pointer);
  void ClearAround(const SDL_Rect& picture);
  bool EnsureScaledTexture(int k);
  void UploadScaled(const std::uint8_t* const* rows, const Rgb* palette, PointerView pointer, int k);
  bool EnsureTexture(int w, int h);
  RectPx CurrentPictureRect() const;
  void OutputPerWindowPoint(double& sx, double& sy) const;
  void ToggleFullscreen();
  static void AudioCallback(void* self, Uint8* stream, int len);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0;
  int tex_h_ = 0;
  SDL_Texture* scaled_ = nullptr;   // the frame enlarged scaled_k_ times, at whole-number sizes
  int scaled_k_ = 0;
  int scaled_w_ = 0;
  int scaled_h_ = 0;
  bool scaled_stale_ = true;        // the other texture was updated last
  bool texture_stale_ = true;
  bool user_sized_ = false;       // the user resized the window: keep their size
  std::vector<std::uint32_t> pixels_;   // the frame with the pointer as uploaded, XRGB8888

  Uint64 start_counter_ = 0;
  Uint64 start_ticks_ = 0;
  double counter_per_ms_ = 1.0;
  double poll_clock_ms_ = 0.0;    // when the polls so far may have ended, a millisecond each
  double last_pump_ms_ = -1e9;
  FramePacer pacer_;

  std::uint64_t shown_version_ = 0;
  PointerView shown_pointer_{false, -1, -1};
  FrameRecord shown_;             // the picture the window shows
  bool force_present_ = true;     // exposed, resized, toggled or never presented
  int keypad_texts_due_ = 0;       // keypad signs whose text event is still to come
  double keypad_text_deadline_ms_ = 0.0;
  bool quit_sent_ = false;

  SDL_AudioDeviceID audio_ = 0;
  std::atomic<int> tone_hz_{0};
  double tone_phase_ = 0.0;       // audio thread only
  int audio_rate_ = AudioRate;
  struct sigaction old_term_ {};
  bool term_installed_ = false;
};

double SdlBackend::PreciseMs() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_counter_) / counter_per_ms_;
}

bool SdlBackend::Start() {
  // Our own SIGTERM handler ends the program in order; SDL's would only post SDL_QUIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");   // sharp pixels
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");           // pacing is ours; vsync may be missing
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The software renderer draws straight into the window's shared image; by default SDL would
  // put an OpenGL texture in between, which without a GPU doubles the cost of every present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");   // the user's choice, whatever it is
  bool chosen = asked != nullptr && *asked != '\0';
  if (!chosen && !OfferVisibleVideoDrivers()) {
    ReportNoDisplay("");
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    ReportNoDisplay(SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosen && (driver == nullptr || !ShowsPicture(driver))) {
    ReportNoDisplay(driver != nullptr ? driver : "");
    SDL_Quit();
    return false;
  }
  start_counter_ = SDL_GetPerformanceCounter();
  start_ticks_ = SDL_GetTicks64();
  counter_per_ms_ = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;

  // Before graphics starts the screen size is not known yet; VGA and EGA both show at 640x480.
  int screen_w = FrameWidth() > 0 ? FrameWidth() : 640;
  int screen_h = FrameHeight() > 0 ? FrameHeight() : 480;
  int usable_w = 0, usable_h = 0;
  UsableArea(0, usable_w, usable_h);
  SizePx size = WindowSize(screen_w, screen_h, usable_w, usable_h);
  window_ = SDL_CreateWindow("ORVANTE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.w, size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    ReportNoDisplay(SDL_GetError());
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 120);
  // SDL_RENDER_DRIVER, when set, is the user's choice and stands.
  bool software = SDL_getenv("SDL_RENDER_DRIVER") == nullptr && GlWouldBeSoftwareHere();
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    static constexpr const char* Said[3] = {"ORVANTE: kann nicht ins Fenster zeichnen: %s\n",
                                            "ORVANTE: cannot draw into the window: %s\n",
                                            "ORVANTE : impossible de dessiner dans la fenêtre : %s\n"};
    std::fprintf(stderr, Said[MessageLanguage(SDL_getenv("ORVANTE_LANGUAGE"))], SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
    return false;
  }
  if (!EnsureTexture(screen_w, screen_h)) {
    static constexpr const char* Said[3] = {"ORVANTE: kann die Bildschirm-Textur nicht anlegen: %s\n",
                                            "ORVANTE: cannot create the screen texture: %s\n",
                                            "ORVANTE : impossible de créer la texture de l'écran : %s\n"};
    std::fprintf(stderr, Said[MessageLanguage(SDL_getenv("ORVANTE_LANGUAGE"))], SDL_GetError());
    Close();
    return false;
  }
  // The program draws its own pointer where the mouse driver says.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();

  // The speaker is optional: without an audio device tones are skipped.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = AudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlBackend::AudioCallback;
    want.userdata = this;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ != 0) audio_rate_ = have.freq > 0 ? have.freq : AudioRate;
  }

  struct sigaction sa {};
  sa.sa_handler = &OnTerminateSignal;
  sigemptyset(&sa.sa_mask);
  term_installed_ = sigaction(SIGTERM, &sa, &old_term_) == 0;

  poll_clock_ms_ = PreciseMs();
  pacer_.Start(poll_clock_ms_);
  force_present_ = true;
  Present(PreciseMs());
  return true;
}

bool SdlBackend::EnsureTexture(int w, int h) {
  if (texture_ != nullptr && w == tex_w_ && h == tex_h_) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  // XRGB8888 is native to every renderer, so uploads need no conversion.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture_ == nullptr) {
    tex_w_ = 0;   // the window stays black; the next present tries again
    tex_h_ = 0;
    pixels_.clear();
    return false;
  }
  bool had_size = tex_w_ > 0;
  tex_w_ = w;
  tex_h_ = h;
  pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  // The adapter became known only now (Hercules is wider): fit the window to it, unless the
  // user has chosen a size or full screen.
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (had_size && !user_sized_ && (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    int usable_w = 0, usable_h = 0;
    UsableArea(display, usable_w, usable_h);
    SizePx size = WindowSize(w, h, usable_w, usable_h);
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    if (size.w != now_w || size.h != now_h) {   // only Hercules at scale 1
      SDL_SetWindowSize(window_, size.w, size.h);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
  }
  force_present_ = true;
  return true;
}

// Renderer output pixels per window point (above 1 on high-density displays).
void SdlBackend::OutputPerWindowPoint(double& sx, double& sy) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  sx = (ww > 0 && ow > 0) ? static_cast<double>(ow) / ww : 1.0;
  sy = (wh > 0 && oh > 0) ? static_cast<double>(oh) / wh : 1.0;
}

RectPx SdlBackend::CurrentPictureRect() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return PictureRect(ShownSize(tex_w_, tex_h_), ow, oh);
}

bool SdlBackend::FrameChanged() const {
  if (force_present_ || ShownVersion() != shown_version_) return true;
  if (FrameWidth() > 0 && (FrameWidth() != tex_w_ || FrameHeight() != tex_h_)) return true;
  return PointerChanged(CurrentPointer(), shown_pointer_);
}

// The frame with the pointer into the texture: converted straight into the texture's memory
// when it can be locked with rows of whole pixels, else through pixels_. No frame (rows nullptr):
// black (graphics not started yet).
void SdlBackend::UploadFrame(const std::uint8_t* const* rows, const Rgb* palette, PointerView pointer) {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) == 0) {
    if (pitch == tex_w_ * 4) {
      auto* out = static_cast<std::uint32_t*>(locked);
      if (rows != nullptr) {
        ConvertFrameRows(rows, tex_w_, tex_h_, palette, Xrgb8888, pointer, out);
      } else {
        std::fill(out, out + static_cast<std::size_t>(tex_w_) * tex_h_, OpaqueBlack);
      }
      SDL_UnlockTexture(texture_);
      return;
    }
    SDL_UnlockTexture(texture_);
  }
  if (rows != nullptr) {
    ConvertFrameRows(rows, tex_w_, tex_h_, palette, Xrgb8888, pointer, pixels_.data());
  } else {
    std::fill(pixels_.begin(), pixels_.end(), OpaqueBlack);
  }
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), tex_w_ * 4);
}

// The streaming texture for a picture enlarged k times; false when it cannot be had (the
// renderer then scales the frame's own texture).
bool SdlBackend::EnsureScaledTexture(int k) {
  if (scaled_ != nullptr && scaled_k_ == k && scaled_w_ == tex_w_ && scaled_h_ == tex_h_) return true;
  if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
  scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, tex_w_ * k, tex_h_ * k);
  scaled_k_ = k;
  scaled_w_ = tex_w_;
  scaled_h_ = tex_h_;
  scaled_stale_ = true;
  return scaled_ != nullptr;
}

// The frame with the pointer, converted and enlarged in one pass straight into the scaled
// texture. No frame (rows nullptr): black.
void SdlBackend::UploadScaled(const std::uint8_t* const* rows, const Rgb* palette, PointerView pointer, int k) {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scaled_, nullptr, &locked, &pitch) != 0) return;
  if (pitch % 4 == 0) {
    auto* out = static_cast<std::uint32_t*>(locked);
    const int stride = pitch / 4;
    if (rows != nullptr) {
      ConvertScaledRows(rows, tex_w_, tex_h_, palette, Xrgb8888, pointer, k, out, stride);
    } else {
      for (int y = 0; y < tex_h_ * k; ++y)
        std::fill(out + static_cast<std::size_t>(y) * stride, out + static_cast<std::size_t>(y) * stride + tex_w_ * k,
                  OpaqueBlack);
    }
  }
  SDL_UnlockTexture(scaled_);
}

// Black bars beside and above or below the picture, instead of clearing the whole output
// under it first (a window-sized fill at every present).
void SdlBackend::ClearAround(const SDL_Rect& picture) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  const int below = picture.y + picture.h, right = picture.x + picture.w;
  const SDL_Rect bars[4] = {{0, 0, ow, picture.y},
                            {0, below, ow, oh - below},
                            {0, picture.y, picture.x, picture.h},
                            {right, picture.y, ow - right, picture.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
}

// Presents now; the refresh that the present belongs to starts at slot_ms.
void SdlBackend::Present(double slot_ms) {
  int w = FrameWidth();
  int h = FrameHeight();
  const std::uint8_t* frame = FrameBuffer();
  const Rgb* palette = Palette();
  bool have_frame = frame != nullptr && palette != nullptr && w > 0 && h > 0;
  if (have_frame && !EnsureTexture(w, h)) have_frame = false;
  if (texture_ == nullptr) {   // could not be made for this size: black until it can
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    pacer_.Presented(slot_ms);
    return;
  }
  std::uint64_t version = ShownVersion();
  PointerView pointer = CurrentPointer();
  bool upload = force_present_ || version != shown_version_ || PointerChanged(pointer, shown_pointer_);
  const std::uint8_t* const* shown = have_frame && w == tex_w_ && h == tex_h_ ? ShownRows() : nullptr;
  // A picture drawn again as it was (the frame's version moves with every write) is not
  // presented again: the window shows it already.
  bool changed = upload;
  if (shown == nullptr) {
    shown_.Forget();
  } else if (upload) {
    changed = shown_.Update(shown, w, h, palette, pointer) || force_present_;
  }
  if (!changed && !force_present_ && shown != nullptr) {
    shown_version_ = version;
    shown_pointer_ = pointer;
    pacer_.Presented(slot_ms);
    return;
  }
  RectPx r = CurrentPictureRect();
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  ClearAround(dst);
  // At a whole-number enlargement the picture is enlarged here, in one pass, and copied one to
  // one: SDL's stretching copy is slower than the rest of the present together.
  const int k = tex_w_ > 0 && r.w % tex_w_ == 0 && r.h == (r.w / tex_w_) * tex_h_ ? r.w / tex_w_ : 1;
  if (k >= 2 && EnsureScaledTexture(k)) {
    if (upload || scaled_stale_) {
      UploadScaled(shown, palette, pointer, k);
      scaled_stale_ = false;
      texture_stale_ = true;
    }
    SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
  } else {
    if (upload || texture_stale_) {
      UploadFrame(shown, palette, pointer);
      texture_stale_ = false;
      scaled_stale_ = true;
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
  shown_version_ = version;
  shown_pointer_ = pointer;
  force_present_ = false;
  pacer_.Presented(slot_ms);
}

void SdlBackend::ToggleFullscreen() {
  Uint32 flags = SDL_GetWindowFlags(window_);
  bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  force_present_ = true;
}

void SdlBackend::CheckTerminate() {
  if (gTerminate != 0 && !quit_sent_) {
    quit_sent_ = true;
    InputQuit();
  }
}

// What a key gives the program: a byte, or an extended key's scan code (after a 0).
struct KeyRow {
  SDL_Scancode sdl;
  std::uint8_t code;
  bool extended;
  std::uint8_t shifted = 0;   // the scan code with Shift held (0: the same as without)
  bool cursorPad = false;     // a keypad key: the cursor block only without Num Lock (with it,
                              // its digit arrives as text)
};
constexpr KeyRow KeyRows[] = {
    {SDL_SCANCODE_RETURN, key::Return, false},     {SDL_SCANCODE_KP_ENTER, key::Return, false},
    {SDL_SCANCODE_ESCAPE, key::Esc, false},        {SDL_SCANCODE_BACKSPACE, key::Backspace, false},
    {SDL_SCANCODE_TAB, key::Tab, false},
    {SDL_SCANCODE_UP, scan::Up, true},             {SDL_SCANCODE_DOWN, scan::Down, true},
    {SDL_SCANCODE_LEFT, scan::Left, true},         {SDL_SCANCODE_RIGHT, scan::Right, true},
    {SDL_SCANCODE_INSERT, scan::Ins, true},        {SDL_SCANCODE_DELETE, scan::Del, true},
    {SDL_SCANCODE_HOME, scan::Home, true},         {SDL_SCANCODE_END, scan::End, true},
    {SDL_SCANCODE_PAGEUP, scan::PgUp, true},       {SDL_SCANCODE_PAGEDOWN, scan::PgDn, true},
    {SDL_SCANCODE_F1, scan::F1, true},             {SDL_SCANCODE_F2, scan::F2, true},
    {SDL_SCANCODE_F3, scan::F3, true, scan::ShiftF3}, {SDL_SCANCODE_F4, scan::F4, true, scan::ShiftF4},
    {SDL_SCANCODE_F5, scan::F5, true},             {SDL_SCANCODE_F6, scan::F6, true},
    {SDL_SCANCODE_F7, scan::F7, true, scan::ShiftF7}, {SDL_SCANCODE_F8, scan::F8, true, scan::ShiftF8},
    {SDL_SCANCODE_F9, scan::F9, true},             {SDL_SCANCODE_F10, scan::F10, true},
    {SDL_SCANCODE_F12, scan::F12, true, scan::ShiftF12},   // F11 stays the full-screen switch
    {SDL_SCANCODE_KP_8, scan::Up, true, 0, true},  {SDL_SCANCODE_KP_2, scan::Down, true, 0, true},
    {SDL_SCANCODE_KP_4, scan::Left, true, 0, true}, {SDL_SCANCODE_KP_6, scan::Right, true, 0, true},
    {SDL_SCANCODE_KP_7, scan::Home, true, 0, true}, {SDL_SCANCODE_KP_1, scan::End, true, 0, true},
    {SDL_SCANCODE_KP_9, scan::PgUp, true, 0, true}, {SDL_SCANCODE_KP_3, scan::PgDn, true, 0, true},
    {SDL_SCANCODE_KP_0, scan::Ins, true, 0, true},  {SDL_SCANCODE_KP_PERIOD, scan::Del, true, 0, true},
};

const KeyRow* KeyRowOf(SDL_Scancode sc) {
  for (const KeyRow& row : KeyRows) {
    if (row.sdl == sc) return &row;
  }
  return nullptr;
}

void SdlBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode sc = key.keysym.scancode;
  Uint16 mod = key.keysym.mod;
  bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
  if ((enter && (mod & KMOD_ALT) != 0) || sc == SDL_SCANCODE_F11) {
    if (key.repeat == 0) ToggleFullscreen();
    return;
  }
  // Ctrl+Y clears the formula line: the control character it is in DOS terms.
  if ((mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0 && key.keysym.sym == SDLK_y) {
    InputKey(25);
    return;
  }
  if ((mod & (KMOD_CTRL | KMOD_ALT)) != 0) return;   // no other Ctrl or Alt combinations
  if (sc == SDL_SCANCODE_KP_PLUS || sc == SDL_SCANCODE_KP_MINUS) {
    // The keypad's signs step pictures: they must be + and - whatever the layout says.
    InputKey(sc == SDL_SCANCODE_KP_PLUS ? '+' : '-');
    // Its text event follows, with an input method possibly later than the next key.
    ++keypad_texts_due_;
    keypad_text_deadline_ms_ = PreciseMs() + 250.0;
    return;
  }
  const KeyRow* row = KeyRowOf(sc);
  if (row == nullptr || (row->cursorPad && (mod & KMOD_NUM) != 0)) return;
  if (!row->extended) {
    InputKey(row->code);
  } else {
    InputExtendedKey(row->shifted != 0 && (mod & KMOD_SHIFT) != 0 ? row->shifted : row->code);
  }
}

void SdlBackend::HandleText(const char* utf8) {
  std::string_view text(utf8);
  if (keypad_texts_due_ > 0 && PreciseMs() > keypad_text_deadline_ms_) keypad_texts_due_ = 0;
  if (keypad_texts_due_ > 0 && (text == "+" || text == "-")) {
    --keypad_texts_due_;   // already given by the keypad key itself
    return;
  }
  // Alt and Ctrl combinations are not characters (AltGr, reported as right Alt, still is).
  SDL_Keymod mod = SDL_GetModState();
  if ((mod & KMOD_LALT) != 0 || ((mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0)) return;
  for (char32_t c : DecodeUtf8(text)) {
    if (c < 0x20 || c == 0x7F) continue;
    int byte = UnicodeToCp437(c);
    if (byte > 0) InputKey(static_cast<std::uint8_t>(byte));   // not in the code page: dropped
  }
}

void SdlBackend::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      InputQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
          user_sized_ = true;
          force_present_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          force_present_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(ev.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(ev.text.text);
      break;
    case SDL_MOUSEMOTION: {
      double sx = 1.0, sy = 1.0;
      OutputPerWindowPoint(sx, sy);
      PointPx p = WindowToScreen(CurrentPictureRect(), tex_w_, tex_h_,
                                 static_cast<int>(std::floor(ev.motion.x * sx)),
                                 static_cast<int>(std::floor(ev.motion.y * sy)));
      InputPointerMoved(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = -1;
      if (ev.button.button == SDL_BUTTON_LEFT) bit = 0;
      if (ev.button.button == SDL_BUTTON_RIGHT) bit = 1;
      if (ev.button.button == SDL_BUTTON_MIDDLE) bit = 2;
      if (bit >= 0) InputButton(bit, ev.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

void SdlBackend::DrainEvents() {
  // Pumping costs a round of window-system calls; a thousand polls a second need not each
  // pay it, and a few milliseconds of input latency go unnoticed. Events queue up meanwhile.
  double now = PreciseMs();
  if (now >= last_pump_ms_ + PumpGapMs || now < last_pump_ms_) {
    SDL_PumpEvents();
    last_pump_ms_ = now;
  }
  SDL_Event ev;
  while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(ev);
  CheckTerminate();
}

// Sleeps until the deadline, handling whatever arrives meanwhile. Gaps of a few milliseconds
// (the poll spacing) are a plain sleep, the cheapest wait; longer ones wait in the event queue
// so input is taken as it comes.
void SdlBackend::WaitUntil(double deadline_ms) {
  for (;;) {
    CheckTerminate();
    double left = deadline_ms - PreciseMs();
    if (left <= 0.0) return;
    if (left <= PollBatchMs + 1.0) {
      SDL_Delay(static_cast<Uint32>(std::ceil(left)));
      continue;
    }
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(left - 1.0)) != 0) HandleEvent(ev);
  }
}

// Tight polling loops (menus, the caret blink that counts polls) get one poll a millisecond
// on average, so poll-counted times stay right; sleeping only once 4 ms are owed wakes the
// process 250 times a second instead of 1000, which is most of what idling costs.
void SdlBackend::Poll() {
  double now = PreciseMs();
  if (poll_clock_ms_ < now - PollBatchMs) poll_clock_ms_ = now;   // busy program: no debt
  poll_clock_ms_ += PollGapMs;
  if (poll_clock_ms_ - now >= PollBatchMs) WaitUntil(poll_clock_ms_);
  DrainEvents();
  PresentIfDue();
}

void SdlBackend::Delay(int ms) {
  double deadline = PreciseMs() + std::max(ms, 0);
  DrainEvents();
  for (;;) {
    PresentIfDue();
    double now = PreciseMs();
    if (now >= deadline) break;
    WaitUntil(std::min(deadline, now + RefreshMs));
  }
  poll_clock_ms_ = PreciseMs();
}

void SdlBackend::EndOfPicture() {
  DrainEvents();
  double slot = pacer_.PictureSlot(PreciseMs());
  WaitUntil(slot);
  Present(slot);   // the slot, not the clock: waking late must not push the next slot back
  pacer_.PictureShown(slot);
  poll_clock_ms_ = PreciseMs();
}

void SdlBackend::PresentIfDue() {
  if (!pacer_.PresentDue(PreciseMs())) return;
  if (FrameChanged()) Present(PreciseMs());
}

std::uint64_t SdlBackend::NowMs() { return SDL_GetTicks64() - start_ticks_; }

void SdlBackend::Tone(int hz) {
  int clamped = hz <= 0 ? 0 : std::min(hz, audio_rate_ / 2);
  int before = tone_hz_.exchange(clamped);
  if (audio_ != 0 && (before == 0) != (clamped == 0)) SDL_PauseAudioDevice(audio_, clamped == 0 ? 1 : 0);
}

void SdlBackend::AudioCallback(void* self, Uint8* stream, int len) {
  auto* backend = static_cast<SdlBackend*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  int samples = len / static_cast<int>(sizeof(std::int16_t));
  int hz = backend->tone_hz_.load();
  if (hz <= 0) {
    std::fill(out, out + samples, std::int16_t{0});
    return;
  }
  double step = static_cast<double>(hz) / backend->audio_rate_;
  double phase = backend->tone_phase_;
  for (int i = 0; i < samples; ++i) {
    out[i] = phase < 0.5 ? ToneAmplitude : static_cast<std::int16_t>(-ToneAmplitude);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
  backend->tone_phase_ = phase;
}

void SdlBackend::WarpPointer(int x, int y) {
  if (window_ == nullptr) return;
  // Motion still queued from before the move would carry the pointer back: drop it.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  // Only move the desktop's pointer while it is ours; otherwise the next motion brings it in.
  if (SDL_GetMouseFocus() != window_ && SDL_GetKeyboardFocus() != window_) return;
  double sx = 1.0, sy = 1.0;
  OutputPerWindowPoint(sx, sy);
  PointPx p = ScreenToWindow(CurrentPictureRect(), tex_w_, tex_h_, x, y);
  SDL_WarpMouseInWindow(window_, static_cast<int>(p.x / sx), static_cast<int>(p.y / sy));
}

void SdlBackend::Close() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  scaled_ = nullptr;
  scaled_k_ = 0;
  renderer_ = nullptr;
  window_ = nullptr;
  if (term_installed_) sigaction(SIGTERM, &old_term_, nullptr);
  term_installed_ = false;
  SDL_Quit();
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

void PresentNowForBench(Backend* sdl_backend) { static_cast<SdlBackend*>(sdl_backend)->PresentNow(); }
void PresentPictureForBench(Backend* sdl_backend) { static_cast<SdlBackend*>(sdl_backend)->PresentPicture(); }

}  // namespace platform
