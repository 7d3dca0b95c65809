// The configuration record: byte layout, decoding of whole and cut records, damaged values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "display/chain_drawing.h"
#include "io/config_record.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"

namespace {

using io::ConfigBytes;
using io::ConfigValues;

// Tests the record's functions in memory, without files, dialogs or program variables. Distinct
// supplies a filled ConfigValues, EncodeConfig turns it into ConfigBytes, and the tests compare
// bytes at fixed offsets or decode them again, whole, cut or patched. Identification, decoding and
// the replacement of damaged values are separate calls: ConfigIdentOk looks at the leading bytes,
// DecodeConfig fills in what the given size covers, and SanitizeConfig compares a result with the
// previous values. Decoding alone therefore keeps values that the last step would replace.
std::uint16_t Word(const ConfigBytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Builds the value from two little-endian words, low word first. Signed chain values are compared
// through their unsigned 32-bit pattern, so INT32_MIN is expected as 0x80000000.
std::uint32_t Long(const ConfigBytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(Word(b, at)) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

// Every field a different, recognisable value.
ConfigValues Distinct() {
  // The fields differ mostly in value and in their low and high bytes, so swapped neighbours or
  // reversed bytes are noticed. A few small values repeat, such as the flags, and cannot reveal an
  // exchange among themselves.
  ConfigValues v;
  v.ReservedWord = 0xA1B2;
  v.StepsPerPicture = 75;
  v.ChainLength = 64;
  v.Diffusion = 0.01f;
  v.Coupling = 0.03f;
  v.Diffusion2 = 0.005f;
  v.Coupling2 = 0.06f;
  v.MaterialDeviation = 2;
  v.MaterialIndex = 40;
  v.CalcMode = sim::calc::UserFormula;
  v.RightBoundary = sim::boundary::Periodic;
  v.LeftBoundary = sim::boundary::FixedTwiceW1;
  // Negative to check the sign through encoding and decoding. SanitizeConfig would not keep a
  // period of this kind, so this value suits tests of the codec alone.
  v.Period = -300;
  v.ReservedByte = 0xC3;
  v.LeftPhase = 123;
  v.RightPhase = -2;
  v.DrawStyle = display::style::Line;
  v.Zoomed = 1;
  v.Monochrome = 1;
  v.LeftPulseCounter = 149;
  v.RightPulseCounter = 0x1234;
  v.StartInExperiment = 1;
  v.StartNonstop = 1;
  v.ReservedTail = 0x5A6B;
  // Runs over the 133 entries from -1 to 131. The ends of New hold the smallest and largest 32-bit
  // values, which would expose any narrowing or lost sign; the others follow a different formula
  // per buffer, such as Older[-1] = 999999 and New[0] = 10000000.
  for (int i = -1; i <= 131; ++i) {
    v.Older[i] = 1000000 + i;
    v.Old[i] = -2000000 - i;
    v.Cur[i] = 3000000 * (i % 7) - i;
    v.New[i] = (i == -1) ? INT32_MIN : (i == 131 ? INT32_MAX : 10000000 - 17 * i);
  }
  v.Formula = "2*y - ya + k* (dr-dl)";
  return v;
}

TEST(ConfigRecord, EveryFieldAtItsOffsetLittleEndian) {
  ConfigBytes b;
  // Filled with a non-zero pattern beforehand, so the zero checks further down prove that the
  // encoder writes the filler itself and does not rely on an empty buffer.
  b.fill(0xEE);
  io::EncodeConfig(Distinct(), b);
  EXPECT_EQ(b[0], 11);
  EXPECT_EQ(b[1], 11);
  EXPECT_EQ(b[2], 11);
  EXPECT_EQ(b[3], 0xB2);   // low byte first
  EXPECT_EQ(b[4], 0xA1);
  EXPECT_EQ(Word(b, 5), 75);
  EXPECT_EQ(Word(b, 7), 64);
  EXPECT_EQ(Long(b, 9), std::bit_cast<std::uint32_t>(0.01f));
  EXPECT_EQ(Long(b, 13), std::bit_cast<std::uint32_t>(0.03f));
  EXPECT_EQ(Long(b, 17), std::bit_cast<std::uint32_t>(0.005f));
  EXPECT_EQ(Long(b, 21), std::bit_cast<std::uint32_t>(0.06f));
  EXPECT_EQ(b[25], 2);
  EXPECT_EQ(Word(b, 26), 40);
  EXPECT_EQ(Word(b, 28), 3);
  EXPECT_EQ(b[30], 7);   // right end's kind before the left's
  EXPECT_EQ(b[31], 5);
  // Two's complement in 16 bits: -300 is stored as 0xFED4, low byte D4 first.
  EXPECT_EQ(Word(b, 32), static_cast<std::uint16_t>(-300));
  EXPECT_EQ(b[34], 0xC3);
  EXPECT_EQ(Word(b, 35), 123);
  EXPECT_EQ(Word(b, 37), 0xFFFE);
  EXPECT_EQ(Word(b, 39), 2);
  EXPECT_EQ(b[41], 1);
  EXPECT_EQ(b[42], 1);
  EXPECT_EQ(Word(b, 43), 149);
  EXPECT_EQ(Word(b, 45), 0x1234);
  EXPECT_EQ(b[47], 1);
  EXPECT_EQ(b[48], 1);
  EXPECT_EQ(b[49], 1);
  EXPECT_EQ(b[50], 0x6B);   // the scratch word's low byte, then the word four times
  for (std::size_t at = 51; at < 59; at += 2) EXPECT_EQ(Word(b, at), 0x5A6B) << at;
  // Starts of the four buffers, 680 bytes apart, from the oldest state to the new one. The formula
  // follows directly at 2099 + 680 = 2779.
  const std::size_t blocks[4] = {59, 739, 1419, 2099};
  const ConfigValues v = Distinct();
  const sim::ChainBuffer* bufs[4] = {&v.Older, &v.Old, &v.Cur, &v.New};
  for (int k = 0; k < 4; ++k) {
    // Index -1 is the first value of a block, hence i + 1: link 0 of Older lies at 59 + 4 = 63 and
    // link 131 at 59 + 528 = 587.
    for (int i = -1; i <= 131; ++i)
      ASSERT_EQ(Long(b, blocks[k] + 4 * static_cast<std::size_t>(i + 1)),
                static_cast<std::uint32_t>((*bufs[k])[i]))
          << "block " << k << " link " << i;
    // The 148 bytes after the values belong to the block and must be zero.
    for (std::size_t f = blocks[k] + 532; f < blocks[k] + 680; ++f) ASSERT_EQ(b[f], 0) << f;
  }
  EXPECT_EQ(Long(b, 2099), static_cast<std::uint32_t>(INT32_MIN));        // yNew[-1]
  EXPECT_EQ(Long(b, 2099 + 4 * 132), static_cast<std::uint32_t>(INT32_MAX));   // yNew[131]
  // The length byte is followed by 30 cells without a terminator. The formula uses 21 of them, and
  // the loop below expects zeros in the nine left over.
  EXPECT_EQ(b[2779], 21);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[2780]), 21), "2*y - ya + k* (dr-dl)");
  for (std::size_t f = 2780 + 21; f < 2810; ++f) EXPECT_EQ(b[f], 0) << f;
}

