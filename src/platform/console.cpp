// The text console on stdout, and a text row written over the graphics screen.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/text.h"

namespace platform {
namespace {

// Cursor control only when a terminal is attached, so logs and test captures stay plain text.
bool IsTerminal() { return isatty(STDOUT_FILENO) == 1; }

struct SavedRow {
  bool active = false;
  int y = 0;
  int x2 = 0;
  std::vector<std::uint8_t> pixels;
};
SavedRow gSavedRow;

void PutBack() {
  if (!gSavedRow.active) return;
  gSavedRow.active = false;
  if (!GraphicsActive()) return;
  ViewPortType vp;
  GetViewSettings(vp);
  int cx = GetX(), cy = GetY();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  PutImage(0, gSavedRow.y, gSavedRow.pixels.data(), CopyPut);
  SetViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
  MoveTo(cx, cy);
}

}  // namespace

void ClrScr() {
  if (IsTerminal()) std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}

void GotoXY(int column, int row) {
  if (IsTerminal() && column >= 1 && row >= 1) std::printf("\x1b[%d;%dH", row, column);
}

void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Text rows count as on a 25-row text screen whose last row is the bottom 8 pixels of the
// graphics screen; rows beyond 25 (43/50-line modes) are that bottom row too.
void ShowTextRow(int row, std::string_view text) {
  if (!GraphicsActive()) {
    WriteLine(text);
    return;
  }
  PutBack();
  int maxX = GetMaxX(), maxY = GetMaxY();
  int y = maxY - 7 - (25 - std::clamp(row, 1, 25)) * 8;
  y = std::max(y, 0);
  int width = std::min(TextLength(text) * 8, maxX + 1);
  if (width <= 0) return;
  int x2 = width - 1;

  ViewPortType vp;
  GetViewSettings(vp);
  int cx = GetX(), cy = GetY();
  int color = GetColor();
  FillSettingsType fill;
  GetFillSettings(fill);
  TextSettingsType ts;
  GetTextSettings(ts);

  SetViewPort(0, 0, maxX, maxY, true);
  gSavedRow.pixels.assign(ImageSize(0, y, x2, y + 7), 0);
  GetImage(0, y, x2, y + 7, gSavedRow.pixels.data());
  gSavedRow.y = y;
  gSavedRow.x2 = x2;
  gSavedRow.active = true;

  SetFillStyle(SolidFill, 0);
  Bar(0, y, x2, y + 7);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetColor(std::min(7, GetMaxColor()));
  OutTextXY(0, y, text);

  SetTextStyle(ts.font, ts.direction, ts.charsize);
  SetTextJustify(ts.horiz, ts.vert);
  SetColor(color);
  SetFillStyle(fill.pattern, fill.color);
  SetViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
  MoveTo(cx, cy);
  PresentIfDue();
}

void RestoreTextRow() {
  PutBack();
  PresentIfDue();
}

}  // namespace platform
