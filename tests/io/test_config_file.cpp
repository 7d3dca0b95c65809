// Saving and loading configuration files through the program's variables, with the dialog and
// the message boxes driven by headless scripts.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/zoom.h"
#include "io/config_file.h"
#include "io/file_prompts.h"
#include "io_fixture.h"
#include "sim/boundaries.h"

namespace {

using iotest::IoTest;

// Tests saving and loading of the 2810-byte configuration record from end to end: program
// variables go through SaveConfig or WriteConfigFile to a file, and LoadConfig brings them back.
// The tests inspect or patch the file's bytes, then check the variables, the return value and the
// message box. Keys for the dialog and the boxes must be queued with RunScript before the call
// that reads them. State is shared through globals, so tests overwrite or reset them between
// saving and loading to prove that a value came from the file. The last test photographs the save
// dialog and checks sampled pixels.
std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Joins two words, low word first, so bytes 8F C2 F5 3C give 0x3CF5C28F. The high word is widened
// before the shift, which keeps the arithmetic unsigned. Nothing checks the range: at + 3 must lie
// inside the vector, which is why tests assert the file size first.
std::uint32_t Long(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(Word(b, at)) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

// Every variable the file carries set to a value of its own.
void SetDistinctState() {
  iotest::StepsPerPicture = 75;
  sim::ChainLength = 64;
  sim::Diffusion = 0.02f;
  sim::Coupling = 0.06f;
  sim::Diffusion2 = 0.01f;
  sim::Coupling2 = 0.12f;
  sim::MaterialDeviation = 2;
  sim::MaterialIndex = 40;
  sim::CalcMode = 2;
  sim::RightBoundary = 8;
  sim::LeftBoundary = 3;
  sim::Period = 300;
  sim::LeftPhase = 17;
  sim::RightPhase = 299;
  display::DrawStyle = 2;
  display::Zoomed = 0;
  display::Monochrome = 1;
  sim::LeftPulseCounter = 100;
  sim::RightPulseCounter = 2;
  iotest::StartInExperiment = 1;
  iotest::StartNonstop = 0;
  // The three reserved scratch variables get bytes that differ from one another, so a swapped byte
  // or a mixed-up field shows in the file.
  io::ReservedWordScratch = 0x0102;
  io::ReservedByteScratch = 0x03;
  io::ReservedTailScratch = 0x0405;
  // Covers the 133 entries from -1 to 131, the two beyond the chain's ends included. The formulas
  // differ per buffer, so exchanged blocks are noticed: yOlder[-1] is -1001, yOld[4] is -4002 and
  // yCur[131] is 120127. The two ends of yNew are overwritten after the loop with large values of
  // both signs that fill more than two bytes.
  for (int i = -1; i <= 131; ++i) {
    (*sim::yOlder)[i] = 1000 * i - 1;
    (*sim::yOld)[i] = -1000 * i - 2;
    (*sim::yCur)[i] = 7 * i * i;
    (*sim::yNew)[i] = 10000000 - 3 * i;
  }
  (*sim::yNew)[-1] = -123456789;
  (*sim::yNew)[131] = 987654321;
  io::ConfigFormula = "y + k*(dr-dl)";
}

// Pins the file format byte by byte. A shifted offset here means that files already saved can no
// longer be read, so the numbers are written out instead of being taken from the encoder.
TEST_F(IoTest, SaveWritesEveryVariableAtItsOffset) {
  SetDistinctState();
  RunScript("key return\n");   // accepts the default name
  io::SaveConfig();
  EXPECT_EQ(BoxRight(), 0) << "no message after a good save";
  const auto b = ReadBytes("Test.cfg");
  // An assertion that ends the test, because the unchecked reads below would run past the end of a
  // missing or short file.
  ASSERT_EQ(b.size(), 2810u);
  EXPECT_EQ(b[0], 11);
  EXPECT_EQ(b[1], 11);
  EXPECT_EQ(b[2], 11);
  EXPECT_EQ(Word(b, 3), 0x0102);
  EXPECT_EQ(Word(b, 5), 75);
  EXPECT_EQ(Word(b, 7), 64);
  // Compares the bit pattern, not a rounded number, so the float must reach the file unchanged.
  EXPECT_EQ(Long(b, 9), std::bit_cast<std::uint32_t>(0.02f));
  EXPECT_EQ(Long(b, 13), std::bit_cast<std::uint32_t>(0.06f));
  EXPECT_EQ(Long(b, 17), std::bit_cast<std::uint32_t>(0.01f));
  EXPECT_EQ(Long(b, 21), std::bit_cast<std::uint32_t>(0.12f));
  EXPECT_EQ(b[25], 2);
  EXPECT_EQ(Word(b, 26), 40);
  EXPECT_EQ(Word(b, 28), 2);
  EXPECT_EQ(b[30], 8);   // right end first
  EXPECT_EQ(b[31], 3);
  EXPECT_EQ(Word(b, 32), 300);
  EXPECT_EQ(b[34], 0x03);
  EXPECT_EQ(Word(b, 35), 17);
  EXPECT_EQ(Word(b, 37), 299);
  EXPECT_EQ(Word(b, 39), 2);
  EXPECT_EQ(b[41], 0);
  EXPECT_EQ(b[42], 1);
  EXPECT_EQ(Word(b, 43), 100);
  EXPECT_EQ(Word(b, 45), 2);
  // StartInExperiment is stored twice, at 47 and 48, followed by StartNonstop at 49.
  EXPECT_EQ(b[47], 1);
  EXPECT_EQ(b[48], 1);
  EXPECT_EQ(b[49], 0);
  // Low byte of the tail word 0x0405. The whole word then follows four times, at 51, 53, 55 and
  // 57.
  EXPECT_EQ(b[50], 0x05);
  for (std::size_t at = 51; at < 59; at += 2) EXPECT_EQ(Word(b, at), 0x0405);
  EXPECT_EQ(Long(b, 59), static_cast<std::uint32_t>((*sim::yOlder)[-1]));
  // Entry i of a block lies at block + 4 * (i + 1), because the first one is index -1. Index 4 of
  // yOld is therefore at 739 + 20 = 759.
  EXPECT_EQ(Long(b, 739 + 4 * 5), static_cast<std::uint32_t>((*sim::yOld)[4]));
  EXPECT_EQ(Long(b, 1419 + 4 * 132), static_cast<std::uint32_t>((*sim::yCur)[131]));
  EXPECT_EQ(Long(b, 2099), static_cast<std::uint32_t>(-123456789));
  EXPECT_EQ(Long(b, 2099 + 4 * 132), 987654321u);
  // A block is 680 bytes long: 133 values of 4 bytes make 532, and the remaining 148 are zero
  // filler. The last block ends at 2099 + 680 = 2779, where the formula's length byte stands.
  for (std::size_t block : {59u, 739u, 1419u, 2099u})
    for (std::size_t f = block + 532; f < block + 680; ++f) ASSERT_EQ(b[f], 0);
  EXPECT_EQ(b[2779], 13);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[2780]), 13), "y + k*(dr-dl)");
  // 0.03 is the single-precision value 0.029999999329...
  sim::Coupling = 0.03f;
  // Writes the current variables without the dialog; 0 means success. Many tests below use it to
  // get a file without a script.
  ASSERT_EQ(io::WriteConfigFile("c.cfg"), 0);
  const auto c = ReadBytes("c.cfg");
  EXPECT_EQ(c[13], 0x8F);
  EXPECT_EQ(c[14], 0xC2);
  EXPECT_EQ(c[15], 0xF5);
  EXPECT_EQ(c[16], 0x3C);
}

