// The lesson tools' shared state, their hooks into the pictures, the status notices, the
// overlay painter and the small key handlers (info strip, reference line, damping, hard copy).
#include "app/lesson_tools.h"

#include <algorithm>
#include <limits>

#include "app/lesson_texts.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/zoom.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace app {

bool InfoStripOn = false;
bool ReferenceLineOn = false;
int ReferenceRow = 0;
int DampingLevel = 0;
std::int64_t StepsSinceReset = 0;

namespace {

std::uint64_t gSerial = 0;
std::string gNotice;
bool gNoticeShown = false;
std::uint64_t gNoticeUntil = 0;   // 0: until replaced

bool NoticeLive() {
  return gNoticeShown && (gNoticeUntil == 0 || platform::Milliseconds() < gNoticeUntil);
}

// The simulation area's rows (region 1 of the screen layout).
int SimTop() { return display::ScreenRegions[1].Y1; }
int SimBottom() { return display::ScreenRegions[1].Y2; }

}  // namespace

void Touched() { ++gSerial; }

void SetDampingLevel(int level) {
  if (level < 0 || level >= static_cast<int>(DampingFactors.size())) return;
  DampingLevel = level;
  sim::SetFriction(DampingFactors[static_cast<std::size_t>(level)]);
  Touched();
}

void LessonToolsChainReset() {
  StepsSinceReset = 0;
  if (RecorderOn) RecordLink(RecorderLink);
  Touched();
}

void ToolsAfterStep() {
  // A reversed wave picture runs time backwards; the other modes step forwards even under "-".
  if (sim::CalcMode == sim::calc::WavesBack) {
    --StepsSinceReset;
  } else {
    ++StepsSinceReset;
  }
  if (RecorderOn) RecorderStep();
}

void ToolsAfterPicture() {
  if (RecorderOn) RecorderPictureEnd();
  if (InfoStripOn || RecorderOn) Touched();
}

void ShowToolNotice(const std::string& text, int ms) {
  gNotice = text;
  gNoticeShown = true;
  gNoticeUntil = ms > 0 ? platform::Milliseconds() + static_cast<std::uint64_t>(ms) : 0;
  Touched();
}

void ClearToolNotice() {
  if (gNoticeShown) Touched();
  gNoticeShown = false;
}

bool LessonToolsActive() { return InfoStripOn || ReferenceLineOn || RecorderOn || NoticeLive(); }

std::uint64_t LessonToolsSerial() {
  if (gNoticeShown && !NoticeLive()) {
    gNoticeShown = false;   // its time is up: the status line underneath shows again
    Touched();
  }
  return gSerial;
}

void PaintLessonTools() {
  if (ReferenceLineOn) PaintReferenceLine();
  if (InfoStripOn) PaintInfoStrip();
  if (RecorderOn) PaintRecorder();
  if (NoticeLive()) display::ShowStatus(gNotice);
}

int LessonToolsBands(int (*out)[2], int max) {
  int n = 0;
  auto add = [&](int y1, int y2) {
    if (n < max) {
      out[n][0] = y1;
      out[n][1] = y2;
      ++n;
    }
  };
  if (ReferenceLineOn) add(ReferenceRow, ReferenceRow);
  if (InfoStripOn) add(InfoStripTop(), SimBottom());
  if (RecorderOn) add(RecorderY, RecorderY + RecorderHeight - 1);
  if (NoticeLive()) add(display::ScreenRegions[4].Y1, display::ScreenRegions[4].Y2);
  return n;
}

void PaintReferenceLine() {
  const display::TColorScheme& s = display::ColorScheme;
  const int y = ReferenceRow;
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  const bool titleShown = display::Zoomed == 0;
  const int colour = s.ColorMap[4];
  for (int x = 0; x <= display::MaxX; ++x) {
    if ((x & 3) >= 2) continue;   // the dotted pattern: two on, two off
    // Under everything: only where the chain's background shows (the mode title's box, whose
    // inside is background too, stays clear).
    if (titleShown && x >= 200 && x <= 410 && y >= 20 && y <= 39) continue;
    if (platform::GetPixel(x, y) == s.BackgroundColor) platform::PutPixel(x, y, colour);
  }
}

// ---- key handlers

bool InfoStripKey(KeyPlace) {
  InfoStripOn = !InfoStripOn;
  Touched();
  return true;
}

bool ReferenceLineKey(KeyPlace) {
  int x = 0;
  int y = 0;
  ui::GetMousePos(x, y);
  ReferenceRow = std::clamp(y, SimTop(), SimBottom());
  ReferenceLineOn = true;
  Touched();
  return true;
}

bool RemoveReferenceLineKey(KeyPlace) {
  ReferenceLineOn = false;
  Touched();
  return true;
}

bool DampingKey(KeyPlace) {
  SetDampingLevel((DampingLevel + 1) % static_cast<int>(DampingFactors.size()));
  const TLessonTexts& t = LessonTexts();
  ShowToolNotice(std::string(t.DampingNow) + std::string(t.DampingNames[static_cast<std::size_t>(DampingLevel)]),
                 2000);
  return true;
}

bool HardCopyKey(KeyPlace) {
  std::string name;
  std::string error;
  const TLessonTexts& t = LessonTexts();
  // The confirmation of an earlier copy is not part of the next one.
  ClearToolNotice();
  if (MakeHardCopy(name, error)) {
    ShowToolNotice(std::string(t.HardCopySaved) + name, 2000);
  } else {
    ShowToolNotice(std::string(t.HardCopyFailed) + error, 3000);
  }
  return true;
}

void InitLessonTools() {
  InfoStripOn = false;
  ReferenceLineOn = false;
  ReferenceRow = 0;
  DampingLevel = 0;
  sim::SetFriction(1.0);
  StepsSinceReset = 0;
  gNoticeShown = false;
  gNotice.clear();
  ++gSerial;
  ResetRecorder();
  display::AfterStepHook = ToolsAfterStep;
  display::AfterPictureHook = ToolsAfterPicture;
  platform::SetOverlayPainter({LessonToolsActive, PaintLessonTools, LessonToolsSerial, LessonToolsBands});
}

}  // namespace app
