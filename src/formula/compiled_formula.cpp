// Compiles the reductions of a scanned formula into accumulator code and runs it.
//
// The value of every phrase is computed by the same operation on the same operands as in
// EvaluateScanned; only where the operands wait differs (the accumulator, a spill stack, or
// read straight from a constant, a record or a link slot). MathError is an OR of checks that
// do not depend on each other's order, so the checks may be regrouped:
// - a record's flags are tested once at the start for every record the formula reads;
// - a sum, difference, product, quotient or range that leaves the extended range sets MathError
//   in the evaluator. A non-finite value stays non-finite through +, -, *, negation, the power,
//   and every function but ATAN, or the operation reports an error of its own; only ATAN and a
//   divisor turn it back into a finite value. So the range test is needed only on the final
//   value and on results that reach an ATAN argument or a divisor; everything else is caught
//   by the test of the final value.
#include "formula/compiled_formula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formula/arithmetic.h"
#include "formula/compiled_codes.h"

namespace formula {

using namespace compiled;

namespace {

// ---- compilation: the reductions become a tree, the tree becomes accumulator code

struct Node {
  const Instruction* Ins;
  int Left = -1, Right = -1;   // operands; a unary operation has only Left
  bool NeedsRangeTest = false;
};

struct Compiler {
  const LinkValues* Link;
  CompiledFormula& Out;
  std::vector<Node> Nodes;

  void NoteRecord(const TVariable* r) {
    if (std::find(Out.Records.begin(), Out.Records.end(), r) == Out.Records.end())
      Out.Records.push_back(r);
  }

  // Where a variable is read from; false for an undefined one, which reads as 0.
  bool Bind(int code, int row, Operand& where) {
    if (code < 0 || code >= VariableCodes || row < 0 || row >= VariableRows) return false;
    const TVariable* r = VariableTable[code][row];
    if (r == nullptr) return false;
    NoteRecord(r);
    where = Operand{Source::Record, &r->Value};
    if (Link != nullptr && row == 1) {
      switch (code) {
        case CodeY: where = Operand{Source::Integer, &Link->Y}; break;
        case CodeYA: where = Operand{Source::Integer, &Link->YA}; break;
        case CodeDL: where = Operand{Source::Integer, &Link->DL}; break;
        case CodeDR: where = Operand{Source::Integer, &Link->DR}; break;
        case CodeK: where = Operand{Source::Single, &Link->K}; break;
        default: break;
      }
    }
    return true;
  }

  bool IsLeaf(int n) const {
    Op c = Nodes[n].Ins->Code;
    return c == Op::Number || c == Op::Variable;
  }

  bool PendingPush = false;   // a spill not yet emitted, to be fused with a following pair

  void Put(CompiledStep s) {
    if (PendingPush && s.Code < Push && s.Code / Kinds == Load) {   // spill and load in one step
      PendingPush = false;
      s.Code = PushLoadCode(static_cast<Source>(s.Code % Kinds));
    }
    if (PendingPush) {
      PendingPush = false;
      CompiledStep push;
      push.Code = Push;
      Out.Steps.push_back(push);
    }
    Out.Steps.push_back(s);
  }
  void Emit(std::uint8_t code) {
    if (code == Push) {
      PendingPush = true;
      return;
    }
    CompiledStep s;
    s.Code = code;
    Put(s);
  }

  // The source of the number or variable of node n.
  Source LeafSource(int n, Extended& value, const void*& where) {
    const Instruction& ins = *Nodes[n].Ins;
    value = 0;
    where = nullptr;
    if (ins.Code == Op::Number) {
      value = ins.Value;
      return Source::Constant;
    }
    Operand bound;
    if (!Bind(ins.Col, ins.Row, bound)) return Source::Constant;   // undefined: reads as 0
    where = bound.Where;
    return bound.From;
  }

  // A leaf operation on the number or variable of node n.
  void EmitLeaf(LeafOp op, int n) {
    CompiledStep s;
    s.Code = LeafCode(op, LeafSource(n, s.Value, s.Where));
    Put(s);
  }

  // accumulator := leaf a (op) leaf b
  void EmitPair(LeafOp op, int a, int b) {
    CompiledStep s;
    const Source from = LeafSource(a, s.Value, s.Where);
    const Source from2 = LeafSource(b, s.Value2, s.Where2);
    s.Code = PairCode(PendingPush, op, from, from2);
    PendingPush = false;
    Out.Steps.push_back(s);
  }