TEST_F(IoTest, SaveAndLoadRestoreEverything) {
  SetDistinctState();
  RunScript("key return\n");
  io::SaveConfig();
  // Captured before the reset below, as the reference for what the load has to bring back.
  const io::ConfigValues saved = io::CaptureConfig();
  io::ConfigBytes savedBytes;
  io::EncodeConfig(saved, savedBytes);

  // Puts the program back to its start values. Without this the comparisons would pass even if the
  // load did nothing.
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  iotest::ResetProgramSettings();
  display::InitChainDrawing();
  display::InitColorScheme();
  io::InitConfigFile();
  // The drawing must start as circles, or the check for the line at the end would not prove that
  // the load switched it.
  ASSERT_EQ(display::DrawChainProc, display::DrawChainCircles);

  EXPECT_TRUE(io::LoadConfig("Test.cfg"));
  EXPECT_EQ(BoxRight(), 0);
  io::ConfigBytes loadedBytes;
  io::EncodeConfig(io::CaptureConfig(), loadedBytes);
  // Encoding both states again compares the record's fields in one step, so a new field that is
  // encoded but not restored fails here if its start value differs from the saved one.
  EXPECT_EQ(loadedBytes, savedBytes);
  EXPECT_EQ((*sim::yNew)[-1], -123456789);
  EXPECT_EQ((*sim::yNew)[131], 987654321);
  EXPECT_EQ(std::memcmp(sim::yOlder->v, saved.Older.v, sizeof saved.Older.v), 0);
  EXPECT_EQ(std::memcmp(sim::yOld->v, saved.Old.v, sizeof saved.Old.v), 0);
  EXPECT_EQ(std::memcmp(sim::yCur->v, saved.Cur.v, sizeof saved.Cur.v), 0);
  EXPECT_EQ(iotest::StepsPerPicture, 75);
  EXPECT_EQ(sim::RightBoundary, 8);
  EXPECT_EQ(sim::LeftBoundary, 3);
  EXPECT_EQ(display::Monochrome, 1);
  EXPECT_EQ(io::ConfigFormula, "y + k*(dr-dl)");
  EXPECT_EQ(display::DrawChainProc, display::DrawChainLine) << "DrawStyle 2 switches to the line";
}

