// Shared start for the chain-simulation tests: the module as start-up leaves it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace simtest {

// Image values, module initialisation and "N E U", in the order of the program's start.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetForTests();
    sim::InitSimulationModule();
    sim::NewAll();
  }
};

// Sets one link to the same value in every time level.
inline void SetLink(int i, std::int32_t v) {
  (*sim::yNew)[i] = v;
  (*sim::yCur)[i] = v;
  (*sim::yOld)[i] = v;
  (*sim::yOlder)[i] = v;
}

// Four buffers with canaries on both sides, to catch any write outside a buffer.
struct GuardedBuffers {
  static constexpr std::int32_t Canary = 0x5A5A5A5A;
  struct Slot {
    std::int32_t before[16];
    sim::ChainBuffer buf;
    std::int32_t after[16];
  };
  Slot slots[4];

  GuardedBuffers() {
    for (Slot& s : slots) {
      for (std::int32_t& c : s.before) c = Canary;
      for (std::int32_t& c : s.after) c = Canary;
      s.buf = sim::ChainBuffer{};
    }
  }
  void Install() {
    sim::yNew = &slots[0].buf;
    sim::yCur = &slots[1].buf;
    sim::yOld = &slots[2].buf;
    sim::yOlder = &slots[3].buf;
  }
  bool Intact() const {
    for (const Slot& s : slots) {
      for (std::int32_t c : s.before)
        if (c != Canary) return false;
      for (std::int32_t c : s.after)
        if (c != Canary) return false;
    }
    return true;
  }
};

}  // namespace simtest
