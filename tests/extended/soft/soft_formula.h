// The formula module built a second time with the page's software extended type (namespace
// formula_soft), seen through plain types so that the desktop's module can sit beside it.
#pragma once

#include <cstdint>
#include <string>

namespace softformula {

// The formula module's start-up state, variables defined.
void Start();
// Scans and compiles the formula; false when it is not accepted.
bool Compile(const std::string& text);
// The compiled formula's step value (R of the value limited) and status for one link, as the
// extended evaluation gives them.
std::int32_t Evaluate(std::int32_t y, std::int32_t ya, std::int32_t dl, std::int32_t dr, float k, int& status);
// The text evaluator's value, rounded to double, and status (variables as last evaluated).
double EvaluateText(const std::string& text, int& status);

}  // namespace softformula
