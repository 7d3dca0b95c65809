// Graphics start-up, registration, result codes, adapter geometry and the drawing settings.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"

namespace platform {
namespace gfx {

namespace {

// Indexed by the pixel value in the frame, 0 to 15. Entry n + 8 is entry n with 85 added to each
// channel, except that 6 has its green at 85 (brown) while 14 has full yellow.
const Rgb EgaPalette[16] = {
    {0, 0, 0},      {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},  {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};
// Monochrome: 0 black, anything else white (only 0 and 1 ever stand in the frame).
const Rgb MonoPalette[16] = {
    {0, 0, 0},       {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
};

// The driver images carry only the magic and a name, which is all RegisterBGIdriver looks at.
// Their null data makes RegisterBGIfont turn them down.
const ResourceImage EgaVgaImage{ResourceMagic, "EGAVGA", nullptr, 0};
const ResourceImage HercImage{ResourceMagic, "HERC", nullptr, 0};
const ResourceImage SansImage{ResourceMagic, "SANS", embedded::FontSansSerif, embedded::FontSansSerif_size};
const ResourceImage SmallImage{ResourceMagic, "LITT", embedded::FontSmall, embedded::FontSmall_size};
const ResourceImage TriplexImage{ResourceMagic, "TRIP", embedded::FontTriplex, embedded::FontTriplex_size};

bool NameIs(const ResourceImage& image, const char* name) {
  return std::strncmp(image.name, name, sizeof image.name) == 0;
}

// Leaves the drawing settings alone, so ApplyDefaults must follow: the old viewport and colours
// may not fit the new size and maxColor. Frame and stamps get one element a pixel, for Herc 720 *
// 348 = 250560, and must stay equal in size because both are indexed alike.
void SetGeometry(Adapter adapter) {
  State& s = S();
  s.adapter = adapter;
  switch (adapter) {
    case Adapter::Vga: s.width = 640, s.height = 480, s.maxColor = 15, s.driver = VGA, s.mode = VGAHi; break;
    case Adapter::Ega: s.width = 640, s.height = 350, s.maxColor = 15, s.driver = EGA, s.mode = EGAHi; break;
    case Adapter::Herc: s.width = 720, s.height = 348, s.maxColor = 1, s.driver = HercMono, s.mode = HercMonoHi; break;
  }
  const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
  s.frame.assign(n, 0);
  s.stamps.assign(n, 0);
  // Stamp 0 now matches every cleared stamp, so an XOR Plot would skip all pixels until
  // BeginPrimitive moves on to stamp 1.
  s.stamp = 0;
}

// The adapter a setting names; false for a name we have no adapter for.
bool AdapterNamed(const char* env, Adapter& adapter) {
  // A null pointer, as getenv gives for an unset variable, is treated like an empty name and
  // selects VGA. The match ignores case, and an unknown name leaves adapter untouched.
  std::string name = env ? env : "";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.empty() || name == "vga") adapter = Adapter::Vga;
  else if (name == "ega") adapter = Adapter::Ega;
  else if (name == "herc") adapter = Adapter::Herc;
  else return false;
  return true;
}

bool DetectAdapter(Adapter& adapter) { return AdapterNamed(std::getenv("ORVANTE_ADAPTER"), adapter); }

}  // namespace

// Reads width, height and maxColor, so the geometry has to be set first. Registrations, the result
// code and the active flag are not reset here.
void ApplyDefaults() {
  State& s = S();
  s.view = ViewPortType{0, 0, s.width - 1, s.height - 1, true};
  s.color = s.maxColor;
  s.fillPattern = SolidFill;
  s.fillColor = s.maxColor;
  s.lineStyle = SolidLn;
  s.userPattern = 0xFFFF;
  s.thickness = NormWidth;
  s.writeMode = CopyPut;
  s.font = DefaultFont;
  s.direction = HorizDir;
  s.charSize = 1;
  s.horiz = LeftText;
  s.vert = TopText;
  s.cpX = 0;
  s.cpY = 0;
  // ClearFrame does not count as a change by itself; the Touch after it tells readers of the
  // version that the picture is new.
  ClearFrame();
  Touch();
}

// The screen bounds are applied even to a clipping viewport, since SetGraphicsSettings stores a
// view unchecked. With clipping off the viewport still moves the origin but no longer limits
// drawing. The result can be empty, which callers test for.
Rect ClipRect() {
  const State& s = S();
  Rect r{0, 0, s.width - 1, s.height - 1};
  if (s.view.clip) {
    r.x1 = std::max<std::int64_t>(r.x1, s.view.x1);
    r.y1 = std::max<std::int64_t>(r.y1, s.view.y1);
    r.x2 = std::min<std::int64_t>(r.x2, s.view.x2);
    r.y2 = std::min<std::int64_t>(r.y2, s.view.y2);
  }
  return r;
}

// Raising the stamp makes every pixel unvisited at once, without clearing the array for each
// primitive. FloodFill relies on the same stamps to mark where it has been.
void BeginPrimitive() {
  State& s = S();
  if (s.stamps.size() != s.frame.size()) s.stamps.assign(s.frame.size(), 0);
  if (++s.stamp == 0) {   // wrapped: old stamps could match again
    std::fill(s.stamps.begin(), s.stamps.end(), 0u);
    // Not 0, because that is the value of a cleared stamp and would make every pixel look already
    // visited.
    s.stamp = 1;
  }
}

// Summed in long long, as int overflow is undefined: INT_MAX + 1 gives INT_MAX, and INT_MIN - 1
// gives INT_MIN.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace gfx

// Null and the empty string count as known, because they select VGA.
bool AdapterSettingKnown(const char* value) {
  gfx::Adapter adapter;
  return gfx::AdapterNamed(value, adapter);
}

using gfx::S;

// ---- registration and start-up

const void* EgaVgaDriverImage() { return &gfx::EgaVgaImage; }
const void* HercDriverImage() { return &gfx::HercImage; }
const void* SansSerifFontImage() { return &gfx::SansImage; }
const void* SmallFontImage() { return &gfx::SmallImage; }
const void* TriplexFontImage() { return &gfx::TriplexImage; }

// Sets the flag that InitGraph demands before it starts an adapter. EGAVGA serves both VGA and
// EGA, though the number returned is VGA. A bad image returns the negative code, which is also
// left for GraphResult.
int RegisterBGIdriver(const void* image) {
  const auto* img = static_cast<const ResourceImage*>(image);
  int number = grInvalidDriver;
  if (img != nullptr && img->magic == ResourceMagic) {
    if (gfx::NameIs(*img, "EGAVGA")) {
      S().egaVgaDriver = true;
      number = VGA;
    } else if (gfx::NameIs(*img, "HERC")) {
      S().hercDriver = true;
      number = HercMono;
    }
  }
  S().result = number < 0 ? number : grOk;
  return number;
}

int RegisterBGIfont(const void* image) {
  const auto* img = static_cast<const ResourceImage*>(image);
  int number = grInvalidFont;
  if (img != nullptr && img->magic == ResourceMagic && img->data != nullptr) {
    int slot = -1;
    if (gfx::NameIs(*img, "TRIP")) slot = TriplexFont;
    else if (gfx::NameIs(*img, "LITT")) slot = SmallFont;
    else if (gfx::NameIs(*img, "SANS")) slot = SansSerifFont;
    // Parsed into a local first, so an image that fails to parse leaves a font registered earlier
    // in that slot intact.
    StrokeFont parsed;
    if (slot > 0 &&
        ParseHershey(std::string_view(reinterpret_cast<const char*>(img->data), img->size), parsed)) {
      S().strokeFonts[slot] = std::move(parsed);
      S().fontRegistered[slot] = true;
      number = slot;
    }
  }
  S().result = number < 0 ? number : grOk;
  return number;
}

// On failure only the result code changes: driver, mode, the frame and any running session stay as
// they were. On success driver and mode receive the values in use, so a caller that passed Detect
// learns what was picked.
void InitGraph(int& driver, int& mode, const std::string& path) {
  gfx::State& s = S();
  gfx::Adapter adapter = gfx::Adapter::Vga;
  bool known = true;
  switch (driver) {
    case Detect: known = gfx::DetectAdapter(adapter); break;
    case VGA: adapter = gfx::Adapter::Vga; break;
    case EGA: adapter = gfx::Adapter::Ega; break;
    case HercMono: adapter = gfx::Adapter::Herc; break;
    default:
      s.result = grNotDetected;
      return;
  }
  // An adapter we have no driver for, or whose driver was not registered: the driver "file"
  // would have to come from disk, and there is none.
  const bool registered = adapter == gfx::Adapter::Herc ? s.hercDriver : s.egaVgaDriver;
  // The known test is needed on its own: after an unrecognised setting adapter is still Vga, and a
  // registered EGAVGA driver would let it through.
  if (!known || !registered) {
    s.result = grFileNotFound;
    return;
  }
  gfx::SetGeometry(adapter);
  gfx::ApplyDefaults();
  s.active = true;
  s.initialised = true;
  s.result = grOk;
  driver = s.driver;
  mode = s.mode;
}

// Reading clears the code, so a second call returns grOk; a caller that needs the value twice must
// keep it.
int GraphResult() {
  const int r = S().result;
  S().result = grOk;
  return r;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not started";
    case grNotDetected: return "No graphics adapter detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver";
    case grNoLoadMem: return "Not enough memory for the driver";
    case grFontNotFound: return "Font file not found";
    case grInvalidMode: return "Invalid graphics mode";
    case grError: return "Graphics error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    default: return "Graphics error " + std::to_string(code);
  }
}

// Re-enters graphics after RestoreCrtMode, which leaves initialised set; after CloseGraph it fails
// until InitGraph runs again. Only the current mode is accepted, so the frame keeps its size, but
// settings and picture are reset.
void SetGraphMode(int mode) {
  gfx::State& s = S();
  if (!s.initialised) {
    s.result = grNoInitGraph;
    return;
  }
  if (mode != s.mode) {
    s.result = grInvalidMode;
    return;
  }
  gfx::ApplyDefaults();
  s.active = true;
  s.result = grOk;
}

void RestoreCrtMode() { S().active = false; }

void CloseGraph() {
  S().active = false;
  S().initialised = false;
}

bool GraphicsActive() { return S().active; }

int GetMaxX() { return S().width - 1; }
int GetMaxY() { return S().height - 1; }
int GetMaxColor() { return S().maxColor; }

// Bounded by the screen and not by the viewport, so pixels outside a clipping viewport can still
// be read. Off the screen the answer is 0. The 64-bit sums keep extreme coordinates from
// overflowing.
int GetPixel(int x, int y) {
  const gfx::State& s = S();
  const std::int64_t ax = gfx::OriginX() + x, ay = gfx::OriginY() + y;
  if (ax < 0 || ay < 0 || ax >= s.width || ay >= s.height) return 0;
  return gfx::PixelAt(ax, ay);
}

// Ignores the write mode: the pixel is copied even under XORPut. The version rises even when the
// point is clipped away.
void PutPixel(int x, int y, int color) {
  const gfx::Rect clip = gfx::ClipRect();
  const std::int64_t ax = gfx::OriginX() + x, ay = gfx::OriginY() + y;
  gfx::Touch();
  if (ax < clip.x1 || ax > clip.x2 || ay < clip.y1 || ay > clip.y2) return;
  gfx::SetPixel(ax, ay, gfx::MaskColor(color));
}

// ---- state

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  gfx::State& s = S();
  // Corners are absolute and inclusive, so on a 640-wide screen x2 = 639 passes and 640 fails. A
  // rejected call keeps the old viewport and current position.
  if (x1 < 0 || y1 < 0 || x2 >= s.width || y2 >= s.height || x1 > x2 || y1 > y2) {
    s.result = grError;
    return;
  }
  s.view = ViewPortType{x1, y1, x2, y2, clip};
  s.cpX = 0;
  s.cpY = 0;
}

void GetViewSettings(ViewPortType& vp) { vp = S().view; }

void ClearViewPort() {
  const gfx::State& s = S();
  // Solid colour 0 whatever the fill style; FillRectAbs also does the Touch.
  gfx::FillRectAbs(gfx::Rect{s.view.x1, s.view.y1, s.view.x2, s.view.y2}, 0);
  S().cpX = 0;
  S().cpY = 0;
}

// Clears the whole screen regardless of the viewport, which stays in force.
void ClearDevice() {
  gfx::State& s = S();
  gfx::ClearFrame();
  s.cpX = 0;
  s.cpY = 0;
  gfx::Touch();
}

// Masked, not range-checked: with maxColor 15, colour 17 becomes 1; with maxColor 1, every even
// colour becomes 0, black.
void SetColor(int color) { S().color = gfx::MaskColor(color); }
int GetColor() { return S().color; }

void SetFillStyle(int pattern, int color) {
  if (pattern < EmptyFill || pattern >= UserFill) {   // no user pattern can be set
    S().result = grError;
    return;
  }
  S().fillPattern = pattern;
  S().fillColor = gfx::MaskColor(color);
}

void GetFillSettings(FillSettingsType& fs) { fs = FillSettingsType{S().fillPattern, S().fillColor}; }

void SetLineStyle(int style, unsigned pattern, int thickness) {
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    S().result = grError;
    return;
  }
  S().lineStyle = style;
  // For the other styles the pattern argument is ignored and the stored one kept.
  if (style == UserBitLn) S().userPattern = pattern & 0xFFFFu;
  S().thickness = thickness;
}

