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

#include "formula/arithmetic.h"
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
      const std::int32_t expected = formula::StepValue(exact);
      if (outcome == formula::DoubleOutcome::Undecided) {
        const formula::Extended limited = std::clamp<formula::Extended>(exact, -2147000000, 2147000000);
        report.undecidedTies += status < 4 && formula::Abs(limited - formula::RoundToInteger(limited)) == 0.5;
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

// Constants at the domain and range limits of the functions, the step limit and divisions
// near 0, with the step value worked out by hand (before the damping); error: the extended
// evaluation reports an arithmetic error, so the link becomes 0. Link values Y = 1000,
// YA = DR = 0, K = 0.03 and the DL given. The nearest double of several constants is the limit
// itself, with a distance far below half a unit in its last place.
struct LimitCase {
  const char* text;
  std::int32_t dl;
  bool error;
  std::int32_t value;
};
inline constexpr LimitCase LimitCases[] = {
    {"EXP(-11356.0000000000001)+Y", 0, true, 0},
    {"EXP(-11355.9999999999999)+Y", 0, false, 1000},
    {"EXP(-11356)+Y", 0, false, 1000},
    {"EXP(11356.0000000000001)", 0, true, 0},
    {"EXP(11356)", 0, false, 2147000000},
    {"ROUND(1000000000.00000005)", 0, true, 0},
    {"ROUND(1000000000.00000005)^1", 0, true, 0},
    {"ROUND(-1000000000.00000005)", 0, true, 0},
    {"ROUND(ABS(-1000000000.0000000006))*DL", 3, true, 0},
    {"ROUND(999999999.99999995)", 0, false, 1000000000},
    {"ROUND(-999999999.99999995)", 0, false, -1000000000},
    {"ROUND(1000000000)", 0, false, 1000000000},
    {"ROUND(999999999.5)", 0, false, 1000000000},
    {"TRUNC(1000000000.00000005)", 0, true, 0},
    {"TRUNC(-1000000000.00000005)", 0, true, 0},
    {"TRUNC(999999999.99999995)", 0, false, 999999999},
    {"TRUNC(-1000000000)+Y", 0, false, -999999000},
    {"LN(1E-300*1E-300)+Y", 0, false, -382},
    {"LN(0*Y)", 0, true, 0},
    {"SQRT(-1E-300*1E-300)", 0, true, 0},
    {"SQRT(0*Y)+Y", 0, false, 1000},
    {"2^16383.9", 0, true, 0},
    {"2^-16383.9", 0, true, 0},
    {"2^30.9999999999999999", 0, false, 2147000000},
    {"Y/(1E-300*1E-300)", 0, false, 2147000000},
    {"-Y/(1E-300*1E-300)", 0, false, -2147000000},
    {"Y/DL", 0, true, 0},
    {"Y/(DL-0.0000000000000000001)", 0, false, -2147000000},
    {"2147000000.4999999+DR", 0, false, 2147000000},
    {"2147000000.5000001+DR", 0, false, 2147000000},
    {"-2147000000.5-DR", 0, false, -2147000000},
    {"2146999999.5+DR", 0, false, 2147000000},
    {"2146999998.5+DR", 0, false, 2146999998},
};

inline std::string LimitCaseFailure(const LimitCase& c, const char* path, bool error, std::int32_t value) {
  return std::string(c.text) + ": " + path + " gives " + (error ? "an error" : std::to_string(value)) +
         ", expected " + (c.error ? "an error" : std::to_string(c.value));
}

// The text evaluator, the compiled form and the double path on one row of LimitCases.
inline std::string CheckLimitCase(const LimitCase& c) {
  static formula::LinkValues link;
  static formula::ScannedFormula scanned;
  static formula::CompiledFormula form;
  {
    link = formula::LinkValues{.Y = 1000, .YA = 0, .DL = c.dl, .DR = 0, .K = 0.03f};
    formula::SetVariable(formula::CodeY, 1, link.Y);
    formula::SetVariable(formula::CodeYA, 1, link.YA);
    formula::SetVariable(formula::CodeDL, 1, link.DL);
    formula::SetVariable(formula::CodeDR, 1, link.DR);
    formula::SetVariable(formula::CodeK, 1, link.K);
    std::int16_t status = -1;
    const formula::Extended text = formula::EvaluateFormula(c.text, status);
    const std::int32_t textValue = formula::StepValue(text);
    if (status == 0) return std::string(c.text) + ": syntax error";
    if ((status >= 5) != c.error || (!c.error && textValue != c.value))
      return LimitCaseFailure(c, "the text evaluator", status >= 5, textValue);
    formula::ScanFormula(c.text, scanned);
    if (!formula::CompileFormula(scanned, &link, form)) return std::string(c.text) + ": not compiled";
    const formula::Extended compiled = formula::RunCompiled(form, status);
    const std::int32_t compiledValue = formula::StepValue(compiled);
    if ((status >= 5) != c.error || (!c.error && compiledValue != c.value))
      return LimitCaseFailure(c, "the compiled form", status >= 5, compiledValue);
    if (!form.DoubleEligible) return "";
    std::int32_t fast = 0;
    const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
    if (outcome == formula::DoubleOutcome::Undecided) return "";
    const bool error = outcome == formula::DoubleOutcome::ArithmeticError;
    if (error != c.error || (!error && fast != c.value)) return LimitCaseFailure(c, "the double path", error, fast);
  }
  return "";
}
// Every row; the failures joined by "; ".
inline std::string CheckLimitCases() {
  std::string failures;
  for (const LimitCase& c : LimitCases) {
    const std::string f = CheckLimitCase(c);
    if (!f.empty()) failures += (failures.empty() ? "" : "; ") + f;
  }
  return failures;
}

// The whole step: a bell at link 40, one step of a formula that is an arithmetic error at
// every link flattens the chain; its control keeps the bell (damped).
inline std::string CheckLimitStep(const char* text, bool flattens) {
  StartFastPathChecks();
  sim::AddBell(40);
  const sim::ChainBuffer before = *sim::yCur;
  formula::FormulaText() = text;
  formula::UserStep();
  const sim::ChainBuffer& after = *sim::yCur;
  if (before[40] < 1000000) return "no bell to keep";
  for (int i = 1; i < sim::ChainLength; ++i) {
    const std::int32_t expected = flattens ? 0 : sim::Round32(static_cast<sim::Extended>(before[i]) * sim::Damping);
    if (after[i] != expected)
      return std::string(text) + ": link " + std::to_string(i) + " is " + std::to_string(after[i]) + ", expected " +
             std::to_string(expected);
  }
  return "";
}

// Where a software extended type once went its own way: a division by a significand of all ones,
// EXP and LN beyond the double range, and constants and results that a type of more precision
// than 64 bits holds differently. Link values Y = 1024, the rest 0; the step values as the
// desktop's 80-bit evaluation gives them, worked out by hand: 1024 / COS (1E-17) is 1024 (the
// cosine rounds to 1); ATAN (16 - 1E-33) is ATAN (16), whose R is 2 (ATAN (8) would be too, so
// its value is compared: 1.508377516798939...); EXP (710) is 2.2E308, beyond the step limit;
// LN (1E-330) is -759.853; 2.5^2 as EXP (2 LN 2.5) comes out below 6.25 in 80 bits, so its root is
// below 2.5 and R gives 2; 1000000000.0000000000000000003 is 1E9 in 80 bits.
struct PageCase {
  const char* text;
  std::int32_t value;
  double approximately;   // the value itself to 1E-15, where not 0
};
inline constexpr PageCase PageCases[] = {
    {"Y/COS(1E-17)", 1024, 1024},
    {"Y/COS(1E-17)+1E-400", 1024, 1024},
    {"ATAN(16-1E-33)", 2, 1.5083775167989392707},
    {"Y+EXP(710)", 2147000000, 0},
    {"Y+LN(1E-320*1E-10)", 264, 0},
    {"LN(1E-320*1E-10)", -760, -759.85308068803507573},
    {"SQRT(2.5^2)+SIN(0)", 2, 0},
    {"ROUND(1000000000.0000000000000000003)", 1000000000, 1000000000},
};

// The text evaluator and the compiled form on each row of PageCases; the failures joined.
inline std::string CheckPageCases() {
  static formula::LinkValues link;
  static formula::ScannedFormula scanned;
  static formula::CompiledFormula form;
  std::string failures;
  link = formula::LinkValues{.Y = 1024, .YA = 0, .DL = 0, .DR = 0, .K = 0.03f};
  formula::SetVariable(formula::CodeY, 1, link.Y);
  formula::SetVariable(formula::CodeYA, 1, 0);
  formula::SetVariable(formula::CodeDL, 1, 0);
  formula::SetVariable(formula::CodeDR, 1, 0);
  for (const PageCase& c : PageCases) {
    std::int16_t status = -1;
    const formula::Extended text = formula::EvaluateFormula(c.text, status);
    std::string failure;
    if (status != 1 && status != 2) failure = "status " + std::to_string(status);
    else if (formula::StepValue(text) != c.value) failure = "step value " + std::to_string(formula::StepValue(text));
    else if (c.approximately != 0 && !(std::fabs(static_cast<double>(text) - c.approximately) <= 1e-15 * std::fabs(c.approximately)))
      failure = "value " + std::to_string(static_cast<double>(text));
    formula::ScanFormula(c.text, scanned);
    if (failure.empty() && formula::CompileFormula(scanned, &link, form)) {
      const std::int32_t compiled = formula::StepValue(formula::RunCompiled(form, status));
      if (compiled != c.value) failure = "compiled step value " + std::to_string(compiled);
      std::int32_t fast = 0;
      if (form.DoubleEligible) {
        const formula::DoubleOutcome outcome = formula::RunDoubleToStep(form, fast);
        if (outcome == formula::DoubleOutcome::ArithmeticError) failure = "the double path reports an error";
        if (outcome == formula::DoubleOutcome::Value && fast != c.value) failure = "double path " + std::to_string(fast);
      }
    }
    if (!failure.empty()) failures += (failures.empty() ? "" : "; ") + std::string(c.text) + ": " + failure;
  }
  return failures;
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
