// The fast paths against the extended reference, shared by the native differential test and
// its wasm twin (tests/web): the formula's double path with its error bound, and the wave and
// heat links' double products and one-branch sums. Values are built to sit next to rounding
// ties and range limits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "formula/compiled_formula.h"
#include "formula/formula.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace testsupport {

struct FastPathReport {
  long evaluations = 0;
  long decided = 0;          // the double path gave a value or an error
  long errors = 0;           // ... of which arithmetic errors
  long undecidedTies = 0;    // exact ties of the final rounding, left to the extended path
  std::string failure;       // the first disagreement, empty when there was none
};

// Integers at the edges the paths decide on: 0 and small values (exact ties after halving),
// the 32-bit and step limits, 2^29 and 2^30, the damping threshold, the standard amplitude.
inline std::int32_t EdgeValue(std::mt19937& rng) {
  static const std::int64_t centres[] = {0, 1, 2, 7, 1 << 28, 1 << 29, 1 << 30, INT32_MAX,
                                         2147000000, 50000000, 10000000, 25000000, 1000000000};
  std::uniform_int_distribution<int> pick(0, std::size(centres) - 1), jitter(-3, 3), sign(0, 1);
  if (pick(rng) == 0) return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng);
  std::int64_t v = centres[pick(rng)] + jitter(rng);
  if (sign(rng)) v = -v;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Formulas with every operation and function; halves, quarters and small divisors make exact
// ties of the final rounding common, large factors push values to the limits.
inline std::string RandomFormula(std::mt19937& rng, int depth) {
  static const char* const leaves[] = {"Y", "YA", "K", "DL", "DR", "A", "2", "0.5", ".25", "3",
                                       "1E6", "1E-6", "7", "2147000000", "1E9", "0.1", "1E300"};
  static const char* const ops[] = {"+", "-", "*", "/", "^", "*-", "/2+", "*0.5-"};
  static const char* const funcs[] = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN",
                                      "SQRT", "SQR", "TRUNC"};
  std::uniform_int_distribution<int> pick(0, 9);
  const int choice = depth <= 0 ? 0 : pick(rng);
  if (choice < 3) return leaves[std::uniform_int_distribution<int>(0, std::size(leaves) - 1)(rng)];
  if (choice < 7)
    return RandomFormula(rng, depth - 1) + ops[std::uniform_int_distribution<int>(0, std::size(ops) - 1)(rng)] +
           RandomFormula(rng, depth - 1);
  if (choice < 9)
    return std::string(funcs[std::uniform_int_distribution<int>(0, std::size(funcs) - 1)(rng)]) + "(" +
           RandomFormula(rng, depth - 1) + ")";
  return "(" + RandomFormula(rng, depth - 1) + ")";
}

// The benchmark's formulas, and powers with exact and inexact exponents of every size.
inline constexpr const char* FixedFormulas[] = {
    "2*Y - YA + K* (DR-DL)",        "2*Y-YA+K*(DR-DL)-SQR(DL)/1E9", "ROUND(SQRT(ABS(Y)))*2+K*DL",
    "Y+TRUNC(DL/7)-ABS(DR)*K",      "Y+ABS(DR)^0.5-TRUNC(DL/7)",    "SQR(DL)/1E7+SIN(Y/1E6)*Y^0.5",
    "Y+(ABS(DR)+1)^0.5*K",          "Y+SIN(DL/1E6)*1E5-COS(DR)",    "1E9/(ABS(DL)+1)^1.5",
    "ABS(DL)^K*1E3",                "(DR/1E9+1)^YA",                "2^(DL/1E8)",
    "ABS(Y/7)^3",                   "(ABS(DR)/2+.25)^0.5",          "ABS(DL)^0.5^0.5*1E4",
    "(ABS(Y)+1)^(DR/1E9)",
};

// The simulation and formula modules as start-up leaves them.
inline void StartFastPathChecks() {
  sim::ResetForTests();
  sim::InitSimulationModule();
  sim::NewAll();
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
}

