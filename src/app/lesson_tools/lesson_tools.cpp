// The lesson tools' shared state, their hooks into the pictures, the status notices and the
// overlay painter.
#include "app/lesson_tools/lesson_tools.h"

#include "app/lesson_tools/comparison_picture.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/film_recording.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/modes_panel.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/lesson_tools/reference_line.h"
#include "display/layout.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/steps.h"

namespace app {

// Signed, because reversed wave pictures count down: three backward steps right after a reset give
// -3.
std::int64_t StepsSinceReset = 0;

namespace {

// Only ever raised, even by InitLessonTools, so a serial already handed out does not come back for
// a different overlay.
std::uint64_t gSerial = 0;
std::string gNotice;
bool gNoticeShown = false;
std::uint64_t gNoticeUntil = 0;   // 0: until replaced

// The end time is exclusive: a notice set at 5000 ms for 2000 ms is live up to 6999. While a film
// takes its frame this is false, which keeps the notice out of both the painting and the bands.
bool NoticeLive() {
  return gNoticeShown && !FilmCapturing() && (gNoticeUntil == 0 || platform::Milliseconds() < gNoticeUntil);
}

}  // namespace

void Touched() { ++gSerial; }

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
  // With only the reference line or a notice up, a new picture leaves the serial as it is.
  if (InfoStripOn || RecorderOn || ModesOn || ComparisonOn) Touched();
}

void ShowToolNotice(const std::string& text, int ms) {
  gNotice = text;
  gNoticeShown = true;
  // Zero or a negative ms stores 0, which NoticeLive takes as no end.
  gNoticeUntil = ms > 0 ? platform::Milliseconds() + static_cast<std::uint64_t>(ms) : 0;
  Touched();
}

void ClearToolNotice() {
  if (gNoticeShown) Touched();
  gNoticeShown = false;
}

bool LessonToolsActive() {
  return InfoStripOn || ReferenceLineOn || RecorderOn || ModesOn || ComparisonOn || NoticeLive();
}

std::uint64_t LessonToolsSerial() {
  // No timer ends a notice; its expiry is noticed when the serial is asked for. Clearing the flag
  // first means one expiry raises the serial once.
  if (gNoticeShown && !NoticeLive()) {
    gNoticeShown = false;   // its time is up: the status line underneath shows again
    Touched();
  }
  return gSerial;
}

void PaintLessonTools() {
  if (ComparisonOn) PaintComparison();   // under everything, like the reference line
  if (ReferenceLineOn) PaintReferenceLine();
  if (InfoStripOn) PaintInfoStrip();
  if (RecorderOn) PaintRecorder();
  if (ModesOn) PaintModesPanel();
  if (NoticeLive()) display::ShowStatus(gNotice);
}

// Writes at most max pairs, drops the rest silently and returns the number written. Both rows of a
// pair are inclusive, hence the - 1 below: top 20 with height 104 gives 20..123.
int LessonToolsBands(int (*out)[2], int max) {
  int n = 0;
  auto add = [&](int y1, int y2) {
    if (n < max) {
      out[n][0] = y1;
      out[n][1] = y2;
      ++n;
    }
  };
  if (int y1 = 0, y2 = 0; ComparisonOn && ComparisonRows(y1, y2)) add(y1, y2);
  if (ReferenceLineOn) add(ReferenceRow, ReferenceRow);
  if (InfoStripOn) add(InfoStripTop(), InfoStripBottom());
  if (RecorderOn) add(RecorderY, RecorderY + RecorderHeight - 1);
  if (ModesOn) add(ModesY, ModesY + ModesHeight - 1);
  if (NoticeLive()) add(display::ScreenRegions[4].Y1, display::ScreenRegions[4].Y2);
  return n;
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
  ResetModesPanel();
  ResetComparison();
  // A film still running is abandoned here, not finished.
  ResetFilm();
  platform::SetFrameShownHook(FilmFrameShown);
  platform::SetOverlayPainter({LessonToolsActive, PaintLessonTools, LessonToolsSerial, LessonToolsBands});
}

}  // namespace app