TEST(ConfigRecord, SinglePrecisionBytesOf003) {
  ConfigValues v = Distinct();
  v.Coupling = 0.03f;
  ConfigBytes b;
  io::EncodeConfig(v, b);
  // The float nearest to 0.03 has the pattern 0x3CF5C28F, stored low byte first. The literal bytes
  // tie the format to IEEE single precision, independently of how the test computes its other
  // expectations.
  EXPECT_EQ(b[13], 0x8F);
  EXPECT_EQ(b[14], 0xC2);
  EXPECT_EQ(b[15], 0xF5);
  EXPECT_EQ(b[16], 0x3C);
}

TEST(ConfigRecord, DecodeRestoresEveryValue) {
  const ConfigValues in = Distinct();
  ConfigBytes b;
  io::EncodeConfig(in, b);
  ConfigValues out;
  // Asked for separately, since DecodeConfig reports only whether the record was complete or short
  // here, not whether it is of the right kind.
  ASSERT_TRUE(io::ConfigIdentOk(b.data(), b.size()));
  EXPECT_EQ(io::DecodeConfig(b.data(), b.size(), out), io::DecodeResult::Complete);
  // Encoding the decoded values again must give the same bytes, which checks the fields together.
  // The single checks below make a failure easier to locate.
  ConfigBytes again;
  io::EncodeConfig(out, again);
  EXPECT_EQ(b, again);
  EXPECT_EQ(out.New[-1], INT32_MIN);
  EXPECT_EQ(out.New[131], INT32_MAX);
  EXPECT_EQ(std::memcmp(out.Older.v, in.Older.v, sizeof in.Older.v), 0);
  EXPECT_EQ(out.Formula, in.Formula);
  // Still -300 after decoding, which shows that range checks are not part of DecodeConfig. A
  // caller that needs usable values has to run SanitizeConfig afterwards.
  EXPECT_EQ(out.Period, -300);
  EXPECT_EQ(out.RightBoundary, 7);
  EXPECT_EQ(out.LeftBoundary, 5);
}

