// Long runs of each step rule, hashed against stored values so any change of arithmetic shows.
// The stored hashes were reproduced by a separate model of the rules in 64-bit-mantissa
// arithmetic; the physical checks beside them show the runs are plausible, not just recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <cstdlib>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SimTest;

// FNV-1a, 64 bit, over the bytes of the four levels in the order yNew, yCur, yOld, yOlder.
std::uint64_t HashState() {
  std::uint64_t h = 14695981039346656037ull;
  for (const ChainBuffer* b : {yNew, yCur, yOld, yOlder}) {
    for (std::int32_t v : b->v) {
      const auto u = static_cast<std::uint32_t>(v);
      for (int byte = 0; byte < 4; ++byte) {
        h ^= (u >> (8 * byte)) & 0xFFu;
        h *= 1099511628211ull;
      }
    }
  }
  return h;
}

std::int32_t MaxMagnitude(const ChainBuffer& b, int n) {
  std::int32_t m = 0;
  for (int i = 0; i <= n; ++i) m = std::max(m, std::abs(b[i]));
  return m;
}

// The scene of the hashed runs: 128 links, deviation I, a bell at 40, the left end driven.
void Scene(int mode, std::uint8_t right) {
  CalcMode = static_cast<std::int16_t>(mode);
  SetChainLength(128);
  SetMaterialDeviation(Deviation::I);
  LeftBoundary = sim::boundary::Periodic;
  RightBoundary = right;
  InstallBoundaries();
  AddBell(40);
}

// 80 links, one zone, a bell in the middle, both ends fixed at 0: mirror-symmetric for ever.
void SymmetricScene(int mode) {
  CalcMode = static_cast<std::int16_t>(mode);
  SetChainLength(80);
  SetMaterialDeviation(Deviation::None);
  LeftBoundary = RightBoundary = sim::boundary::FixedZero;
  InstallBoundaries();
  AddBell(40);
}

void ExpectMirrored(const char* what) {
  for (int i = 0; i <= 80; ++i) {
    ASSERT_EQ((*yCur)[i], (*yCur)[80 - i]) << what << " link " << i;
    ASSERT_EQ((*yOld)[i], (*yOld)[80 - i]) << what << " link " << i;
  }
}

constexpr int Steps = 5000;

TEST_F(SimTest, LongWaveRun) {
  Scene(1, 1);
  for (int s = 0; s < Steps; ++s) {
    WaveStep();
    // The drive and the bell stay far below the range where damping or saturation acts.
    ASSERT_LT(MaxMagnitude(*yCur, 128), 50000000) << s;
  }
  EXPECT_EQ(LeftPhase, Steps % 250 + 1);
  EXPECT_EQ(std::memcmp(yNew, yCur, sizeof(ChainBuffer)), 0);
  EXPECT_EQ(HashState(), 0x185ea78205dcdaf0ull) << std::hex << HashState();

  ResetChain();
  SymmetricScene(1);
  const std::int32_t start = (*yCur)[40];
  bool moved = false;
  for (int s = 0; s < Steps; ++s) {
    WaveStep();
    moved |= (*yCur)[40] != start;
  }
  EXPECT_TRUE(moved);
  ExpectMirrored("wave");
}

TEST_F(SimTest, LongHeatRun) {
  Scene(2, 2);
  EXPECT_EQ(Period, 750);
  for (int s = 0; s < Steps; ++s) {
    HeatStep();
    // Diffusion never overshoots its sources: the drive and the bell both peak at W1.
    ASSERT_LE(MaxMagnitude(*yCur, 128), W1 + 100) << s;
  }
  EXPECT_EQ(HashState(), 0x5592f884065761e4ull) << std::hex << HashState();

  ResetChain();
  SymmetricScene(2);
  auto total = [] {
    long long sum = 0;
    for (int i = 0; i <= 80; ++i) sum += (*yCur)[i];
    return sum;
  };
  const long long heat = total();
  std::int32_t peak = (*yCur)[40];
  for (int s = 0; s < Steps; ++s) {
    HeatStep();
    ASSERT_LE((*yCur)[40], peak) << s;  // the peak only sinks
    peak = (*yCur)[40];
    for (int i = 0; i <= 80; ++i) ASSERT_GE((*yCur)[i], 0) << s;
  }
  // Spread over about ten links either side, with the heat content kept.
  EXPECT_LT(peak, W1 / 2);
  EXPECT_GT(peak, W1 / 10);
  EXPECT_NEAR(static_cast<double>(total()), static_cast<double>(heat), heat * 0.01);
  ExpectMirrored("heat");
}

TEST_F(SimTest, LongReversedRun) {
  Scene(11, 3);
  for (int s = 0; s < Steps; ++s) {
    WaveStepBack();
    ASSERT_LT(MaxMagnitude(*yOld, 128), 50000000) << s;
  }
  // The drive ran backwards from its installation at phase 249 (one step back from 250).
  EXPECT_EQ(LeftPhase, 249 - Steps % 250);
  EXPECT_EQ(HashState(), 0x4b674510638e1b68ull) << std::hex << HashState();

  // Forward and back again over the whole run retraces the motion exactly.
  ResetChain();
  SymmetricScene(1);
  const ChainBuffer cur = *yCur, old = *yOld;
  for (int s = 0; s < Steps; ++s) WaveStep();
  ASSERT_NE(std::memcmp(&cur, yCur, sizeof(ChainBuffer)), 0);
  CalcMode = sim::calc::WavesBack;
  for (int s = 0; s < Steps; ++s) WaveStepBack();
  for (int i = 0; i <= 80; ++i) {
    ASSERT_EQ((*yCur)[i], cur[i]) << i;
    ASSERT_EQ((*yOld)[i], old[i]) << i;
  }
}

}  // namespace
