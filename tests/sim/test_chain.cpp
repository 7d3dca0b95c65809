// Settings of the chain: coupling levels, material deviations, chain length, buffers.
#include <gtest/gtest.h>

#include <cmath>

#include "sim_fixture.h"

namespace {

using namespace sim;
using simtest::SimTest;

// Checks the constants of the chain's two material zones, the usable chain length and the four
// level buffers. SetCouplingLevel sets the first zone and SetMaterialDeviation chooses how the
// second differs; each of them leaves the second zone derived from the first. The SimImage tests
// call ResetForTests themselves because they look at the state before the fixture's further start
// steps, or need no more than that.
TEST_F(SimTest, StartValuesAreNotTheImageValues) {
  EXPECT_EQ(Coupling, 0.03f);
  EXPECT_EQ(Diffusion, 0.01f);
  EXPECT_EQ(Coupling2, 0.03f);
  EXPECT_EQ(Diffusion2, 0.01f);
  EXPECT_EQ(ChainLength, 80);
  EXPECT_EQ(MaterialIndex, 1000);
  EXPECT_EQ(MaterialDeviation, 1);
  EXPECT_EQ(Damping, 0.99999999);
  EXPECT_EQ(W1, 10000000);
  EXPECT_EQ(TwiceW1, 20000000);
  EXPECT_EQ(CalcMode, 1);
}

TEST(SimImage, InitialisationCopiesTheFirstZoneConstants) {
  ResetForTests();
  EXPECT_EQ(Coupling2, 0.0f);
  EXPECT_EQ(Diffusion2, 0.0f);
  EXPECT_EQ(Diffusion, 0.005f);
  InitSimulationModule();
  EXPECT_EQ(Coupling2, 0.03f);
  // The copy carries the image value 0.005; the diffusion of 0.01 comes later, with NewAll.
  EXPECT_EQ(Diffusion2, 0.005f);
}

// Products and quotients are rounded once from extended precision to single.
TEST_F(SimTest, DeviationTwoRoundsTheProductsToSingle) {
  SetMaterialDeviation(Deviation::II);
  EXPECT_EQ(MaterialDeviation, 3);
  EXPECT_EQ(MaterialIndex, 40);
  EXPECT_EQ(Coupling2, 0x1.70a3d6p-4f);  // 0.0899999961...
  // 0.03f lies slightly below 0.03, so three times it rounds to the float just under 0.09f. A
  // comparison with 0.09f would fail.
  EXPECT_EQ(Coupling2, std::nextafter(0.09f, 0.0f));
  EXPECT_NEAR(Coupling2, 0.0899999961, 1e-10);
  EXPECT_EQ(Diffusion2, 0x1.b4e81ap-9f);  // 0.0033333331...
  EXPECT_NEAR(Diffusion2, 0.0033333331, 1e-10);
}

TEST_F(SimTest, CouplingLevelsDeriveTheSecondZone) {
  struct Case {
    Deviation dev;
    CouplingLevel level;
    float k, k2, d, d2;
    int index;
  } cases[] = {
      {Deviation::I, CouplingLevel::Large, 0.06f, 0.12f, 0.02f, 0.01f, 40},
      {Deviation::I, CouplingLevel::Small, 0.015f, 0.03f, 0.005f, 0.0025f, 40},
      {Deviation::None, CouplingLevel::Large, 0.06f, 0.06f, 0.02f, 0.02f, 1000},
      {Deviation::None, CouplingLevel::Medium, 0.03f, 0.03f, 0.01f, 0.01f, 1000},
  };
  for (const Case& c : cases) {
    SetMaterialDeviation(c.dev);
    SetCouplingLevel(c.level);
    EXPECT_EQ(Coupling, c.k);
    EXPECT_EQ(Coupling2, c.k2);
    EXPECT_EQ(Diffusion, c.d);
    EXPECT_EQ(Diffusion2, c.d2);
    EXPECT_EQ(MaterialIndex, c.index);
  }
}

TEST_F(SimTest, UnknownDeviationLeavesTheSecondZoneAlone) {
  // Marks that no derivation from 0.03 and 0.01 would give.
  Coupling2 = 0.5f;
  Diffusion2 = 0.25f;
  MaterialDeviation = 7;  // only a damaged file brings such a value
  DeriveZoneConstants();
  EXPECT_EQ(Coupling2, 0.5f);
  EXPECT_EQ(Diffusion2, 0.25f);
}

TEST_F(SimTest, ShorterChainKeepsTheLinksBeyondItsEnd) {
  SetChainLength(128);
  // Starts at 66 because link 65 is the outer neighbour of a 64-link chain, which an end rule may
  // write.
  for (int i = 66; i <= 128; ++i) simtest::SetLink(i, 1000 * i);
  SetChainLength(64);
  for (int s = 0; s < 20; ++s) WaveStep();
  for (int s = 0; s < 20; ++s) HeatStep();
  SetChainLength(128);
  EXPECT_EQ(ChainLength, 128);
  for (int i = 66; i <= 128; ++i) {
    EXPECT_EQ((*yNew)[i], 1000 * i);
    EXPECT_EQ((*yCur)[i], 1000 * i);
    EXPECT_EQ((*yOld)[i], 1000 * i);
    EXPECT_EQ((*yOlder)[i], 1000 * i);
  }
}

TEST(SimImage, ActiveLengthKeepsTheOuterNeighbourInsideTheBuffers) {
  ResetForTests();
  struct Case {
    int length, want;
  } cases[] = {{64, 64}, {80, 80}, {128, 128}, {130, 130}, {131, 130},
               {32767, 130}, {1, 1}, {0, 1}, {-1, 1}, {-32768, 1}};
  for (const Case& c : cases) {
    SetChainLength(c.length);
    // The setting is stored as given; only ActiveLength limits it, to 1 to 130. At 130 the outer
    // neighbour is link 131; a length of 131 would need link 132.
    EXPECT_EQ(ChainLength, c.length);
    EXPECT_EQ(ActiveLength(), c.want) << c.length;
  }
}

TEST(SimImage, AllocationGivesFourSeparateZeroedBuffers) {
  ResetForTests();
  ASSERT_TRUE(AllocateChainBuffers());
  ChainBuffer* all[4] = {yNew, yCur, yOld, yOlder};
  for (int a = 0; a < 4; ++a) {
    ASSERT_NE(all[a], nullptr);
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(all[a], all[b]);
    for (int i = FirstIndex; i <= LastIndex; ++i) EXPECT_EQ((*all[a])[i], 0);
  }
  (*yNew)[LastIndex] = 1;
  (*yNew)[FirstIndex] = 2;
  // Link indices are shifted against the array: FirstIndex is v[0] and LastIndex is v[132], 133
  // links in all.
  EXPECT_EQ(yNew->v[132], 1);
  EXPECT_EQ(yNew->v[0], 2);
  // A second set replaces the first, which the chain gives back itself (the sanitizer build
  // sees a leak or a double free otherwise).
  ASSERT_TRUE(AllocateChainBuffers());
  for (ChainBuffer* b : {yNew, yCur, yOld, yOlder}) {
    for (int i = FirstIndex; i <= LastIndex; ++i) EXPECT_EQ((*b)[i], 0);
  }
  ResetForTests();
}

}  // namespace
