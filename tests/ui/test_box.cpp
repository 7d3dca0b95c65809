// Save-under with its memory check, and the message box's geometry, wait and result.
#include <filesystem>
#include <string>

#include "platform/text.h"
#include "ui_fixture.h"

namespace {

using uitest::Grab;
using uitest::Pixel;
using uitest::Screen;
using uitest::UiTest;

// A screen with something to save: stripes of all colours.
void PaintStripes() {
  platform::SetViewPort(0, 0, 639, 479, true);
  for (int x = 0; x < 640; x += 4) {
    platform::SetFillStyle(platform::SolidFill, (x / 4) % 16);
    platform::Bar(x, 0, x + 3, 479);
  }
}

void MakeBox(ui::TBox& box, int x1, int y1, int x2, int y2) {
  box.X1 = static_cast<std::uint16_t>(x1);
  box.Y1 = static_cast<std::uint16_t>(y1);
  box.X2 = static_cast<std::uint16_t>(x2);
  box.Y2 = static_cast<std::uint16_t>(y2);
  box.Width = static_cast<std::uint16_t>(x2 - x1);
  box.ImageSize = platform::ImageSize(x1, y1, x2, y2);
  box.FillColor = 12;
  box.FrameColor = 10;
}

constexpr char KeepAlive[] = "wait 100000\nmove 600 400\n";

TEST_F(UiTest, SaveUnderAndRestoreUnderPutTheAreaBack) {
  Script(KeepAlive);
  PaintStripes();
  const auto before = Screen();
  ui::TBox box;
  MakeBox(box, 50, 60, 250, 160);
  ui::BoxViewport(box);
  ui::SaveUnder(box);
  ASSERT_FALSE(box.NoMemory);
  ASSERT_NE(box.SavedImage, nullptr);
  ui::BoxFill(box);
  ui::BoxFrame(box);
  EXPECT_EQ(Pixel(50, 60), 10);
  EXPECT_EQ(Pixel(100, 100), 12);
  EXPECT_NE(Screen(), before);
  ui::RestoreUnder(box);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(box.SavedImage, nullptr);
  EXPECT_TRUE(Tones().empty());
  EXPECT_EQ(ui::MouseShown, 1);
}

TEST_F(UiTest, SaveUnderRefusesAFreeBlockOfExactlyTheImageSize) {
  Script(KeepAlive);
  PaintStripes();
  ui::TBox box;
  MakeBox(box, 10, 10, 400, 300);   // the message's (100,100) lies inside
  platform::SetLargestFreeBlock(box.ImageSize);
  ui::BoxViewport(box);
  platform::SetColor(15);
  const auto before = Screen();
  ui::SaveUnder(box);
  EXPECT_TRUE(box.NoMemory);
  EXPECT_EQ(box.SavedImage, nullptr);
  const std::vector<std::pair<int, int>> beep = {{220, 200}, {440, 200}, {220, 200}};
  EXPECT_EQ(Tones(), beep);
  // The warning stands at (100, 100) of the box in the current colour.
  const auto afterWarning = Screen();
  EXPECT_NE(afterWarning, before);
  bool white = false;
  for (int y = 110; y < 118; ++y)
    for (int x = 110; x < 540; ++x) white = white || Pixel(x, y) == 15;
  EXPECT_TRUE(white);
  // Closing the refused box takes the warning away again, and only once: nothing else of the
  // area was saved.
  ui::RestoreUnder(box);
  EXPECT_EQ(Screen(), before);
  ui::BoxFill(box);
  const auto filled = Screen();
  ui::RestoreUnder(box);
  EXPECT_EQ(Screen(), filled);

  // One byte more and the save goes through.
  platform::SetLargestFreeBlock(box.ImageSize + 1);
  ui::BoxViewport(box);
  ui::SaveUnder(box);
  EXPECT_FALSE(box.NoMemory);
  ui::RestoreUnder(box);
}

TEST_F(UiTest, MessageBoxOfSixtyCharactersSpansItsRectangleWithAFrameOfColourZero) {
  // With the save refused the box stays on the screen, which shows where it was drawn.
  Script("wait 1000\nclick 300 300\n");   // after the beep
  PaintStripes();
  platform::SetViewPort(0, 0, 639, 479, true);
  platform::SetLargestFreeBlock(0);
  const std::string message(60, 'M');
  const char result = ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, message);
  EXPECT_EQ(result, ' ');
  EXPECT_EQ(ui::MsgBox.X1, 100);
  EXPECT_EQ(ui::MsgBox.X2, 620);
  EXPECT_EQ(ui::MsgBox.Y2, 160);
  EXPECT_EQ(ui::MsgBox.Width, 520);
  for (int x = 100; x <= 620; ++x) {
    EXPECT_EQ(Pixel(x, 100), 0) << x;
    EXPECT_EQ(Pixel(x, 160), 0) << x;
  }
  for (int y = 100; y <= 160; ++y) {
    EXPECT_EQ(Pixel(100, y), 0) << y;
    EXPECT_EQ(Pixel(620, y), 0) << y;
  }
  EXPECT_EQ(Pixel(101, 101), 15);
  EXPECT_EQ(Pixel(619, 159), 15);
  EXPECT_NE(Pixel(621, 130), 15);   // the stripes outside are untouched
  EXPECT_NE(Pixel(99, 130), 15);
  // The message in colour 0 from (120, 120), the prompt from (120, 145).
  bool text = false, prompt = false, above = false;
  for (int x = 101; x < 620; ++x) {
    for (int y = 120; y < 128; ++y) text = text || Pixel(x, y) == 0;
    for (int y = 145; y < 153; ++y) prompt = prompt || Pixel(x, y) == 0;
    for (int y = 101; y < 120; ++y) above = above || Pixel(x, y) == 0;
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(prompt);
  EXPECT_FALSE(above);
  EXPECT_EQ(ui::MsgBox.FrameColor, 0);
}

struct BoxAnswer {
  const char* name;
  const char* script;
  char result;
};
void PrintTo(const BoxAnswer& c, std::ostream* os) { *os << c.name; }

class MessageBoxAnswer : public UiTest, public ::testing::WithParamInterface<BoxAnswer> {};

TEST_P(MessageBoxAnswer, ReturnsTheKeyOrABlankAndRestoresTheScreen) {
  Script(GetParam().script);
  PaintStripes();
  platform::SetViewPort(5, 6, 400, 300, false);
  const auto before = Screen();
  const char result = ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, "Datei nicht gefunden");
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(Screen(), before);
  EXPECT_FALSE(platform::KeyPressed());   // the answering key is consumed
  platform::ViewPortType vp{};
  platform::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 5);
  EXPECT_EQ(vp.y1, 6);
  EXPECT_EQ(vp.x2, 400);
  EXPECT_EQ(vp.y2, 300);
  EXPECT_FALSE(vp.clip);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswer,
    ::testing::Values(BoxAnswer{"Esc", "wait 100\nkey esc\n", 27},
                      BoxAnswer{"Letter", "wait 100\ntype j\n", 'j'},
                      BoxAnswer{"Click", "wait 100\nclick 10 10\n", ' '},
                      BoxAnswer{"RightButton", "wait 100\npress right\nwait 50\nrelease right\n", ' '},
                      // Key and click in the same moment: the key wins.
                      BoxAnswer{"KeyWithClick", "wait 100\npress left\ntype q\nwait 50\nrelease left\n", 'q'}),
    [](const ::testing::TestParamInfo<BoxAnswer>& p) { return std::string(p.param.name); });

