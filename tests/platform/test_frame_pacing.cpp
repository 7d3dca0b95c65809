// Picture slots of the window and the page, step by step.
#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr double R = RefreshMs;

// One step: at `now` a picture is finished (want: its slot), or an in-between present happens.
struct Step {
  enum Kind { Picture, InBetween } kind;
  double now;
  double want;   // Picture: the slot; InBetween: unused
};

struct PacedRun {
  const char* what;
  double slack;
  std::vector<Step> steps;
};

TEST(FramePacer, SlotsFollowTheDisplayRate) {
  const PacedRun runs[] = {
      {"a steady run keeps the cadence", 0.0,
       {{Step::Picture, 0.0, 0.0}, {Step::Picture, 3.0, R}, {Step::Picture, R + 2.0, 2 * R},
        {Step::Picture, 2 * R + 16.0, 3 * R}}},
      {"a little late: the slot that passed, at once", 0.0,
       {{Step::Picture, 0.0, 0.0}, {Step::Picture, R + 5.0, R}, {Step::Picture, R + 6.0, 2 * R}}},
      {"more than a refresh behind: afresh from now", 0.0,
       {{Step::Picture, 0.0, 0.0}, {Step::Picture, 3 * R + 1.0, 3 * R + 1.0},
        {Step::Picture, 3 * R + 2.0, 4 * R + 1.0}}},
      {"an in-between present pushes the slot a refresh on", 0.0,
       {{Step::Picture, 0.0, 0.0}, {Step::InBetween, 10.0, 0.0}, {Step::Picture, 12.0, 10.0 + R}}},
      {"slack lets a picture come that much sooner", 0.25,
       {{Step::Picture, 0.0, 0.0}, {Step::InBetween, 10.0, 0.0}, {Step::Picture, 12.0, 10.0 + R - 0.25}}},
      {"the first picture comes at once", 0.0, {{Step::Picture, 100.0, 100.0}}},
  };
  for (const PacedRun& run : runs) {
    FramePacer pacer(run.slack);
    pacer.Start(run.steps.front().now);
    int i = 0;
    for (const Step& s : run.steps) {
      if (s.kind == Step::InBetween) {
        pacer.Presented(s.now);
      } else {
        double slot = pacer.PictureSlot(s.now);
        EXPECT_DOUBLE_EQ(slot, s.want) << run.what << ", step " << i;
        pacer.Presented(slot);
        pacer.PictureShown(slot);
      }
      ++i;
    }
  }
}

TEST(FramePacer, AnInBetweenPresentIsDueOnceARefreshHasPassed) {
  FramePacer pacer;
  pacer.Start(0.0);
  EXPECT_TRUE(pacer.PresentDue(0.0));   // nothing shown yet
  pacer.Presented(10.0);
  EXPECT_FALSE(pacer.PresentDue(10.0));
  EXPECT_FALSE(pacer.PresentDue(10.0 + R - 0.01));
  EXPECT_TRUE(pacer.PresentDue(10.0 + R));
  pacer.Start(50.0);                    // a new start forgets the last present
  EXPECT_TRUE(pacer.PresentDue(50.0));
}

}  // namespace
}  // namespace platform
