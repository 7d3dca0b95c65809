// The info strip and the point recorder laid over the picture: on every adapter and in every
// language the strip's rows hold all of its text (broken between items, never cut), and in the
// zoom view neither the strip nor the recorder's panel covers the force diagram's box or the
// view's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lesson_tools_screen.h"
#include "app/app_state.h"
#include "app/lesson_tools/damping.h"
#include "app/lesson_tools/info_strip.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/lesson_tools/point_recorder.h"
#include "app/run_control.h"
#include "display/chain_drawing.h"
#include "display/display_fixture.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"

namespace {

class StripLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    testsupport::StartLessonToolsScreen(GetParam());
  }
  void TearDown() override {
    display::Zoomed = 0;
    display::ZoomShown = false;
    display::Language = 0;
    app::InitLessonTools();
    platform::ResetOverlaysForTests();
  }
  // The longest strip there is: both ends periodic with a short period, a material deviation,
  // a coupling between the levels, strong damping, a long time.
  static void LongestSettings() {
    sim::LeftBoundary = sim::boundary::PeriodicShort;
    sim::RightBoundary = sim::boundary::PeriodicShort;
    sim::SetMaterialDeviation(sim::Deviation::II);
    sim::Coupling = 0.0451f;
    app::SetDampingLevel(3);
    app::StepsSinceReset = 123456789;
    app::StepsPerPicture = 100;
  }
  static void Zoom() {
    display::ZoomFirst = 30;
    display::ZoomLast = 50;
    display::InitZoomView(30, 50);
    display::Zoomed = 1;
    display::ZoomShown = true;
    display::DrawZoom(30, 50);
  }
};

TEST_P(StripLayout, EveryRowHoldsItsTextWholeAndNothingIsLost) {
  LongestSettings();
  for (bool zoomed : {false, true}) {
    if (zoomed) Zoom();
    for (std::int16_t lang = 0; lang <= 2; ++lang) {
      display::Language = lang;
      SCOPED_TRACE(std::string(GetParam()) + (zoomed ? " zoomed" : "") + " language " + std::to_string(lang));
      const std::vector<std::string> rows = app::InfoStripRows();
      const app::TStripRect r = app::InfoStripRect(static_cast<int>(rows.size()));
      std::string all;
      for (const std::string& row : rows) {
        EXPECT_LE(4 + 8 * platform::TextLength(row), r.X2 - r.X1 + 1 - 4) << row;
        all += (all.empty() ? "" : "  ") + row;
      }
      std::string lines = app::InfoStripLine(1) + "  " + app::InfoStripLine(2);
      if (app::EnergySplitShown()) lines += "  " + app::InfoStripLine(3);
      EXPECT_EQ(all, lines);
      // The 80 columns of the 640-pixel screens do not hold them in two rows.
      if (display::MaxX < 700) {
        EXPECT_GE(rows.size(), 3u) << "the longest settings take more than two rows";
      }
      EXPECT_NE(app::InfoStripLine(1).find(lang == 2 ? "écart II" : lang == 1 ? "deviation II" : "Abweichung II"),
                std::string::npos);
    }
  }
}

TEST_P(StripLayout, InTheZoomViewTheStripAndThePanelKeepOffTheForceDiagramAndTheFrame) {
  LongestSettings();
  Zoom();
  app::InfoStripKey(app::KeyPlace::MainScreen);
  app::RecordLink(40);
  app::RecorderOn = true;
  app::PlaceRecorderPanel();
  const display::TBoxRect box = display::ForceDiagramBox();
  const display::CoordView& v = display::ZoomView;
  auto overlaps = [&](int x1, int y1, int x2, int y2) {
    return x1 <= box.X2 && x2 >= box.X1 && y1 <= box.Y2 && y2 >= box.Y1;
  };
  auto inside = [&](int x1, int y1, int x2, int y2) {
    return x1 > v.X1 && x2 < v.X2 && y1 > v.Y1 && y2 < v.Y2;
  };
  for (std::int16_t lang = 0; lang <= 2; ++lang) {
    display::Language = lang;
    const app::TStripRect s = app::InfoStripRect(static_cast<int>(app::InfoStripRows().size()));
    EXPECT_FALSE(overlaps(s.X1, s.Y1, s.X2, s.Y2)) << "strip, language " << lang;
    EXPECT_TRUE(inside(s.X1, s.Y1, s.X2, s.Y2)) << "strip, language " << lang;
  }
  const int px2 = app::RecorderX + app::RecorderWidth - 1;
  const int py2 = app::RecorderY + app::RecorderHeight - 1;
  EXPECT_FALSE(overlaps(app::RecorderX, app::RecorderY, px2, py2));
  EXPECT_TRUE(inside(app::RecorderX, app::RecorderY, px2, py2));
  EXPECT_GT(app::RecorderY, app::InfoStripBottom());
  // And the box as drawn: the shown frame equals the framebuffer over the whole box.
  const std::uint8_t* frame = platform::FrameBuffer();
  const std::uint8_t* shown = platform::ShownFrame();
  const int w = platform::FrameWidth();
  for (int y = box.Y1; y <= box.Y2; ++y) {
    for (int x = box.X1; x <= box.X2; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      ASSERT_EQ(shown[i], frame[i]) << "(" << x << ", " << y << ") of the force diagram's box";
    }
  }
}

TEST_P(StripLayout, OneStepIsSaidInTheSingular) {
  app::StepsPerPicture = 1;
  app::StepsSinceReset = 1;
  display::Language = 1;
  const std::string line = app::InfoStripLine(2);
  EXPECT_EQ(line.rfind("1 step/picture ", 0), 0u) << line;
  EXPECT_NE(line.find("  t = 1 step  E = "), std::string::npos) << line;
  app::StepsSinceReset = 2;
  EXPECT_NE(app::InfoStripLine(2).find("t = 2 steps"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Adapters, StripLayout, ::testing::Values("vga", "ega", "herc"));

}  // namespace
