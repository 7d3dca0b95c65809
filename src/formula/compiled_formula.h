// A scanned formula turned into straight-line accumulator code with its operands bound by
// pointer, for the user step's inner loop. Same result and status as EvaluateScanned.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/evaluator.h"
#include "formula/variables.h"
#include "sim/chain.h"

namespace formula {

// The per-link values the user step hands to the formula without going through the variable
// records: Y, YA, DL and DR of the link and the coupling K.
struct LinkValues {
  std::int32_t Y = 0, YA = 0, DL = 0, DR = 0;
  float K = 0;
};

// Where an operand is read from.
enum class Source : std::uint8_t { Constant, Record, Integer, Single };
struct Operand {
  Source From = Source::Record;
  const void* Where = nullptr;        // Record: Extended; Integer: int32; Single: float
};

struct CompiledStep {
  Extended Value = 0;                 // constant operand
  Extended Value2 = 0;                // the second constant operand of a pair
  const void* Where = nullptr;        // operand in a record, a link slot or the coupling
  const void* Where2 = nullptr;       // the second operand of a pair
  double D = 0, DE = 0;               // a constant operand in double and its distance from Value
  double D2 = 0, DE2 = 0;             // the same for Value2
  std::uint16_t First = 0, Count = 0; // Range: the summed terms in CompiledFormula::Terms
  std::uint8_t Code = 0;              // an operation with its operand kind (compiled_formula.cpp)
};

struct CompiledFormula {
  bool Valid = false;                 // compiled from an accepted formula
  bool HasVariables = false;
  bool ConversionError = false;
  std::vector<CompiledStep> Steps;    // ends with the end step
  std::vector<Operand> Terms;         // the defined variables of each range, in summing order
  std::vector<const TVariable*> Records;   // every record read: its flags decide MathError
  std::uint32_t Generation = 0;       // VariableTableGeneration when compiled
  const LinkValues* Link = nullptr;   // the link slots Y, YA, DL, DR, K are bound to, or none
  bool DoubleEligible = false;        // RunDoubleToStep may be tried (no range, no bad number)
  bool DoubleFirst = false;           // and is worth trying first: it saves extended functions
};

// Compiles an accepted scanned formula against the variable table as it is now. With link
// given, the defined variables Y, YA, K, DL and DR (row 1) are read from it instead of from
// their records. False (and Valid false) when the formula was not accepted.
bool CompileFormula(const ScannedFormula& scanned, const LinkValues* link, CompiledFormula& out);

// True while the table still holds the records the form was compiled against.
inline bool CompiledIsCurrent(const CompiledFormula& f) {
  return f.Valid && f.Generation == VariableTableGeneration;
}

// Runs a valid compiled formula: the result and status EvaluateScanned gives for the same
// variable values; MathError, TokenError and HasVariables are left as it leaves them.
Extended RunCompiled(const CompiledFormula& f, std::int16_t& status);

// The user step's value of a link, R(v limited to +-2 147 000 000), computed in double with a
// running bound on the distance from the extended value. Value: the bound proves that the
// extended evaluation gives this integer without an arithmetic error (status 1 or 2).
// ArithmeticError: it proves that the extended evaluation reports one (status 5 or 6, and 0).
// Undecided (a tie, a domain limit within reach, a value too large): nothing is changed, and
// only the extended evaluation can tell. Needs DoubleEligible; sets MathError, TokenError and
// HasVariables as RunCompiled does when it decides.
enum class DoubleOutcome { Undecided, Value, ArithmeticError };
// With recordsValid the caller has found DoubleRecordsValid true since the records last changed.
DoubleOutcome RunDoubleToStep(const CompiledFormula& f, std::int32_t& limited, bool recordsValid = false);

// The double path for the links 0..n of a chain at once, its form bound to link (set to each
// link's Y, YA, DL, DR in turn; K as it is): values[i] and outcomes[i] as RunDoubleToStep gives
// them, but the evaluation flags left alone (SetDoubleOutcomeFlags sets them as it would).
// Needs DoubleEligible and DoubleRecordsValid.
void RunDoubleOverLinks(const CompiledFormula& f, LinkValues& link, const sim::ChainBuffer& cur,
                        const sim::ChainBuffer& old, int n, std::int32_t* values, DoubleOutcome* outcomes);
void SetDoubleOutcomeFlags(const CompiledFormula& f, DoubleOutcome outcome);

// False when a record the formula reads is invalid or undefined: the double path leaves such a
// formula undecided (the extended evaluation reports the error).
bool DoubleRecordsValid(const CompiledFormula& f);

}  // namespace formula