void GetLineSettings(LineSettingsType& ls) {
  // Reports the pattern in effect, not the stored user pattern: DottedLn gives 0xCCCC.
  ls = LineSettingsType{S().lineStyle, gfx::CurrentLinePattern(), S().thickness};
}

void SetWriteMode(int mode) {
  if (mode == CopyPut || mode == XORPut) S().writeMode = mode;
  else S().result = grError;
}

// A bad or unregistered font records an error but is not a rejection: the default font is set and
// direction and size still apply. The range test must come first, as font then indexes
// fontRegistered. Size 0 becomes 1 and 25 becomes 10.
void SetTextStyle(int font, int direction, int size) {
  gfx::State& s = S();
  if (font < DefaultFont || font > GothicFont) {
    s.result = grInvalidFontNum;
    font = DefaultFont;
  } else if (font != DefaultFont && !s.fontRegistered[font]) {
    s.result = grFontNotFound;
    font = DefaultFont;
  }
  s.font = font;
  s.direction = direction == VertDir ? VertDir : HorizDir;
  s.charSize = std::clamp(size, 1, 10);
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    S().result = grError;
    return;
  }
  S().horiz = horiz;
  S().vert = vert;
}

void GetTextSettings(TextSettingsType& ts) {
  const gfx::State& s = S();
  ts = TextSettingsType{s.font, s.direction, s.charSize, s.horiz, s.vert};
}

