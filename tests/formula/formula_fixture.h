// A known start for every formula test: chain at rest after NewAll, variables set up, and the
// stack-overflow message replaced by a counter.
#pragma once

#include <gtest/gtest.h>

#include "formula/formula.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "sim/steps.h"

namespace formula_test {

inline int OverflowMessages = 0;
inline void CountOverflowMessage() { ++OverflowMessages; }

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetForTests();
    sim::InitSimulationModule();
    sim::NewAll();
    formula::ResetFormulaModule();
    formula::SetUpFormulaVariables();
    formula::StackOverflowMessage = CountOverflowMessage;
    OverflowMessages = 0;
  }
  void TearDown() override { formula::ResetFormulaModule(); }

  static void SetLinkVariables(formula::Extended y, formula::Extended ya, formula::Extended dl,
                               formula::Extended dr) {
    formula::SetVariable(formula::CodeY, 1, y);
    formula::SetVariable(formula::CodeYA, 1, ya);
    formula::SetVariable(formula::CodeDL, 1, dl);
    formula::SetVariable(formula::CodeDR, 1, dr);
  }
};

}  // namespace formula_test