TEST_F(UiTest, MessageBoxDiscardsAKeyWaitingBeforeTheCall) {
  Script("type x\nwait 300\ntype y\n");
  ASSERT_TRUE(platform::KeyPressed());   // "x" is in the buffer before the box opens
  EXPECT_EQ(ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, "Hallo"), 'y');
}

TEST_F(UiTest, MessageBoxWaitsForInputThatNeverComes) {
  Script("wait 10\nmove 300 300\n");
  EXPECT_THROW(ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, "Hallo"), HeadlessQuit);
}

TEST_F(UiTest, MessageBoxScreenshot) {
  std::filesystem::create_directories(uitest::ShotDir());
  const std::string shot = std::string(uitest::ShotDir()) + "/message_box.png";
  Script("wait 100\nmove 500 300\nwait 20\nshot " + shot + "\nwait 20\nkey return\n");
  PaintStripes();
  platform::SetViewPort(0, 0, 639, 479, false);
  EXPECT_EQ(ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, " Fehler beim Öffnen der Datei !"), 13);
  uitest::Shot s;
  ASSERT_TRUE(uitest::ReadShot(shot, s));
  EXPECT_EQ(s.At(100, 100), 0);
  EXPECT_EQ(s.At(101, 101), 15);
  EXPECT_EQ(s.At(100 + 8 * 31 + 40, 160), 0);
}