TEST(ConfigRecord, IdentificationLooksAtBytesZeroAndTwoOnly) {
  ConfigBytes b;
  io::EncodeConfig(Distinct(), b);
  for (int second : {0, 11, 12, 255}) {
    b[1] = static_cast<std::uint8_t>(second);
    EXPECT_TRUE(io::ConfigIdentOk(b.data(), b.size())) << second;
  }
  // Byte 1 and later byte 0 are put back before the next one is damaged, so each refusal has a
  // single cause.
  b[1] = 11;
  b[0] = 10;
  EXPECT_FALSE(io::ConfigIdentOk(b.data(), b.size()));
  b[0] = 11;
  b[2] = 0;
  EXPECT_FALSE(io::ConfigIdentOk(b.data(), b.size()));
  b[2] = 11;
  // The buffer itself is correct and complete; the size passed in decides. With 2 bytes, byte 2
  // must not be looked at.
  EXPECT_FALSE(io::ConfigIdentOk(b.data(), 2));   // too short to carry it
}

// A record cut after `size` bytes: each field wholly inside is taken, the rest keep their values.
TEST(ConfigRecord, CutRecordTakesTheFieldsBeforeTheCut) {
  const ConfigValues file = Distinct();
  ConfigBytes b;
  io::EncodeConfig(file, b);
  // The values the program had before the load. They differ from those in the record, so it is
  // visible field by field whether the record or the old value won. Older is left at its initial
  // zeros.
  ConfigValues prevTemplate;
  prevTemplate.ChainLength = 80;
  prevTemplate.CalcMode = sim::calc::Waves;
  prevTemplate.Coupling = 0.015f;
  prevTemplate.ReservedTail = 0x1100;
  prevTemplate.Formula = "old";
  for (int i = -1; i <= 131; ++i) prevTemplate.New[i] = 7;
  struct Case {
    std::size_t size;
    bool chainLength, coupling, calcMode, tailLowByteOnly, older, newBuf, formula;
  };
  // A field at offset n with length L is taken from size n + L on. ChainLength at 7 needs 9 bytes,
  // Coupling at 13 needs 17 and CalcMode at 28 needs 30. A chain buffer needs its 532 value bytes
  // but not its filler, so Older is complete at 59 + 532 = 591.
  const Case cases[] = {
      {3, false, false, false, false, false, false, false},
      {8, false, false, false, false, false, false, false},   // length field half there
      {9, true, false, false, false, false, false, false},
      {16, true, false, false, false, false, false, false},    // coupling one byte short
      {17, true, true, false, false, false, false, false},
      {30, true, true, true, false, false, false, false},
      {51, true, true, true, true, false, false, false},       // byte 50 alone
      {59 + 531, true, true, true, false, false, false, false},
      {59 + 532, true, true, true, false, true, false, false},   // filler missing
      {2099 + 532, true, true, true, false, true, true, false},
      {2809, true, true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    // A fresh copy per size, so fields taken in one round cannot hide a miss in the next.
    ConfigValues v = prevTemplate;
    EXPECT_EQ(io::DecodeConfig(b.data(), c.size, v), io::DecodeResult::Short) << c.size;
    EXPECT_EQ(v.ChainLength, c.chainLength ? 64 : 80) << c.size;
    EXPECT_EQ(v.Coupling, c.coupling ? 0.03f : 0.015f) << c.size;
    EXPECT_EQ(v.CalcMode, c.calcMode ? 3 : 1) << c.size;
    // Byte 50 replaces just the low byte of the tail word: 0x1100 becomes 0x116B at size 51. From
    // 59 bytes on the full words have been read and the result is 0x5A6B.
    if (c.size >= 59) {
      EXPECT_EQ(v.ReservedTail, 0x5A6B) << c.size;
    } else {
      EXPECT_EQ(v.ReservedTail, c.tailLowByteOnly ? 0x116B : 0x1100) << c.size;
    }
    EXPECT_EQ(v.Older[131], c.older ? file.Older[131] : 0) << c.size;
    EXPECT_EQ(v.New[-1], c.newBuf ? INT32_MIN : 7) << c.size;
    EXPECT_EQ(v.Formula, c.formula ? file.Formula : "old") << c.size;
  }
  // One byte more than the last row, and the record counts as complete and delivers the formula.
  ConfigValues v = prevTemplate;
  EXPECT_EQ(io::DecodeConfig(b.data(), 2810, v), io::DecodeResult::Complete);
  EXPECT_EQ(v.Formula, file.Formula);
}

TEST(ConfigRecord, FormulaLengthAndCodePage) {
  ConfigBytes b;
  ConfigValues v = Distinct();
  // The encoder cuts the text to the 30 cells and stores 30, not 40, as the length.
  v.Formula = std::string(40, 'y');   // longer than the field
  io::EncodeConfig(v, b);
  EXPECT_EQ(b[2779], 30);
  v.Formula = "ä*y";
  io::EncodeConfig(v, b);
  // The length counts code page characters. In UTF-8 the same text takes 4 bytes, so a length
  // taken from the string before conversion would be wrong.
  EXPECT_EQ(b[2779], 3);
  EXPECT_EQ(b[2780], 0x84);   // ä in code page 437
  ConfigValues out;
  io::DecodeConfig(b.data(), b.size(), out);
  EXPECT_EQ(out.Formula, "ä*y");

  b[2779] = 200;   // a damaged length takes the 30 cells there are
  for (std::size_t i = 2780; i < 2810; ++i) b[i] = 'a';
  io::DecodeConfig(b.data(), b.size(), out);
  EXPECT_EQ(out.Formula, std::string(30, 'a'));
  // The cells still hold the letters, but the length decides: zero clears the formula instead of
  // keeping the 30 characters decoded before.
  b[2779] = 0;
  io::DecodeConfig(b.data(), b.size(), out);
  EXPECT_EQ(out.Formula, "");
}

TEST(ConfigRecord, DamagedValuesFallBackToThePreviousOnes) {
  // Serves both as the starting point and as the fallback. The fields set below are valid and
  // differ from the damaged values, so a replaced field can be recognised.
  ConfigValues prev = Distinct();
  prev.ChainLength = 80;
  prev.StepsPerPicture = 10;
  prev.CalcMode = sim::calc::HeatFlow;
  prev.LeftBoundary = sim::boundary::Open;
  prev.RightBoundary = sim::boundary::Absorbing;
  prev.Period = 250;
  prev.Coupling = 0.03f;

  // Plain function pointers suffice because the lambdas in the table capture nothing.
  struct Case {
    const char* what;
    void (*damage)(ConfigValues&);
    bool (*check)(const ConfigValues&);
  };
  // Rows sit on both sides of the limits: length 130 stays and 131 goes, steps 10000 stay and
  // 10001 go, boundary kind 8 stays and 9 goes, period 1 stays and 0 goes. Infinite or NaN floats
  // fall back, while negative ones are kept. Flags are not replaced but reduced to 0 or 1, so 255
  // becomes 1. The last row lists fields that pass without a range check.
  const Case cases[] = {
      {"length 0", [](ConfigValues& v) { v.ChainLength = 0; }, [](const ConfigValues& v) { return v.ChainLength == 80; }},
      {"length 131", [](ConfigValues& v) { v.ChainLength = 131; }, [](const ConfigValues& v) { return v.ChainLength == 80; }},
      {"length -5", [](ConfigValues& v) { v.ChainLength = -5; }, [](const ConfigValues& v) { return v.ChainLength == 80; }},
      {"length 32 kept", [](ConfigValues& v) { v.ChainLength = 32; }, [](const ConfigValues& v) { return v.ChainLength == 32; }},
      {"length 130 kept", [](ConfigValues& v) { v.ChainLength = 130; }, [](const ConfigValues& v) { return v.ChainLength == 130; }},
      {"steps 10001", [](ConfigValues& v) { v.StepsPerPicture = 10001; }, [](const ConfigValues& v) { return v.StepsPerPicture == 10; }},
      {"steps 10000 kept", [](ConfigValues& v) { v.StepsPerPicture = 10000; }, [](const ConfigValues& v) { return v.StepsPerPicture == 10000; }},
      {"steps 0 kept", [](ConfigValues& v) { v.StepsPerPicture = 0; }, [](const ConfigValues& v) { return v.StepsPerPicture == 0; }},
      {"mode 0", [](ConfigValues& v) { v.CalcMode = 0; }, [](const ConfigValues& v) { return v.CalcMode == sim::calc::HeatFlow; }},
      {"mode 11", [](ConfigValues& v) { v.CalcMode = sim::calc::WavesBack; }, [](const ConfigValues& v) { return v.CalcMode == sim::calc::HeatFlow; }},
      {"mode 3 kept", [](ConfigValues& v) { v.CalcMode = sim::calc::UserFormula; }, [](const ConfigValues& v) { return v.CalcMode == sim::calc::UserFormula; }},
      {"left kind 0", [](ConfigValues& v) { v.LeftBoundary = 0; }, [](const ConfigValues& v) { return v.LeftBoundary == sim::boundary::Open; }},
      {"right kind 9", [](ConfigValues& v) { v.RightBoundary = 9; }, [](const ConfigValues& v) { return v.RightBoundary == sim::boundary::Absorbing; }},
      {"kind 8 kept", [](ConfigValues& v) { v.RightBoundary = sim::boundary::PeriodicShort; }, [](const ConfigValues& v) { return v.RightBoundary == sim::boundary::PeriodicShort; }},
      {"period 0", [](ConfigValues& v) { v.Period = 0; }, [](const ConfigValues& v) { return v.Period == 250; }},
      {"period -1", [](ConfigValues& v) { v.Period = -1; }, [](const ConfigValues& v) { return v.Period == 250; }},
      {"period 1 kept", [](ConfigValues& v) { v.Period = 1; }, [](const ConfigValues& v) { return v.Period == 1; }},
      {"coupling inf", [](ConfigValues& v) { v.Coupling = std::numeric_limits<float>::infinity(); }, [](const ConfigValues& v) { return v.Coupling == 0.03f; }},
      {"diffusion NaN", [](ConfigValues& v) { v.Diffusion2 = std::numeric_limits<float>::quiet_NaN(); }, [](const ConfigValues& v) { return v.Diffusion2 == 0.005f; }},
      {"negative coupling kept", [](ConfigValues& v) { v.Coupling2 = -0.5f; }, [](const ConfigValues& v) { return v.Coupling2 == -0.5f; }},
      {"flags made 0/1", [](ConfigValues& v) { v.Zoomed = 7; v.Monochrome = 255; v.StartInExperiment = 2; v.StartNonstop = 0; },
       [](const ConfigValues& v) { return v.Zoomed == 1 && v.Monochrome == 1 && v.StartInExperiment == 1 && v.StartNonstop == 0; }},
      {"draw style, index, deviation, phases, counters kept",
       [](ConfigValues& v) { v.DrawStyle = 9; v.MaterialIndex = -3000; v.MaterialDeviation = 200; v.LeftPhase = -32768; v.RightPulseCounter = 32767; },
       [](const ConfigValues& v) { return v.DrawStyle == 9 && v.MaterialIndex == -3000 && v.MaterialDeviation == 200 && v.LeftPhase == -32768 && v.RightPulseCounter == 32767; }},
  };
  for (const Case& c : cases) {
    ConfigValues v = prev;
    c.damage(v);
    // Changes v in place and takes the fallback from prev. Since v began as a copy of prev, a
    // row's damage is the only difference between the two before this call.
    io::SanitizeConfig(v, prev);
    EXPECT_TRUE(c.check(v)) << c.what;
  }
}

}  // namespace
