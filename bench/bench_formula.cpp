// Cost of the formula evaluator and of a worst-case picture in formula mode (100 steps, 128 links).
#include <benchmark/benchmark.h>

#include "formula/formula.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

void SetUpScene() {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  sim::SetChainLength(128);
  sim::AddBell(50);
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
  formula::SetVariable(formula::CodeY, 1, 4812345);
  formula::SetVariable(formula::CodeYA, 1, 4800000);
  formula::SetVariable(formula::CodeDL, 1, -12000);
  formula::SetVariable(formula::CodeDR, 1, 31000);
}

// The default formula, rescanned from its text at every call.
void BM_EvaluateDefaultFormula(benchmark::State& state) {
  SetUpScene();
  std::int16_t status = 0;
  for (auto _ : state) benchmark::DoNotOptimize(formula::EvaluateFormula(formula::DefaultFormula, status));
}
BENCHMARK(BM_EvaluateDefaultFormula);

// The same through the token stream scanned once.
void BM_EvaluateDefaultFormulaScanned(benchmark::State& state) {
  SetUpScene();
  std::int16_t status = 0;
  for (auto _ : state) benchmark::DoNotOptimize(formula::EvaluateCached(formula::DefaultFormula, status));
}
BENCHMARK(BM_EvaluateDefaultFormulaScanned);

// A long formula with every kind of token.
void BM_EvaluateLongFormula(benchmark::State& state) {
  SetUpScene();
  const std::string text = "ROUND(SQRT(ABS(y))*2.5E-1)+dl:dr-(-ya)^0.5/k+SIN(1)";
  std::int16_t status = 0;
  const bool scanned = state.range(0) != 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(scanned ? formula::EvaluateCached(text, status)
                                     : formula::EvaluateFormula(text, status));
}
BENCHMARK(BM_EvaluateLongFormula)->Arg(0)->Arg(1)->ArgName("scanned");

// The worst picture: 100 steps of the default formula on 128 links (129 evaluations a step).
void BM_WorstCasePicture(benchmark::State& state) {
  SetUpScene();
  formula::UseScannedFormula = state.range(0) != 0;
  for (auto _ : state) {
    for (int s = 0; s < 100; ++s) formula::UserStep();
    benchmark::ClobberMemory();
  }
  formula::UseScannedFormula = true;
}
BENCHMARK(BM_WorstCasePicture)->Arg(0)->Arg(1)->ArgName("scanned")->Unit(benchmark::kMillisecond);

// For comparison: the built-in wave step doing the same picture.
void BM_WaveStepPicture(benchmark::State& state) {
  SetUpScene();
  for (auto _ : state) {
    for (int s = 0; s < 100; ++s) sim::WaveStep();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaveStepPicture)->Unit(benchmark::kMillisecond);

}  // namespace