// Loading sets the drawing procedure from DrawStyle for 1 and 2, while other values are stored but
// leave the procedure alone. Rows 0 and 3 start from different drawings, so a fallback to one
// fixed drawing would fail in one of them.
TEST_F(IoTest, DrawStyleSetsTheDrawingOnlyForOneAndTwo) {
  struct Case { std::int16_t style; display::DrawChainFn before, after; };
  const Case cases[] = {
      {1, display::DrawChainLine, display::DrawChainCircles},
      {2, display::DrawChainCircles, display::DrawChainLine},
      {0, display::DrawChainLine, display::DrawChainLine},
      {3, display::DrawChainCircles, display::DrawChainCircles},
  };
  for (const Case& c : cases) {
    display::DrawStyle = c.style;
    ASSERT_EQ(io::WriteConfigFile("s.cfg"), 0);
    display::DrawChainProc = c.before;
    // Moves the variable off the saved style, except in the row for style 1, so that the check
    // after the load sees the file's value.
    display::DrawStyle = 1;
    EXPECT_TRUE(io::LoadConfig("s.cfg"));
    EXPECT_EQ(display::DrawStyle, c.style);
    EXPECT_EQ(display::DrawChainProc, c.after) << c.style;
  }
}

// The three save commands differ only in the flags their caller sets around SaveConfig.
TEST_F(IoTest, SaveVariantsCarryTheStartFlags) {
  struct Case { std::uint8_t experiment, nonstop; };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    iotest::StartInExperiment = c.experiment;
    iotest::StartNonstop = c.nonstop;
    RunScript("key return\n");
    io::SaveConfig();
    // The flags are cleared only after SaveConfig has returned, so the bytes checked below must
    // come from the values at the time of the save.
    iotest::StartInExperiment = 0;
    iotest::StartNonstop = 0;
    const auto b = ReadBytes("Test.cfg");
    ASSERT_EQ(b.size(), 2810u);
    EXPECT_EQ(b[47], c.experiment);
    EXPECT_EQ(b[48], c.experiment);
    EXPECT_EQ(b[49], c.nonstop);
    // Turns both flags to the opposite of what the file holds, 0 to 1 and 1 to 0, so the load has
    // to change both.
    iotest::StartInExperiment = 1 - c.experiment;
    iotest::StartNonstop = 1 - c.nonstop;
    EXPECT_TRUE(io::LoadConfig("Test.cfg"));
    EXPECT_EQ(iotest::StartInExperiment, c.experiment);
    EXPECT_EQ(iotest::StartNonstop, c.nonstop);
  }
  // The second copy of StartInExperiment is the one that counts.
  auto b = ReadBytes("Test.cfg");
  // The copies are made to disagree. The program's flag is 0 at this point, and a load that used
  // byte 47 would turn it to 1.
  b[47] = 1;
  b[48] = 0;
  WriteBytes("two.cfg", b);
  EXPECT_TRUE(io::LoadConfig("two.cfg"));
  EXPECT_EQ(iotest::StartInExperiment, 0);
}

