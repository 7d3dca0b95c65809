// Built with formula=formula_soft and ORVANTE_SOFT_EXTENDED=1, together with the formula sources.
#include "soft_formula.h"

#include "formula/compiled_formula.h"
#include "formula/formula.h"

// Holds one link record, one scanned formula and one compiled form for all calls. Start comes
// first, then Compile fills the form that later Evaluate calls run; EvaluateText takes its own
// text and needs no Compile.
static_assert(ORVANTE_SOFT_EXTENDED, "the software type");

namespace softformula {

namespace {
formula::LinkValues Link;
formula::ScannedFormula Scanned;
formula::CompiledFormula Form;
}  // namespace

void Start() {
  formula::ResetFormulaModule();
  formula::SetUpFormulaVariables();
}

bool Compile(const std::string& text) {
  formula::ScanFormula(text, Scanned);
  return formula::CompileFormula(Scanned, &Link, Form);
}

std::int32_t Evaluate(std::int32_t y, std::int32_t ya, std::int32_t dl, std::int32_t dr, float k, int& status) {
  // The form was compiled against the address of Link, so new values are assigned in place. The
  // variable records get the same values because EvaluateText reads those instead.
  Link = formula::LinkValues{.Y = y, .YA = ya, .DL = dl, .DR = dr, .K = k};
  formula::SetVariable(formula::CodeY, 1, y);
  formula::SetVariable(formula::CodeYA, 1, ya);
  formula::SetVariable(formula::CodeDL, 1, dl);
  formula::SetVariable(formula::CodeDR, 1, dr);
  formula::SetVariable(formula::CodeK, 1, k);
  std::int16_t s = -1;
  const std::int32_t v = formula::StepValue(formula::RunCompiled(Form, s));
  status = s;
  return v;
}

double EvaluateText(const std::string& text, int& status) {
  std::int16_t s = -1;
  const double v = static_cast<double>(formula::EvaluateFormula(text, s));
  status = s;
  return v;
}

}  // namespace softformula