// Wherever the double path decides, the extended evaluation gives the same step value and
// the same status class. The formulas are random ones, or taken in turn from a given set.
inline FastPathReport CheckFormulaDoublePath(long evaluations, unsigned seed,
                                             std::span<const char* const> formulas = {}) {
  FastPathReport report;
  std::mt19937 rng(seed);
  static formula::LinkValues link;
  static formula::ScannedFormula scanned;
  static formula::CompiledFormula form;
  const float couplings[] = {0.03f, 0.1f, 0.5f, 1.0f, 0.0f};
  for (std::size_t turn = 0; report.evaluations < evaluations && report.failure.empty(); ++turn) {
    const std::string text = formulas.empty() ? RandomFormula(rng, 1 + static_cast<int>(rng() % 4))
                                              : formulas[turn % formulas.size()];
    formula::ScanFormula(text, scanned);
    if (!formula::CompileFormula(scanned, &link, form) || !form.DoubleEligible) {
      if (!formulas.empty()) report.failure = text + ": not taken by the double path";
      continue;
    }
    for (int v = 0; v < 200 && report.failure.empty(); ++v, ++report.evaluations) {
      link.Y = EdgeValue(rng);
      link.YA = EdgeValue(rng);
      link.DL = EdgeValue(rng);
      link.DR = EdgeValue(rng);
      link.K = couplings[rng() % std::size(couplings)];
      std::int32_t fast = 0;
      const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
      std::int16_t status = -1;
      const formula::Extended exact = formula::RunCompiled(form, status);
      const std::int32_t expected = sim::Round32(std::clamp<formula::Extended>(exact, -2147000000, 2147000000));
      if (outcome == formula::DoubleOutcome::Undecided) {
        report.undecidedTies += status < 4 && std::fabs(exact - std::nearbyint(exact)) == 0.5L;
        continue;
      }
      ++report.decided;
      const bool error = outcome == formula::DoubleOutcome::ArithmeticError;
      report.errors += error;
      if ((status >= 5) != error || fast != expected)
        report.failure = text + " Y=" + std::to_string(link.Y) + " YA=" + std::to_string(link.YA) +
                         " DL=" + std::to_string(link.DL) + " DR=" + std::to_string(link.DR) +
                         " K=" + std::to_string(link.K) + ": double " + std::to_string(fast) +
                         (error ? " (error)" : "") + ", extended " + std::to_string(expected) +
                         " status " + std::to_string(status);
    }
  }
  return report;
}

// The checked links as written, against the fast step rules, link by link.
inline std::int32_t WaveLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, std::int32_t o,
                                      float k, double d) {
  std::int32_t a = sim::Round32(static_cast<sim::Extended>(sim::Lap(l, m, r)) * k);
  std::int32_t y = sim::AddSat(sim::SubSat(sim::TwiceSat(m), o), a);
  return sim::Round32(static_cast<sim::Extended>(y) * d);
}
inline std::int32_t HeatLinkReference(std::int32_t l, std::int32_t m, std::int32_t r, float dk) {
  return sim::AddSat(m, sim::Round32(static_cast<sim::Extended>(sim::Lap(l, m, r)) * dk));
}

inline FastPathReport CheckStepRule(bool heat, long evaluations, unsigned seed) {
  FastPathReport report;
  std::mt19937 rng(seed);
  sim::SetChainLength(128);
  const int n = sim::ActiveLength();
  // Couplings with full mantissas make the exact products miss double by one bit; halves and
  // quarters make exact ties.
  const float constants[] = {0.03f, 0.1f, 0.7f, 0.25f, 0.5f, 0.01f, 0.013f};
  while (report.evaluations < evaluations && report.failure.empty()) {
    const float k = constants[rng() % std::size(constants)];
    sim::Coupling = sim::Diffusion = k;
    sim::Coupling2 = sim::Diffusion2 = 2 * k;
    sim::MaterialIndex = static_cast<std::int16_t>(rng() % 2 ? 40 : 1000);
    sim::Damping = rng() % 4 == 0 ? 1.0 : 0.99999999;
    for (int i = sim::FirstIndex; i <= sim::LastIndex; ++i) {
      (*sim::yCur)[i] = EdgeValue(rng);
      (*sim::yOld)[i] = EdgeValue(rng);
    }
    const sim::ChainBuffer cur = *sim::yCur, old = *sim::yOld;
    if (heat) sim::HeatStep(); else sim::WaveStep();
    for (int i = 1; i < n; ++i, ++report.evaluations) {   // the ends may overwrite links 0 and N
      const bool second = i > sim::MaterialIndex;
      const std::int32_t expected =
          heat ? HeatLinkReference(cur[i - 1], cur[i], cur[i + 1], second ? sim::Diffusion2 : sim::Diffusion)
               : WaveLinkReference(cur[i - 1], cur[i], cur[i + 1], old[i],
                                   second ? sim::Coupling2 : sim::Coupling, sim::Damping);
      if ((*sim::yCur)[i] != expected && report.failure.empty())
        report.failure = std::string(heat ? "heat" : "wave") + " link " + std::to_string(i) + " k " +
                         std::to_string(k) + ": " + std::to_string((*sim::yCur)[i]) + " instead of " +
                         std::to_string(expected);
    }
  }
  return report;
}

}  // namespace testsupport