// Byte 1 may hold anything: a file with 0x99 there still loads without a message. Tightening the
// check to three bytes would refuse such files.
TEST_F(IoTest, IdentificationIsBytesZeroAndTwo) {
  ASSERT_EQ(io::WriteConfigFile("a.cfg"), 0);
  auto b = ReadBytes("a.cfg");
  b[1] = 0x99;
  b[7] = 32;   // a chain of 32 links, as old files have
  b[8] = 0;
  WriteBytes("a.cfg", b);
  EXPECT_TRUE(io::LoadConfig("a.cfg"));
  EXPECT_EQ(sim::ChainLength, 32);
  EXPECT_EQ(BoxRight(), 0);
}

TEST_F(IoTest, WrongIdentificationChangesNothing) {
  sim::ChainLength = 64;
  ASSERT_EQ(io::WriteConfigFile("a.cfg"), 0);
  // Now differs from the 64 in the file, so a load that applied fields before checking the
  // identification would change the encoded state.
  sim::ChainLength = 80;
  auto b = ReadBytes("a.cfg");
  io::ConfigBytes before;
  io::EncodeConfig(io::CaptureConfig(), before);
  for (std::size_t which : {0u, 2u}) {
    auto bad = b;
    bad[which] = 12;
    WriteBytes("bad.cfg", bad);
    // Clears the previous round's box, otherwise its right edge could satisfy the check for this
    // round.
    ui::ResetBoxModule();
    RunScript("wait 300\nkey return\n");
    EXPECT_FALSE(io::LoadConfig("bad.cfg"));
    EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgWrongFileFormat)) << which;
    io::ConfigBytes after;
    io::EncodeConfig(io::CaptureConfig(), after);
    EXPECT_EQ(after, before);
  }
  // Two bytes cannot carry the identification.
  WriteBytes("tiny.cfg", {11, 11});
  ui::ResetBoxModule();
  RunScript("wait 300\nkey return\n");
  EXPECT_FALSE(io::LoadConfig("tiny.cfg"));
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgWrongFileFormat));
}

// A cut file counts as loaded: LoadConfig returns true but also shows the file error. Fields that
// are completely present are taken, the others keep the program's values.
TEST_F(IoTest, ShortFileLoadsTheFieldsBeforeTheCut) {
  SetDistinctState();
  ASSERT_EQ(io::WriteConfigFile("full.cfg"), 0);
  auto b = ReadBytes("full.cfg");
  b.resize(1000);   // inside the yOld block
  WriteBytes("short.cfg", b);

  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  iotest::ResetProgramSettings();
  io::ConfigFormula = "old formula";
  // Link 5 of yOld lies at 739 + 4 * 6 = 763, before the cut at 1000, and is still not taken. A
  // chain block is accepted as a whole or not at all, so old and new links never mix within one
  // buffer.
  const std::int32_t oldLink = (*sim::yOld)[5];
  RunScript("wait 300\nkey return\n");
  EXPECT_TRUE(io::LoadConfig("short.cfg"));
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError));
  EXPECT_EQ(iotest::StepsPerPicture, 75);
  EXPECT_EQ(sim::ChainLength, 64);
  EXPECT_EQ(sim::RightBoundary, 8);
  EXPECT_EQ(iotest::StartInExperiment, 1);
  EXPECT_EQ((*sim::yOlder)[131], 1000 * 131 - 1);   // the whole first block was there
  EXPECT_EQ((*sim::yOld)[5], oldLink);                // the cut one keeps its values
  EXPECT_EQ((*sim::yNew)[131], 0);
  EXPECT_EQ(io::ConfigFormula, "old formula");
}