// The initialiser is positional, so its order must follow the fields of GraphicsSettings. Result
// code and version are not included; the overlay code saves those separately.
GraphicsSettings GetGraphicsSettings() {
  const gfx::State& s = S();
  return {s.view,   s.color,     s.fillPattern, s.fillColor, s.lineStyle, s.userPattern, s.thickness,
          s.writeMode, s.font,   s.direction,   s.charSize,  s.horiz,     s.vert,        s.cpX,
          s.cpY};
}

// Assigns directly instead of using the setters: SetViewPort would zero the current position, and
// a setter that refuses a value would change the result code. Nothing is validated here.
void SetGraphicsSettings(const GraphicsSettings& k) {
  gfx::State& s = S();
  s.view = k.view;
  s.color = k.color;
  s.fillPattern = k.fillPattern;
  s.fillColor = k.fillColor;
  s.lineStyle = k.lineStyle;
  s.userPattern = k.userPattern;
  s.thickness = k.thickness;
  s.writeMode = k.writeMode;
  s.font = k.font;
  s.direction = k.direction;
  s.charSize = k.charSize;
  s.horiz = k.horiz;
  s.vert = k.vert;
  s.cpX = k.cpX;
  s.cpY = k.cpY;
}

// ---- current position

void MoveTo(int x, int y) {
  S().cpX = x;
  S().cpY = y;
}
void MoveRel(int dx, int dy) {
  // Saturates as LineRel does, so repeated moves stop at the int limits instead of wrapping.
  S().cpX = gfx::SaturatingAdd(S().cpX, dx);
  S().cpY = gfx::SaturatingAdd(S().cpY, dy);
}
int GetX() { return S().cpX; }
int GetY() { return S().cpY; }

// ---- for the backends and tests

const std::uint8_t* FrameBuffer() { return S().frame.data(); }
int FrameWidth() { return S().width; }
int FrameHeight() { return S().height; }
const Rgb* Palette() { return S().maxColor == 1 ? gfx::MonoPalette : gfx::EgaPalette; }
// A change means the picture may differ, not that it must: a clipped PutPixel raises it too.
std::uint64_t FrameVersion() { return S().version; }

// Pixel height over width on a 4:3 screen: 1.0 for 640x480, about 1.37 for 640x350. Circle applies
// the inverse in integers, so radius 100 at 640x350 is 73 rows high.
double PixelAspect() {
  const gfx::State& s = S();
  return (static_cast<double>(s.width) * 3.0) / (static_cast<double>(s.height) * 4.0);
}

void ResetGraphicsForTests() {
  const std::uint64_t version = S().version;
  // Drops driver and font registrations too, so they must be repeated before the next InitGraph.
  S() = gfx::State{};
  S().version = version + 1;   // the backends must not mistake the new frame for the old one
}

}  // namespace platform
