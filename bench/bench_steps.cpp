// Cost of one time step of each built-in rule on 128 links, against a plain unchecked loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "sim/boundaries.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

// 128 links with deviation I, a bell at 40, the start-up ends (left open, right absorbing).
void Scene() {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  sim::SetChainLength(128);
  sim::SetMaterialDeviation(sim::Deviation::I);
  sim::AddBell(40);
}

void BM_WaveStep(benchmark::State& state) {
  Scene();
  for (auto _ : state) {
    sim::WaveStep();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 129);
}
BENCHMARK(BM_WaveStep);

void BM_WaveStepBack(benchmark::State& state) {
  Scene();
  sim::CalcMode = sim::calc::WavesBack;
  for (auto _ : state) {
    sim::WaveStepBack();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 129);
}
BENCHMARK(BM_WaveStepBack);

void BM_HeatStep(benchmark::State& state) {
  Scene();
  sim::CalcMode = sim::calc::HeatFlow;
  sim::InstallBoundaries();
  for (auto _ : state) {
    sim::HeatStep();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 129);
}
BENCHMARK(BM_HeatStep);

// The same wave update without overflow checks or extended precision: what the checks cost.
template <bool UseLrint>
void PlainWaveLoop(benchmark::State& state) {
  Scene();
  static std::int32_t yn[133], yc[133], yo[133], yoo[133];
  std::memcpy(yc, sim::yCur->v, sizeof yc);
  std::memcpy(yo, sim::yOld->v, sizeof yo);
  const double k1 = sim::Coupling, k2 = sim::Coupling2, d = sim::Damping;
  const int n = 128, m = sim::MaterialIndex;
  for (auto _ : state) {
    for (int i = 1; i <= n + 1; ++i) {  // element i is link i - 1
      const double k = i - 1 <= m ? k1 : k2;
      const std::int32_t lap = yc[i - 1] - 2 * yc[i] + yc[i + 1];
      const double y = (2.0 * yc[i] - yo[i] + k * lap) * d;
      yn[i] = UseLrint ? static_cast<std::int32_t>(std::lrint(y))
                       : static_cast<std::int32_t>(std::nearbyint(y));
    }
    std::memcpy(yoo, yo, sizeof yoo);
    std::memcpy(yo, yc, sizeof yo);
    std::memcpy(yc, yn, sizeof yc);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 129);
}
void BM_PlainWaveLoop(benchmark::State& state) { PlainWaveLoop<false>(state); }
BENCHMARK(BM_PlainWaveLoop);
// nearbyint stays a library call; lrint compiles to one instruction: the floor of a plain loop.
void BM_PlainWaveLoopLrint(benchmark::State& state) { PlainWaveLoop<true>(state); }
BENCHMARK(BM_PlainWaveLoopLrint);

}  // namespace