// Whether the formula came from the file: only a whole record carries it. The formula of the
// program is copied back from ConfigFormula only then, so a failed or cut load keeps it.
TEST_F(IoTest, FormulaIsLoadedOnlyFromAWholeRecord) {
  io::ConfigFormula = "sqrt(abs(y))*2 - ya";
  ASSERT_EQ(io::WriteConfigFile("full.cfg"), 0);
  auto whole = ReadBytes("full.cfg");
  auto cut = whole;
  cut.resize(2809);   // the last character cell of the formula is missing
  WriteBytes("cut.cfg", cut);
  auto wrong = whole;
  wrong[2] = 10;
  WriteBytes("wrong.cfg", wrong);
  EXPECT_FALSE(io::ConfigFormulaLoaded()) << "no load yet";

  struct Case { const char* file; bool result; bool formulaLoaded; };
  // The good file comes first on purpose. The flag is then true, and the following rows show that
  // a cut, refused or missing file sets it back to false.
  const Case cases[] = {
      {"full.cfg", true, true},
      {"cut.cfg", true, false},
      {"wrong.cfg", false, false},
      {"missing.cfg", false, false},
  };
  for (const Case& c : cases) {
    // Set again in each round, since the good load replaces it and the other rows must find it
    // unchanged.
    io::ConfigFormula = "before";
    ui::ResetBoxModule();
    RunScript("wait 300\nkey return\nwait 300\ntype x\n");
    EXPECT_EQ(io::LoadConfig(c.file), c.result) << c.file;
    EXPECT_EQ(io::ConfigFormulaLoaded(), c.formulaLoaded) << c.file;
    EXPECT_EQ(io::ConfigFormula, c.formulaLoaded ? "sqrt(abs(y))*2 - ya" : "before") << c.file;
    while (platform::KeyPressed()) platform::ReadKey();
  }
}

// The key or click that closes the box is the answer: the load returns at once, without
// waiting on for a second key, and takes no further key out of the buffer.
TEST_F(IoTest, MissingFileReturnsWhenItsBoxIsClosed) {
  struct Case { const char* closing; };
  for (const Case& c : {Case{"key return"}, Case{"press left\nwait 50\nrelease left"}}) {
    ui::ResetBoxModule();
    // The box is closed at 300 and the x comes 300 later or more, which leaves a gap for telling a
    // prompt return from one that waited for the second key.
    RunScript(std::string("wait 300\n") + c.closing + "\nwait 300\ntype x\nwait 300\n");
    EXPECT_FALSE(io::LoadConfig("missing.cfg")) << c.closing;
    EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError)) << c.closing;
    // A load that went on waiting would come back only with the x, at 600 or later in the script's
    // time.
    EXPECT_LT(Now(), 600u) << c.closing << ": still waiting after the box";
    EXPECT_FALSE(platform::KeyPressed()) << c.closing;
    // The next key is the main loop's.
    while (!platform::KeyPressed()) platform::Delay(10);
    // The loop above lets script time pass until the x arrives. Reading it here shows that the
    // load had not swallowed it.
    EXPECT_EQ(platform::ReadKey(), 'x') << c.closing;
  }
}

