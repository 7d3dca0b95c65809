// The graphics library as the program sees it: an indexed framebuffer with viewports, colours,
// line and fill styles, copy/XOR write modes, primitives, bitmap and stroked text, image save.
//
// Conventions that hold for every operation:
// - Any int is a safe argument: coordinates far off the screen, negative radii or depths
//   (nothing drawn), sizes out of range (clamped to 1..10). Nothing is written outside the frame.
// - Colours are masked to 0..GetMaxColor() (on the monochrome adapter 14 becomes 0, 15 becomes 1).
// - Clipping: to the viewport (both corners inclusive) when its clip flag is on, always to the
//   screen. Drawing before InitGraph goes to a blank 640x480 frame and does no harm.
// - Write mode XOR applies to Line, LineTo, LineRel, Rectangle and DrawPoly; each pixel of one
//   such call toggles once, even where segments or thick lines overlap, so drawing the same
//   thing twice restores the screen exactly. Circle, Bar, Bar3D, text and FloodFill always copy.
// - Line styles are 16-bit patterns running along each line from its first point: DottedLn
//   0xCCCC (2 on, 2 off), CenterLn 0xFF18, DashedLn 0xF8F8, UserBitLn the given pattern.
//   ThickWidth draws three parallel lines, side by side across the line's main direction.
// - Fill patterns are 8x8, aligned to screen pixels; a clear pattern bit paints colour 0.
// - Circle's vertical radius is round(r * 4 * height / (3 * width)), at least 1 for r >= 1.
// - Bar3D: front face filled and outlined (copy mode, current colour and line style); the depth
//   goes right by depth and up by depth * 3 / 4: lines from (x2, y1) and (x2, y2), the back
//   edge at x2 + depth, and with top the line from (x1, y1) and the back top edge.
// - Text: (x, y) is the top-left corner of the text's box under LeftText/TopText; the other
//   justifications move the box. VertDir turns the text a quarter counter-clockwise: it reads
//   from bottom to top, and its box is TextHeight wide and TextWidth high, hanging down from
//   (x, y). OutText advances the current position only for horizontal left-justified text.
//   The stroked fonts are ASCII: accents are dropped (ä -> a, ß -> ss), other characters
//   draw as '?'. Stroked size 4 is about 12 pixels a character (SansSerif, mixed case); sizes
//   1..10 scale that by 0.5, 0.667, 0.833, 1, 1.333, 1.667, 2, 2.5, 3, 4. TextHeight of a
//   stroked font is its capital height. Selecting a stroked font that was not registered gives
//   grFontNotFound (a number outside 0..4 grInvalidFontNum) and selects DefaultFont.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// ---- result codes (the classic numbering; only grFileNotFound is acted on by the program)
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;   // the detected adapter needs a driver that was not registered
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grFontNotFound = -8;   // a stroked font that was not registered
constexpr int grInvalidMode = -10;
constexpr int grError = -11;        // invalid argument (viewport, style, justification); ignored
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;

// ---- drivers and modes
constexpr int Detect = 0;
constexpr int EGA = 3;
constexpr int HercMono = 7;
constexpr int VGA = 9;
constexpr int EGAHi = 1;   // 640x350x16
constexpr int VGAHi = 2;   // 640x480x16
constexpr int HercMonoHi = 0;   // 720x348x2

// ---- line styles, widths, write modes, fill patterns, fonts, directions, justification
constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
constexpr int NormWidth = 1, ThickWidth = 3;
constexpr int CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;
constexpr int EmptyFill = 0, SolidFill = 1, LineFill = 2, LtSlashFill = 3, SlashFill = 4,
              BkSlashFill = 5, LtBkSlashFill = 6, HatchFill = 7, XHatchFill = 8,
              InterleaveFill = 9, WideDotFill = 10, CloseDotFill = 11, UserFill = 12;
constexpr int DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3, GothicFont = 4;
constexpr int HorizDir = 0, VertDir = 1;
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;

struct ViewPortType { int x1, y1, x2, y2; bool clip; };
struct LineSettingsType { int linestyle; unsigned upattern; int thickness; };
struct FillSettingsType { int pattern; int color; };
struct TextSettingsType { int font, direction, charsize, horiz, vert; };
struct PointType { int x, y; };
struct Rgb { std::uint8_t r, g, b; };

// ---- registration and start-up
// The embedded driver and font images; each registers with the functions below.
const void* EgaVgaDriverImage();
const void* HercDriverImage();
const void* SansSerifFontImage();
const void* SmallFontImage();
const void* TriplexFontImage();
int RegisterBGIdriver(const void* image);   // >= 0 on success, < 0 on failure
int RegisterBGIfont(const void* image);     // font number on success, < 0 on failure
// Detects the adapter from ORVANTE_ADAPTER (vga default, ega, herc; anything else: grFileNotFound).
// True for a value that names an adapter (vga, ega, herc in any case; empty is the default).
bool AdapterSettingKnown(const char* value);
void InitGraph(int& driver, int& mode, const std::string& path);
int GraphResult();                 // result of the last operation, then reset to grOk
std::string GraphErrorMsg(int code);
void SetGraphMode(int mode);
void RestoreCrtMode();
void CloseGraph();
bool GraphicsActive();

int GetMaxX();
int GetMaxY();
int GetMaxColor();
int GetPixel(int x, int y);   // viewport-relative, like every coordinate here
void PutPixel(int x, int y, int color);

// ---- state
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& vp);
void ClearViewPort();   // fills the viewport with palette entry 0, current position to (0,0)
void ClearDevice();
void SetColor(int color);
int GetColor();
void SetFillStyle(int pattern, int color);
void GetFillSettings(FillSettingsType& fs);
void SetLineStyle(int style, unsigned pattern, int thickness);
void GetLineSettings(LineSettingsType& ls);
void SetWriteMode(int mode);   // CopyPut or XORPut; applies to lines, rectangles, polylines
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& ts);
// Every setting the drawing operations read, in one record: what a piece of code that changes
// them for a while keeps and puts back as a whole (the frame itself is not among them).
struct GraphicsSettings {
  ViewPortType view;
  int color, fillPattern, fillColor, lineStyle;
  unsigned userPattern;
  int thickness, writeMode, font, direction, charSize, horiz, vert, cpX, cpY;
};
GraphicsSettings GetGraphicsSettings();
void SetGraphicsSettings(const GraphicsSettings& settings);

// ---- primitives (viewport-relative coordinates)
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);   // vertical radius follows the adapter's aspect ratio
void DrawPoly(int numPoints, const PointType* points);
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void FloodFill(int x, int y, int border);

// ---- text: strings are UTF-8; lengths and widths count code points
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// ---- images: a saved rectangle is ImageSize bytes: width - 1 and height - 1 as little-endian
// 16-bit numbers, then one byte a pixel, row by row. Corners may come in any order; pixels off
// the screen read as 0. ImageSize is 0 (and GetImage writes nothing) for a rectangle wider or
// higher than 65536 pixels. PutImage ops: CopyPut, XORPut, OrPut, AndPut, NotPut.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

// ---- for the backends and tests
const std::uint8_t* FrameBuffer();   // (GetMaxX()+1) x (GetMaxY()+1) palette indices, row-major
int FrameWidth();
int FrameHeight();
const Rgb* Palette();                // 16 entries; on the monochrome adapter 0 black, 1 white
std::uint64_t FrameVersion();        // changes whenever a pixel may have changed
double PixelAspect();                // height of a pixel over its width when shown at 4:3
// Resets the library to its state before InitGraph (for tests).
void ResetGraphicsForTests();

}  // namespace platform