// A short message in each toolkit language: the box is as wide as the continue prompt, which
// shows whole inside it (the frame's inner column stays clear of its ink).
TEST_F(UiTest, MessageBoxIsWideEnoughForTheContinuePromptOfItsLanguage) {
  for (std::uint8_t lang = 0; lang <= 2; ++lang) {
    Script("wait 1000\nclick 300 300\n");
    PaintStripes();
    platform::SetViewPort(0, 0, 639, 479, true);
    platform::SetLargestFreeBlock(0);   // refused: the box stays to be looked at
    ui::ToolkitLanguage = lang;
    const std::string_view prompt = ui::ContinueTexts[lang];
    ui::MessageBox(ui::MsgBox, 100, 100, 0, 15, "Kurz");
    const int right = 100 + 8 * platform::TextLength(prompt) + 40;
    EXPECT_EQ(ui::MsgBox.X2, right) << prompt;
    int ink = 0;
    for (int y = 145; y < 153; ++y) {
      for (int x = 101; x < right; ++x) ink += Pixel(x, y) == 0 ? 1 : 0;
      EXPECT_EQ(Pixel(right - 1, y), 15) << prompt;
    }
    // All of the prompt's ink, as the same text drawn on a cleared screen has it.
    platform::ClearViewPort();
    platform::SetColor(15);
    platform::OutTextXY(120, 145, prompt);
    int reference = 0;
    for (int y = 145; y < 153; ++y)
      for (int x = 101; x < 639; ++x) reference += Pixel(x, y) == 15 ? 1 : 0;
    EXPECT_EQ(ink, reference) << prompt;
  }
  ui::ToolkitLanguage = 0;
}

// The low-memory warning of a small box near the right edge shows whole, in its language, and
// goes again with the box.
TEST_F(UiTest, TheLowMemoryWarningShowsWholeAndGoesWithTheBox) {
  for (std::uint8_t lang = 0; lang <= 2; ++lang) {
    Script(KeepAlive);
    PaintStripes();
    const auto before = Screen();
    ui::ToolkitLanguage = lang;
    const std::string_view warning = ui::NoMemoryTexts[lang];
    ui::TBox box;
    MakeBox(box, 500, 200, 600, 260);   // 100 pixels wide: the text is several times that
    platform::SetLargestFreeBlock(0);
    ui::BoxViewport(box);
    platform::SetColor(15);
    ui::SaveUnder(box);
    ASSERT_TRUE(box.NoMemory);
    const int w = platform::TextWidth(warning);
    const int x1 = 640 - w;             // moved left just far enough
    EXPECT_EQ(box.WarningX, x1) << warning;
    EXPECT_EQ(box.WarningY, 300);
    const auto shown = Grab(x1, 300, 639, 307);
    PaintStripes();
    platform::SetViewPort(0, 0, 639, 479, true);
    platform::SetColor(15);
    platform::OutTextXY(x1, 300, warning);
    EXPECT_EQ(shown, Grab(x1, 300, 639, 307)) << warning;
    ui::RestoreUnder(box);
    EXPECT_EQ(Screen(), before) << warning;
  }
  ui::ToolkitLanguage = 0;
}

}  // namespace
