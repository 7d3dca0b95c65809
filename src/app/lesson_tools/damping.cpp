// The damping levels: the factor of the wave and formula steps, and F5 stepping through them.
#include "app/lesson_tools/damping.h"

#include <string>

#include "app/lesson_texts.h"
#include "app/lesson_tools/lesson_tools.h"
#include "sim/steps.h"

namespace app {

int DampingLevel = 0;

void SetDampingLevel(int level) {
  if (level < 0 || level >= static_cast<int>(DampingFactors.size())) return;
  DampingLevel = level;
  sim::SetFriction(DampingFactors[static_cast<std::size_t>(level)]);
  Touched();
}

bool DampingKey(KeyPlace) {
  SetDampingLevel((DampingLevel + 1) % static_cast<int>(DampingFactors.size()));
  const TLessonTexts& t = LessonTexts();
  ShowToolNotice(std::string(t.DampingNow) + std::string(t.DampingNames[static_cast<std::size_t>(DampingLevel)]),
                 2000);
  return true;
}

}  // namespace app