  void EmitRange(const Instruction& ins) {
    CompiledStep s;
    s.Code = RangeSum;
    s.First = static_cast<std::uint16_t>(Out.Terms.size());
    // Undefined variables add 0, which leaves a sum that starts at +0 unchanged.
    Operand where;
    if (ins.Row == ins.Row2) {
      for (int c = ins.Col; c <= ins.Col2; ++c)
        if (Bind(c, ins.Row, where)) Out.Terms.push_back(where);
    } else {
      for (int r = ins.Row; r <= ins.Row2; ++r)
        if (Bind(ins.Col, r, where)) Out.Terms.push_back(where);
    }
    s.Count = static_cast<std::uint16_t>(Out.Terms.size() - s.First);
    Put(s);
  }

  // Code for the subtree at n. A leaf emits nothing and returns true: its operand is still to
  // be read by the operation that takes it. Otherwise the value ends in the accumulator, which
  // is free when the code starts.
  bool Generate(int n) {
    const Node& node = Nodes[n];
    const Op code = node.Ins->Code;
    if (IsLeaf(n)) return true;
    if (code == Op::Range) {
      EmitRange(*node.Ins);
    } else if (code == Op::Negate || code == Op::Call) {
      if (Generate(node.Left)) EmitLeaf(Load, node.Left);
      const int call = CallBase + static_cast<int>(node.Ins->Func);
      Emit(static_cast<std::uint8_t>(code == Op::Negate ? static_cast<int>(Negate) : call));
    } else {
      LeafOp leafOp = Add, reversed = Add;
      std::uint8_t popOp = AddPop;
      switch (code) {
        case Op::Add: leafOp = Add; reversed = Add; popOp = AddPop; break;
        case Op::Subtract: leafOp = Sub; reversed = RSub; popOp = SubPop; break;
        case Op::Multiply: leafOp = Mul; reversed = Mul; popOp = MulPop; break;
        case Op::Divide: leafOp = Div; reversed = RDiv; popOp = DivPop; break;
        default: leafOp = Pow; reversed = RPow; popOp = PowPop; break;
      }
      // Extended + and * are commutative to the bit (signed zeros included), so they need no
      // reversed form.
      const bool leftLeaf = Generate(node.Left);
      const bool rightLeaf = IsLeaf(node.Right);
      if (!leftLeaf && !rightLeaf) Emit(Push);   // the right operand needs the accumulator
      if (!rightLeaf) Generate(node.Right);
      if (leftLeaf && rightLeaf) {
        if (leafOp == Add || leafOp == Sub || leafOp == Mul || leafOp == Div) {
          EmitPair(leafOp, node.Left, node.Right);
        } else {
          EmitLeaf(Load, node.Left);
          EmitLeaf(leafOp, node.Right);
        }
      } else if (rightLeaf) {
        EmitLeaf(leafOp, node.Right);
      } else if (leftLeaf) {
        EmitLeaf(reversed, node.Left);
      } else {
        Emit(popOp);
      }
    }
    if (node.NeedsRangeTest) Emit(CheckRange);
    return false;
  }
};

}  // namespace

namespace {

// The double form of a constant: its nearest double and a bound on the distance, or false when
// the constant lies beyond what the double path handles.
bool DoubleConstant(Extended c, double& d, double& distance) {
  if (!(Abs(c) < DoubleLimit)) return false;
  // Tinier constants turn to zero or lose bits in a double, and so would their distance to it.
  if (c != 0 && !(Abs(c) >= DoubleSmallest)) return false;
  d = static_cast<double>(c);
  distance = static_cast<double>(Abs(c - static_cast<Extended>(d))) * DoubleGrowth;
  return true;
}

void PrepareDoublePath(CompiledFormula& f) {
  bool eligible = !f.ConversionError, saves = false;
  for (CompiledStep& s : f.Steps) {
    eligible = eligible && DoubleConstant(s.Value, s.D, s.DE) && DoubleConstant(s.Value2, s.D2, s.DE2);
    if (s.Code == RangeSum) eligible = false;
    const int function = s.Code - CallBase;
    if (s.Code == PowPop || (s.Code >= LeafCode(Pow, Source::Constant) && s.Code < LeafCode(RPow, Source::Single) + 1))
      saves = true;
    if (function >= 0 && function < static_cast<int>(Function::Count)) {
      const Function fn = static_cast<Function>(function);
      if (fn == Function::Exp || fn == Function::Ln || fn == Function::Sin || fn == Function::Cos ||
          fn == Function::Atan)
        saves = true;
    }
  }
  f.DoubleEligible = eligible;
  // Where the extended type is a software float (the page), every operation saves.
  f.DoubleFirst = eligible && (saves || ORVANTE_SOFT_EXTENDED);
}

}  // namespace

bool CompileFormula(const ScannedFormula& scanned, const LinkValues* link, CompiledFormula& out) {
  out.Valid = false;
  out.Steps.clear();
  out.Terms.clear();
  out.Records.clear();
  out.Link = link;
  out.Generation = VariableTableGeneration;
  out.HasVariables = scanned.HasVariables;
  out.ConversionError = scanned.ConversionError;
  if (!scanned.Accepted || scanned.ProgramLength <= 0) return false;
  Compiler c{link, out, {}};
  c.Nodes.reserve(static_cast<std::size_t>(scanned.ProgramLength));
  std::vector<int> stack;
  for (int k = 0; k < scanned.ProgramLength; ++k) {
    const Instruction& ins = scanned.Program[k];
    Node node{&ins};
    switch (ins.Code) {
      case Op::Number:
      case Op::Variable:
      case Op::Range: break;
      case Op::Negate:
      case Op::Call:
        if (stack.empty()) return false;
        node.Left = stack.back();
        stack.pop_back();
        break;
      default:
        if (stack.size() < 2) return false;
        node.Right = stack.back();
        stack.pop_back();
        node.Left = stack.back();
        stack.pop_back();
        break;
    }
    stack.push_back(static_cast<int>(c.Nodes.size()));
    c.Nodes.push_back(node);
  }
  if (stack.size() != 1) return false;
  // Which results need their own range test: walking down from the root, a value may lose its
  // non-finiteness below an ATAN or as a divisor (see the top of this file).
  std::vector<char> atRisk(c.Nodes.size(), 0);
  for (int n = static_cast<int>(c.Nodes.size()) - 1; n >= 0; --n) {   // parents follow children
    Node& node = c.Nodes[static_cast<std::size_t>(n)];
    const Op code = node.Ins->Code;
    const bool checked = code == Op::Add || code == Op::Subtract || code == Op::Multiply ||
                         code == Op::Divide || code == Op::Range;
    node.NeedsRangeTest = checked && atRisk[static_cast<std::size_t>(n)];
    const char below = atRisk[static_cast<std::size_t>(n)];
    if (node.Left >= 0)
      atRisk[static_cast<std::size_t>(node.Left)] =
          below || (code == Op::Call && node.Ins->Func == Function::Atan);
    if (node.Right >= 0) atRisk[static_cast<std::size_t>(node.Right)] = below || code == Op::Divide;
  }
  const int root = stack.back();
  if (c.Generate(root)) c.EmitLeaf(Load, root);
  c.Emit(End);
  out.Valid = true;
  PrepareDoublePath(out);
  return true;
}

namespace {

template <Source From>
inline Extended Read(const Extended& value, const void* where) {
  if constexpr (From == Source::Constant) return value;
  else if constexpr (From == Source::Record) return *static_cast<const Extended*>(where);
  else if constexpr (From == Source::Integer) return *static_cast<const std::int32_t*>(where);
  else return *static_cast<const float*>(where);
}
template <Source From>
inline Extended Fetch(const CompiledStep& s) { return Read<From>(s.Value, s.Where); }
template <Source From>
inline Extended Fetch2(const CompiledStep& s) { return Read<From>(s.Value2, s.Where2); }

inline Extended FetchTerm(const Operand& o) {
  switch (o.From) {
    case Source::Record: return *static_cast<const Extended*>(o.Where);
    case Source::Integer: return *static_cast<const std::int32_t*>(o.Where);
    case Source::Single: return *static_cast<const float*>(o.Where);
    case Source::Constant: break;
  }
  return 0;
}

}  // namespace

// Kept out of line: inlined into the step loop (link-time optimisation) its x87 code gets slower.
[[gnu::noinline]] Extended RunCompiled(const CompiledFormula& f, std::int16_t& status) {
  bool error = f.ConversionError;
  for (const TVariable* r : f.Records) error |= (r->Invalid != 0) | (r->Kind == 0);
  Extended spill[ParseStackSize + 1];
  int top = 0;
  Extended acc = 0;
  for (const CompiledStep* s = f.Steps.data();; ++s) {
    switch (s->Code) {
#define ORV_LEAF_CASES(K)                                                                       \
  case LeafCode(Load, K): acc = Fetch<K>(*s); break;                                            \
  case LeafCode(Add, K): acc = acc + Fetch<K>(*s); break;                                       \
  case LeafCode(Sub, K): acc = acc - Fetch<K>(*s); break;                                       \
  case LeafCode(RSub, K): acc = Fetch<K>(*s) - acc; break;                                      \
  case LeafCode(Mul, K): acc = acc * Fetch<K>(*s); break;                                       \
  case LeafCode(Div, K): acc = Divide(acc, Fetch<K>(*s), error); break;                         \
  case LeafCode(RDiv, K): acc = Divide(Fetch<K>(*s), acc, error); break;                        \
  case LeafCode(Pow, K): acc = Power(acc, Fetch<K>(*s), error); break;                          \
  case LeafCode(RPow, K): acc = Power(Fetch<K>(*s), acc, error); break;
      ORV_EACH_SOURCE(ORV_LEAF_CASES)
#undef ORV_LEAF_CASES
#define ORV_PAIR_CASES(A, B)                                                                      \
  case PairCode(false, Add, A, B): acc = Fetch<A>(*s) + Fetch2<B>(*s); break;                     \
  case PairCode(false, Sub, A, B): acc = Fetch<A>(*s) - Fetch2<B>(*s); break;                     \
  case PairCode(false, Mul, A, B): acc = Fetch<A>(*s) * Fetch2<B>(*s); break;                     \
  case PairCode(true, Add, A, B): spill[top++] = acc; acc = Fetch<A>(*s) + Fetch2<B>(*s); break;  \
  case PairCode(true, Sub, A, B): spill[top++] = acc; acc = Fetch<A>(*s) - Fetch2<B>(*s); break;  \
  case PairCode(true, Mul, A, B): spill[top++] = acc; acc = Fetch<A>(*s) * Fetch2<B>(*s); break;  \
  case PairCode(false, Div, A, B): acc = Divide(Fetch<A>(*s), Fetch2<B>(*s), error); break;       \
  case PairCode(true, Div, A, B): spill[top++] = acc; acc = Divide(Fetch<A>(*s), Fetch2<B>(*s), error); break;
      ORV_EACH_SOURCE_PAIR(ORV_PAIR_CASES)
#undef ORV_PAIR_CASES
      case Push: spill[top++] = acc; break;
#define ORV_PUSH_LOAD_CASE(K) \
  case PushLoadCode(K): spill[top++] = acc; acc = Fetch<K>(*s); break;
      ORV_EACH_SOURCE(ORV_PUSH_LOAD_CASE)
#undef ORV_PUSH_LOAD_CASE
      case AddPop: acc = spill[--top] + acc; break;
      case SubPop: acc = spill[--top] - acc; break;
      case MulPop: acc = spill[--top] * acc; break;
      case DivPop: --top; acc = Divide(spill[top], acc, error); break;
      case PowPop: --top; acc = Power(spill[top], acc, error); break;
      case LoadPop: acc = spill[--top]; break;
      case Negate: acc = -acc; break;
      case RangeSum: {
        Extended sum = 0;
        const Operand* t = f.Terms.data() + s->First;
        for (int k = 0; k < s->Count; ++k) sum += FetchTerm(t[k]);
        acc = sum;
        break;
      }
      case CheckRange: error |= !IsFinite(acc); break;
#define ORV_CALL_CASE(F) \
  case CallBase + static_cast<int>(F): acc = ApplyFunction(F, acc, error); break;
      ORV_CALL_CASE(Function::Abs)
      ORV_CALL_CASE(Function::Atan)
      ORV_CALL_CASE(Function::Cos)
      ORV_CALL_CASE(Function::Exp)
      ORV_CALL_CASE(Function::Ln)
      ORV_CALL_CASE(Function::Round)
      ORV_CALL_CASE(Function::Sin)
      ORV_CALL_CASE(Function::Sqrt)
      ORV_CALL_CASE(Function::Sqr)
      ORV_CALL_CASE(Function::Trunc)
#undef ORV_CALL_CASE
      case End: goto done;
      default: __builtin_unreachable();   // the compiler emits no other code
    }
  }
done:
  error |= !IsFinite(acc);
  TokenError = false;
  HasVariables = f.HasVariables;
  MathError = error;
  status = static_cast<std::int16_t>((f.HasVariables ? 2 : 1) + (error ? 4 : 0));
  return error ? 0 : acc;
}

}  // namespace formula
