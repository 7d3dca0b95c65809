// The formula module as the rest of the program sees it.
#pragma once

#include "formula/evaluator.h"
#include "formula/scanner.h"
#include "formula/tokens.h"
#include "formula/user_step.h"
#include "formula/variables.h"
