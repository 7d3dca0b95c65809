// Temporary placeholders so that everything links while the rasterizer is written.
#include "platform/graphics.h"

namespace platform {
namespace {
// Answers the graphics interface with constants that describe a 640x480, 16-colour screen. Drawing
// calls and setters discard their arguments, and no function here writes to gFrame or gPal.
// Nothing is remembered between calls, so GetColor gives 15 even after SetColor(3), and GetX stays
// 0 after MoveTo.
std::uint8_t gFrame[640 * 480];
Rgb gPal[16];
}
// The driver and font getters hand out the frame's address merely as a non-null pointer; the
// register functions below ignore what they are given.
const void* EgaVgaDriverImage() { return gFrame; }
const void* HercDriverImage() { return gFrame; }
const void* SansSerifFontImage() { return gFrame; }
const void* SmallFontImage() { return gFrame; }
const void* TriplexFontImage() { return gFrame; }
int RegisterBGIdriver(const void*) { return 0; }
int RegisterBGIfont(const void*) { return 1; }
// Overwrites both arguments whatever the caller asked for, so a caller reading them back finds VGA
// in VGAHi mode.
void InitGraph(int& driver, int& mode, const std::string&) { driver = VGA; mode = VGAHi; }
int GraphResult() { return grOk; }
std::string GraphErrorMsg(int) { return "No error"; }
void SetGraphMode(int) {}
void RestoreCrtMode() {}
void CloseGraph() {}
bool GraphicsActive() { return true; }
int GetMaxX() { return 639; }
int GetMaxY() { return 479; }
int GetMaxColor() { return 15; }
int GetPixel(int, int) { return 0; }
void PutPixel(int, int, int) {}
void SetViewPort(int, int, int, int, bool) {}
// Corners are inclusive, hence 639 and 479 for 640 by 480 pixels, matching GetMaxX and GetMaxY.
void GetViewSettings(ViewPortType& vp) { vp = {0, 0, 639, 479, true}; }
void ClearViewPort() {}
void ClearDevice() {}
void SetColor(int) {}
int GetColor() { return 15; }
void SetFillStyle(int, int) {}
void GetFillSettings(FillSettingsType& fs) { fs = {SolidFill, 15}; }
void SetLineStyle(int, unsigned, int) {}
void GetLineSettings(LineSettingsType& ls) { ls = {SolidLn, 0xFFFF, NormWidth}; }
void SetWriteMode(int) {}
void SetTextStyle(int, int, int) {}
void SetTextJustify(int, int) {}
void GetTextSettings(TextSettingsType& ts) { ts = {DefaultFont, HorizDir, 1, LeftText, TopText}; }
void MoveTo(int, int) {}
void MoveRel(int, int) {}
int GetX() { return 0; }
int GetY() { return 0; }
void LineTo(int, int) {}
void LineRel(int, int) {}
void Line(int, int, int, int) {}
void Rectangle(int, int, int, int) {}
void Circle(int, int, int) {}
void DrawPoly(int, const PointType*) {}
void Bar(int, int, int, int) {}
void Bar3D(int, int, int, int, int, bool) {}
void FloodFill(int, int, int) {}
void OutTextXY(int, int, std::string_view) {}
void OutText(std::string_view) {}
int TextWidth(std::string_view) { return 0; }
int TextHeight(std::string_view) { return 8; }
// The same 4 bytes for any rectangle; GetImage leaves the caller's buffer untouched.
unsigned ImageSize(int, int, int, int) { return 4; }
void GetImage(int, int, int, int, void*) {}
void PutImage(int, int, const void*, int) {}
const std::uint8_t* FrameBuffer() { return gFrame; }
int FrameWidth() { return 640; }
int FrameHeight() { return 480; }
const Rgb* Palette() { return gPal; }
// Constant, so a caller comparing versions sees no change.
std::uint64_t FrameVersion() { return 0; }
double PixelAspect() { return 1.0; }
void ResetGraphicsForTests() {}
}  // namespace platform
