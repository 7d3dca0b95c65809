// The user-formula time step and the formula module's initial state.
#include "formula/user_step.h"

#include <cmath>
#include <cstdint>

#include "formula/compiled_formula.h"
#include "formula/evaluator.h"
#include "formula/variables.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/numbers.h"
#include "sim/steps.h"

namespace formula {

std::string DefaultFormula;
std::string InitialFormula;
std::int16_t FormulaStatus = 0;
bool UseScannedFormula = true;

namespace {

std::string ModuleFormula;
std::string* BoundFormula = nullptr;

// The token stream of the text last evaluated through EvaluateCached.
ScannedFormula Scanned;
std::string ScannedText;
bool ScannedValid = false;

// Its compiled forms: reading every variable from its record, and for UserStep with the
// link's values bound by pointer.
CompiledFormula CachedForm;
CompiledFormula StepForm;
LinkValues StepLink;

void PrepareScanned(std::string_view text) {
  if (ScannedValid && ScannedText == text) return;
  ScanFormula(text, Scanned);
  ScannedText.assign(text);
  ScannedValid = true;
  CachedForm.Valid = StepForm.Valid = false;
}

// The compiled form of the scanned text, compiled again after the variable table changed;
// nullptr for a formula that was not accepted.
const CompiledFormula* Compiled(CompiledFormula& form, const LinkValues* link) {
  if (!Scanned.Accepted) return nullptr;
  if (!CompiledIsCurrent(form)) CompileFormula(Scanned, link, form);
  return form.Valid ? &form : nullptr;
}

// A step's result stays inside the displacement range with a margin.
constexpr Extended StepLimit = 2147000000.0;

// R(v) limited to the 32-bit range, NaN giving 0: sim::Round32 in the formula's extended type.
std::int32_t Round32(Extended v) {
#if ORVANTE_SOFT_EXTENDED
  if (!(v == v)) return 0;
  const long long r = v > 0x1p62 ? INT64_MAX : v < -0x1p62 ? INT64_MIN : NearestInt64(v);
  return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(r);
#else
  return sim::Round32(v);
#endif
}

// R (y × d) in the formula's extended type, y kept where the rule proves the product rounds
// back to it.
std::int32_t Damped(std::int32_t y, const sim::DampingRule& rule, Extended d) {
  const std::uint32_t magnitude = y < 0 ? 0u - static_cast<std::uint32_t>(y) : static_cast<std::uint32_t>(y);
  if (magnitude <= rule.KeptMagnitude) [[likely]] return y;
  return Round32(static_cast<Extended>(y) * d);
}

}  // namespace

std::int32_t StepValue(Extended v) {
  if (!(v == v)) return 0;
  if (v > StepLimit) v = StepLimit;
  if (v < -StepLimit) v = -StepLimit;
  return Round32(v);
}

std::string& FormulaText() { return BoundFormula != nullptr ? *BoundFormula : ModuleFormula; }

void BindFormulaText(std::string* line) { BoundFormula = line; }

Extended EvaluateCached(std::string_view text, std::int16_t& status) {
  PrepareScanned(text);
  if (const CompiledFormula* form = Compiled(CachedForm, nullptr)) return RunCompiled(*form, status);
  return EvaluateScanned(Scanned, status);
}

void InitFormulaModule() {
  sim::UserStepRule = UserStep;
  DefaultFormula.assign(DefaultFormulaText);
  InitialFormula = DefaultFormula;
  ModuleFormula = DefaultFormula;
  ClearVariableTable();
}

void ResetFormulaModule() {
  BindFormulaText(nullptr);
  ResetEvaluator();
  InitFormulaModule();
  FormulaStatus = 0;
  UseScannedFormula = true;
  ScannedValid = false;
  ScannedText.clear();
  Scanned.Count = 0;
  CachedForm.Valid = StepForm.Valid = false;
}

void SetUpFormulaVariables() {
  Extended y = 0, yNew = 0, yOld = 0, dl = 0, dr = 0;
  if (sim::yCur != nullptr && sim::yNew != nullptr && sim::yOld != nullptr) {
    const sim::ChainBuffer& cur = *sim::yCur;
    y = cur[3];
    yNew = (*sim::yNew)[3];
    yOld = (*sim::yOld)[3];
    dl = sim::SubSat(cur[3], cur[2]);
    dr = sim::SubSat(cur[4], cur[3]);
  }
  DefineVariable(CodeY, 1, y);
  DefineVariable(CodeYN, 1, yNew);
  DefineVariable(CodeYA, 1, yOld);
  DefineVariable(CodeK, 1, sim::Coupling);
  DefineVariable(CodeDL, 1, dl);
  DefineVariable(CodeDR, 1, dr);
  DefineVariable(CodeA, 1, 100000000000.0);
}

void UserStep() {
  if (sim::yNew == nullptr || sim::yCur == nullptr || sim::yOld == nullptr) return;
  sim::ChainBuffer& next = *sim::yNew;
  const sim::ChainBuffer& cur = *sim::yCur;
  const sim::ChainBuffer& old = *sim::yOld;
  // A damaged configuration may hold any chain length; no access may leave -1..131. The same
  // limit as the other rules and the ends use.
  const int n = sim::ActiveLength();
  const std::string& text = FormulaText();
  if (UseScannedFormula) PrepareScanned(text);
  const Extended damping = sim::Damping;
  const Extended coupling = sim::Coupling;
  const CompiledFormula* form = UseScannedFormula ? Compiled(StepForm, &StepLink) : nullptr;
  if (form != nullptr) {
    // The link's values go straight to the compiled formula; the records receive what the last
    // link's SetVariable calls would have left in them.
    StepLink.K = sim::Coupling;
    const sim::DampingRule damp = sim::MakeDampingRule(sim::Damping);
    std::int32_t dl = 0, dr = 0;
    // No record changes during the loop, so their flags are looked at once. The double path
    // takes every link first; the links it leaves go the extended way in their order, and the
    // flags end as the last link's evaluation leaves them.
    const bool tryDouble = form->DoubleFirst && DoubleRecordsValid(*form);
    std::int32_t quickValue[sim::MaxChainLength + 1];
    DoubleOutcome quick[sim::MaxChainLength + 1];
    if (tryDouble) RunDoubleOverLinks(*form, StepLink, cur, old, n, quickValue, quick);
    for (int i = 0; i <= n; ++i) {
      std::int32_t r = 0;
      if (tryDouble && quick[i] != DoubleOutcome::Undecided) {
        r = quickValue[i];
      } else {
        StepLink.Y = cur[i];
        StepLink.YA = old[i];
        StepLink.DL = sim::SubSat(cur[i], cur[i - 1]);
        StepLink.DR = sim::SubSat(cur[i + 1], cur[i]);
        r = StepValue(RunCompiled(*form, FormulaStatus));
      }
      next[i] = Damped(r, damp, damping);
    }
    if (tryDouble && quick[n] != DoubleOutcome::Undecided) {
      FormulaStatus = static_cast<std::int16_t>((form->HasVariables ? 2 : 1) +
                                                (quick[n] == DoubleOutcome::ArithmeticError ? 4 : 0));
      SetDoubleOutcomeFlags(*form, quick[n]);
    }
    dl = sim::SubSat(cur[n], cur[n - 1]);
    dr = sim::SubSat(cur[n + 1], cur[n]);
    SetVariable(CodeY, 1, cur[n]);
    SetVariable(CodeYA, 1, old[n]);
    SetVariable(CodeK, 1, coupling);
    SetVariable(CodeDL, 1, dl);
    SetVariable(CodeDR, 1, dr);
    sim::ApplyFriction(n);
    if (sim::RightBoundaryProc != nullptr) sim::RightBoundaryProc();
    if (sim::LeftBoundaryProc != nullptr) sim::LeftBoundaryProc();
    sim::RotateBuffers();
    return;
  }
  BeginStepMessages();
  for (int i = 0; i <= n; ++i) {
    const std::int32_t dl = sim::SubSat(cur[i], cur[i - 1]);
    const std::int32_t dr = sim::SubSat(cur[i + 1], cur[i]);
    SetVariable(CodeY, 1, cur[i]);
    SetVariable(CodeYA, 1, old[i]);
    SetVariable(CodeK, 1, coupling);
    SetVariable(CodeDL, 1, dl);
    SetVariable(CodeDR, 1, dr);
    Extended v = UseScannedFormula ? EvaluateScanned(Scanned, FormulaStatus)
                                   : EvaluateFormula(text, FormulaStatus);
    next[i] = StepValue(v);
    next[i] = Round32(static_cast<Extended>(next[i]) * damping);
  }
  EndStepMessages();
  sim::ApplyFriction(n);
  if (sim::RightBoundaryProc != nullptr) sim::RightBoundaryProc();
  if (sim::LeftBoundaryProc != nullptr) sim::LeftBoundaryProc();
  sim::RotateBuffers();
}

}  // namespace formula