TEST_F(IoTest, ReservedFieldsPassOnToTheNextSave) {
  ASSERT_EQ(io::WriteConfigFile("a.cfg"), 0);
  auto b = ReadBytes("a.cfg");
  b[3] = 0x34;
  b[4] = 0x12;
  b[34] = 0x56;
  b[50] = 0x78;
  // Four different words, so the test can tell which of them survives in the single tail variable.
  const std::uint16_t words[4] = {0x1111, 0x2222, 0x3333, 0x9ABC};
  for (int i = 0; i < 4; ++i) {
    b[51 + 2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    b[52 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  WriteBytes("a.cfg", b);
  EXPECT_TRUE(io::LoadConfig("a.cfg"));
  EXPECT_EQ(io::ReservedWordScratch, 0x1234);
  EXPECT_EQ(io::ReservedByteScratch, 0x56);
  EXPECT_EQ(io::ReservedTailScratch, 0x9ABC);   // the last word read
  RunScript("key return\n");
  io::SaveConfig();
  const auto s = ReadBytes("Test.cfg");
  ASSERT_EQ(s.size(), 2810u);
  EXPECT_EQ(Word(s, 3), 0x1234);
  EXPECT_EQ(s[34], 0x56);
  // The tail variable now holds 0x9ABC, so the save writes its low byte 0xBC at 50 and the full
  // word four times. The 0x78 and the first three words of the loaded file are not preserved.
  EXPECT_EQ(s[50], 0xBC);
  for (std::size_t at = 51; at < 59; at += 2) EXPECT_EQ(Word(s, at), 0x9ABC);
}

// Values out of range do not make the load fail. The program's own value stays for the length,
// mode, boundaries and period, while the Zoomed flag 5 becomes 1 and the formula length is limited
// to 30.
TEST_F(IoTest, DamagedValuesKeepThePreviousOnes) {
  ASSERT_EQ(io::WriteConfigFile("a.cfg"), 0);
  auto b = ReadBytes("a.cfg");
  b[7] = 0xFF;   // ChainLength -1
  b[8] = 0xFF;
  b[28] = 7;     // CalcMode 7
  b[30] = 0;     // right kind 0
  b[31] = 200;   // left kind 200
  b[32] = 0;     // Period 0
  b[33] = 0;
  b[41] = 5;     // Zoomed 5
  b[2779] = 255;   // formula length beyond its 30 cells
  for (std::size_t i = 2780; i < 2810; ++i) b[i] = 'y';
  WriteBytes("a.cfg", b);
  // Set after the file was written and different from the damaged bytes, so the checks below show
  // that these very values stayed in place.
  sim::ChainLength = 128;
  sim::CalcMode = 2;
  sim::RightBoundary = 4;
  sim::LeftBoundary = 6;
  sim::Period = 400;
  EXPECT_TRUE(io::LoadConfig("a.cfg"));
  EXPECT_EQ(sim::ChainLength, 128);
  EXPECT_EQ(sim::CalcMode, 2);
  EXPECT_EQ(sim::RightBoundary, 4);
  EXPECT_EQ(sim::LeftBoundary, 6);
  EXPECT_EQ(sim::Period, 400);
  EXPECT_EQ(display::Zoomed, 1);
  EXPECT_EQ(io::ConfigFormula, std::string(30, 'y'));
}

TEST_F(IoTest, CancelledSaveWritesNothing) {
  // Starts with a small clipped view, so the change to the whole screen without clipping is
  // visible afterwards.
  platform::SetViewPort(10, 50, 300, 200, true);
  RunScript("key esc\n");
  io::SaveConfig();
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(BoxRight(), 0);
  // The dialog was opened on the whole screen without clipping, and that stays set.
  platform::ViewPortType vp;
  platform::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.y1, 0);
  EXPECT_EQ(vp.x2, platform::GetMaxX());
  EXPECT_EQ(vp.y2, platform::GetMaxY());
  EXPECT_FALSE(vp.clip);
}

TEST_F(IoTest, TypedNameGetsTheExtension) {
  // Four backspaces empty the default name, so the typed text stands alone and .cfg is added to
  // it. A missing file reads as 0 bytes, so the size check also proves the file exists.
  RunScript("key backspace\nkey backspace\nkey backspace\nkey backspace\ntype demo1\nkey return\n");
  io::SaveConfig();
  EXPECT_EQ(ReadBytes("demo1.cfg").size(), 2810u);
}

TEST_F(IoTest, SaveThatFailsHalfwayLeavesTheOldFile) {
  WriteBytes("Test.cfg", {'o', 'l', 'd'});
  // Set after the old file is in place and lifted again before the checks. The second return in
  // the script closes the error box.
  platform::FailWritesAfterForTests(1000);
  RunScript("key return\nwait 300\nkey return\n");
  io::SaveConfig();
  platform::FailWritesAfterForTests(-1);
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError));
  // The old three bytes must survive, so a save may not write straight into the target. The new
  // record has to be complete before it takes the old one's place.
  EXPECT_EQ(ReadBytes("Test.cfg"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Files(), std::vector<std::string>{"Test.cfg"}) << "no temporary file left behind";
}

// The obstacle is a directory named Test.cfg, not the folder's permissions. The save must report
// the file error and leave the directory standing.
TEST_F(IoTest, SaveIntoAFolderThatCannotBeWritten) {
  // A directory of the target's name cannot be replaced.
  std::filesystem::create_directory("Test.cfg");
  RunScript("key return\nwait 300\nkey return\n");
  io::SaveConfig();
  EXPECT_EQ(BoxRight(), BoxRightFor(display::MsgFileError));
  EXPECT_TRUE(std::filesystem::is_directory("Test.cfg"));
}

// Languages 0, 1 and 2 have their own prompts. The values 3 and -1, outside that range, fall back
// to German.
TEST_F(IoTest, PromptFollowsTheLanguage) {
  struct Case { std::int16_t language; std::string_view prompt; };
  for (const Case& c : {Case{0, "Bitte Dateinamen angeben"}, Case{1, "Please insert file name"},
                        Case{2, "Donnez le nom du fichier"}, Case{3, "Bitte Dateinamen angeben"},
                        Case{-1, "Bitte Dateinamen angeben"}}) {
    display::Language = c.language;
    EXPECT_EQ(io::FileNamePrompt(), c.prompt) << c.language;
  }
}

}  // namespace

