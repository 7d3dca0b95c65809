// The run's speed levels and the pacing of the stepped pictures in real (or virtual) time.
#include "app/run_speed.h"

#include <cstdint>
#include <string>

#include "app/lesson_texts.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/run_control.h"
#include "platform/services.h"

namespace app {

int SpeedLevel = 0;

namespace {

// Time of the next stepped picture, in milliseconds times SpeedLevels[level] (whole numbers
// for every level); none before the first picture of a run.
bool gPaced = false;
std::uint64_t gNextTimesRate = 0;

}  // namespace

int PicturesPerSecond() { return SpeedLevels[static_cast<std::size_t>(SpeedLevel)]; }

void BeginPacedRun() { gPaced = false; }

int RunPictureSteps() {
  if (SpeedLevel == 0) return StepsPerPicture;
  const std::uint64_t rate = static_cast<std::uint64_t>(PicturesPerSecond());
  const std::uint64_t now = platform::Milliseconds() * rate;
  // A display slot is 1000/60 ms: a picture due within half a slot is shown in this one.
  const std::uint64_t halfSlot = 500 * rate / 60;
  if (gPaced && now + halfSlot < gNextTimesRate) return 0;
  // On time, the next one follows a period later; after a pause (a held menu, a slow picture)
  // the count starts again from now instead of catching up.
  const bool onTime = gPaced && now < gNextTimesRate + 1000;
  gNextTimesRate = (onTime ? gNextTimesRate : now) + 1000;
  gPaced = true;
  return StepsPerPicture;
}

bool SpeedKey(KeyPlace) {
  SpeedLevel = (SpeedLevel + 1) % static_cast<int>(SpeedLevels.size());
  const TLessonTexts& t = LessonTexts();
  ShowToolNotice(std::string(t.SpeedNow) + std::to_string(PicturesPerSecond()) + " " + std::string(t.PicturesPerSecond),
                 2000);
  Touched();
  return true;
}

void InitRunSpeed() {
  SpeedLevel = 0;
  gPaced = false;
  gNextTimesRate = 0;
}

}  // namespace app
