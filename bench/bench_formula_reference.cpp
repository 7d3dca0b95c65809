// The formula step per link, side by side with muparser (double precision) on the same chain
// and the same formulas. ORVANTE runs its real UserStep (80-bit, every status check); muparser
// gets the same five variables bound by pointer, the same limit, rounding and damping.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <cmath>
#include <cstring>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula.h"
#include "sim/numbers.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace {

struct Case {
  const char* Orvante;
  const char* Muparser;
};
// The default formula, then functions and powers (each fits the 30-character formula line).
// muparser's formula takes ABS(y) for the base where ORVANTE's power reports the error of a base
// of 0 or less (the link becomes 0), so that neither side computes NaN.
constexpr Case Cases[] = {
    {"2*y - ya + k* (dr-dl)", "2*y - ya + k*(dr-dl)"},
    {"2*y-ya+k*(dr-dl)-SQR(dl)/1E9", "2*y-ya+k*(dr-dl)-sqr(dl)/1e9"},
    {"ROUND(SQRT(ABS(y)))*2+k*dl", "round(sqrt(abs(y)))*2+k*dl"},
    {"y+TRUNC(dl/7)-ABS(dr)*k", "y+trunc(dl/7)-abs(dr)*k"},
    {"y+ABS(dr)^0.5-TRUNC(dl/7)", "y+abs(dr)^0.5-trunc(dl/7)"},
    {"SQR(dl)/1E7+SIN(y/1E6)*y^0.5", "sqr(dl)/1e7+sin(y/1e6)*abs(y)^0.5"},
    // a power with a positive base at every link, and a sine of a varying argument
    {"y+(ABS(dr)+1)^0.5*k", "y+(abs(dr)+1)^0.5*k"},
    {"y+SIN(dl/1E6)*1E5-COS(dr)", "y+sin(dl/1e6)*1e5-cos(dr)"},
};
constexpr int Links = 129;

double Sqr(double x) { return x * x; }

double Trunc(double x) { return std::trunc(x); }
double Round(double x) { return std::nearbyint(x); }

// The chains: 0, 128 links with a bell, one step taken so that YA differs from Y (most links
// at rest: Y, DL and DR 0); 1, every link displaced, two waves and a scatter of some thousand
// units, so that at every link Y, DL and DR differ from 0 and YA from Y.
enum Chain { Bell, Displaced };
constexpr const char* ChainNames[] = {"bell", "displaced"};

// Every link i of the buffer (-1 .. 129) displaced: no zero value, no two neighbours equal.
void Displace(sim::ChainBuffer& b, double phase) {
  std::uint32_t scatter = 12345;
  for (int i = -1; i <= 129; ++i) {
    scatter = scatter * 1103515245u + 12345u;
    const double wave = 1E7 * std::sin(2 * 3.14159265358979 * (i + phase) / 43) +
                        3E6 * std::cos(2 * 3.14159265358979 * (i + 2 * phase) / 17);
    std::int32_t v = static_cast<std::int32_t>(std::lrint(wave)) + static_cast<std::int32_t>(scatter >> 20) - 2048;
    while (v == 0 || (i > -1 && v == b[i - 1])) ++v;
    b[i] = v;
  }
}

sim::ChainBuffer Saved[4];
void Scene(Chain chain) {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  sim::SetChainLength(128);
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
  if (chain == Bell) {
    sim::AddBell(50);
    sim::WaveStep();
  } else {
    Displace(*sim::yCur, 0);
    Displace(*sim::yOld, 0.4);
  }
  Saved[0] = *sim::yNew, Saved[1] = *sim::yCur, Saved[2] = *sim::yOld, Saved[3] = *sim::yOlder;
}
void Restore() {
  *sim::yNew = Saved[0], *sim::yCur = Saved[1], *sim::yOld = Saved[2], *sim::yOlder = Saved[3];
}

void PerLink(benchmark::State& state, const char* label) {
  state.counters["per_link"] = benchmark::Counter(Links, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
  state.SetLabel(std::string(ChainNames[state.range(1)]) + " " + label);
}

// How many links of the chain the double path leaves to the extended evaluation.
int UndecidedLinks(const char* text) {
  static formula::LinkValues link;
  formula::ScannedFormula scanned;
  formula::CompiledFormula form;
  formula::ScanFormula(text, scanned);
  if (!formula::CompileFormula(scanned, &link, form) || !form.DoubleEligible) return Links;
  int undecided = 0;
  for (int i = 0; i < Links; ++i) {
    link = formula::LinkValues{.Y = Saved[1][i], .YA = Saved[2][i], .DL = sim::SubSat(Saved[1][i], Saved[1][i - 1]),
                               .DR = sim::SubSat(Saved[1][i + 1], Saved[1][i]), .K = sim::Coupling};
    std::int32_t value = 0;
    undecided += formula::RunDoubleToStep(form, value) == formula::DoubleOutcome::Undecided;
  }
  return undecided;
}

void BM_OrvanteStep(benchmark::State& state) {
  const Case& c = Cases[state.range(0)];
  Scene(static_cast<Chain>(state.range(1)));
  formula::FormulaText() = c.Orvante;
  for (auto _ : state) {
    Restore();
    formula::UserStep();
    benchmark::ClobberMemory();
  }
  state.counters["links_extended"] = UndecidedLinks(c.Orvante);
  PerLink(state, c.Orvante);
}

void BM_MuparserStep(benchmark::State& state) {
  const Case& c = Cases[state.range(0)];
  Scene(static_cast<Chain>(state.range(1)));
  double y = 0, ya = 0, k = sim::Coupling, dl = 0, dr = 0;
  mu::Parser p;
  p.DefineVar("y", &y);
  p.DefineVar("ya", &ya);
  p.DefineVar("k", &k);
  p.DefineVar("dl", &dl);
  p.DefineVar("dr", &dr);
  p.DefineFun("sqr", Sqr);
  p.DefineFun("trunc", Trunc);
  p.DefineFun("round", Round);
  p.SetExpr(c.Muparser);
  const std::int32_t* cur = &Saved[1][0];
  const std::int32_t* old = &Saved[2][0];
  static std::int32_t out[Links];
  const double d = sim::Damping;
  int differing = 0;
  Restore();
  formula::FormulaText() = c.Orvante;
  formula::UserStep();
  for (auto _ : state) {
    for (int i = 0; i < Links; ++i) {
      y = cur[i];
      ya = old[i];
      dl = static_cast<double>(cur[i]) - cur[i - 1];
      dr = static_cast<double>(cur[i + 1]) - cur[i];
      double v = p.Eval();
      if (!(v == v)) v = 0;
      v = std::fmin(std::fmax(v, -2147000000.0), 2147000000.0);
      out[i] = static_cast<std::int32_t>(std::lrint(std::lrint(v) * d));
    }
    benchmark::ClobberMemory();
  }
  for (int i = 0; i < Links; ++i) differing += out[i] != (*sim::yCur)[i];
  state.counters["links_differing_from_80bit"] = differing;
  PerLink(state, c.Muparser);
}

}  // namespace

// Arguments: the formula, the chain.
BENCHMARK(BM_OrvanteStep)->ArgsProduct({benchmark::CreateDenseRange(0, std::size(Cases) - 1, 1), {Bell, Displaced}});
BENCHMARK(BM_MuparserStep)->ArgsProduct({benchmark::CreateDenseRange(0, std::size(Cases) - 1, 1), {Bell, Displaced}});