namespace {

// RGB of a pixel of a PNG the script wrote.
struct Rgb8 { int r, g, b; };
// Reads with libpng's simplified interface. The format is chosen before the buffer is sized, since
// PNG_IMAGE_SIZE depends on it. Row stride 0 gives packed rows of 3 bytes a pixel, which At relies
// on. On failure the result is empty and width stays as it was, so callers must test for empty
// first.
std::vector<std::uint8_t> LoadPng(const std::string& path, int& width) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  return pixels;
}
// Position in the packed rows: with a width of 640, pixel (105, 125) starts at 3 * (125 * 640 +
// 105) = 240315. Coordinates are not checked against the picture.
Rgb8 At(const std::vector<std::uint8_t>& px, int width, int x, int y) {
  const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
  return {px[i], px[i + 1], px[i + 2]};
}

// The dialog as drawn: its width shows which prompt it holds (24 characters in German and
// French, 23 in English), its fill the paper colour (the highest colour, 0 on a two-colour card).
TEST_F(IoTest, SaveDialogPromptAndColours) {
  struct Case { const char* adapter; std::int16_t language; int right; Rgb8 paper; };
  // The right edge is 100 + 8 * length + 40: 24 characters give 332 and 23 give 324.
  const Case cases[] = {
      {"vga", 0, 332, {255, 255, 255}},
      {"vga", 1, 324, {255, 255, 255}},
      {"vga", 2, 332, {255, 255, 255}},
      {"herc", 0, 332, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    StartGraphics(c.adapter);
    ui::HideMouse();
    display::Language = c.language;
    // Fills the screen with colour 1, which differs from the paper in all four rows, so the box
    // can be told from its surroundings.
    platform::SetFillStyle(platform::SolidFill, 1);
    platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
    const std::string shot = (dir_ / "dialog.png").string();
    // The picture is taken while the dialog is open. Escape then cancels it, so no configuration
    // file is written.
    RunScript("wait 50\nshot " + shot + "\nkey esc\n");
    io::SaveConfig();
    int width = 0;
    const auto px = LoadPng(shot, width);
    ASSERT_FALSE(px.empty()) << c.adapter;
    const Rgb8 inside = At(px, width, 105, 125);
    EXPECT_EQ(inside.r, c.paper.r) << c.adapter << " " << c.language;
    EXPECT_EQ(inside.g, c.paper.g);
    EXPECT_EQ(inside.b, c.paper.b);
    // The inner frame line at x2 - 2 is in ink; beyond the box the background shows.
    const Rgb8 frame = At(px, width, c.right - 2, 150);
    // In English this is x 328, outside a box ending at 324 but inside one ending at 332, so a
    // wrong longer prompt is caught.
    const Rgb8 beyond = At(px, width, c.right + 4, 150);
    const Rgb8 background = At(px, width, 600, 300);
    EXPECT_FALSE(frame.r == inside.r && frame.g == inside.g && frame.b == inside.b) << c.language;
    EXPECT_TRUE(beyond.r == background.r && beyond.g == background.g && beyond.b == background.b)
        << c.language;
    // Removed so that the next round cannot read this picture if its own is missing.
    std::filesystem::remove(shot);
  }
}

}  // namespace
