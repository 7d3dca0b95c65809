// The scanner: token streams, number rules, variable names and function prefixes.
#include <string>

#include "formula/formula_fixture.h"

namespace formula_test {
namespace {

using namespace formula;

// Scans a whole text into a readable stream: "num", "var(code,row)", "fun(NAME)", operator
// characters, "end" and "bad"; a number whose conversion failed shows as "num!".
std::string Describe(std::string_view text) {
  SetFormulaInput(text);
  MathError = false;
  HasVariables = false;
  std::string out;
  for (int n = 0; n < 100; ++n) {
    const bool errorBefore = MathError;
    TokenKind kind = NextToken();
    if (!out.empty()) out += ' ';
    switch (kind) {
      case TokNumber: out += (MathError && !errorBefore) ? "num!" : "num"; break;
      case TokVariable:
        out += "var(" + std::to_string(CurToken.Col) + "," + std::to_string(CurToken.Row) + ")";
        break;
      case TokFunction: out += "fun(" + std::string(FuncName(CurToken)) + ")"; break;
      case TokEnd: out += "end"; return out;
      case TokBad: out += "bad"; return out;
      default: out += "+-*/^:()"[kind]; break;
    }
  }
  return out + " ...";
}

class ScannerTest : public FormulaTest {};

TEST_F(ScannerTest, DefaultFormulaStream) {
  EXPECT_EQ(Describe(DefaultFormula),
            "num * var(25,1) - var(651,1) + var(11,1) * ( var(122,1) - var(116,1) ) end");
  EXPECT_TRUE(HasVariables);
}

TEST_F(ScannerTest, TokenStreams) {
  struct Case { const char* text; const char* stream; };
  const Case cases[] = {
      {"SINE", "fun(SIN) var(5,1) end"},           // a name matches as a plain prefix
      {"LNX", "fun(LN) var(24,1) end"},
      {"sqr(dl)", "fun(SQR) ( var(116,1) ) end"},  // lower case is upper-cased first
      {"sqrt(4)", "fun(SQRT) ( num ) end"},        // SQRT is tried before SQR
      {"ABSY", "fun(ABS) var(25,1) end"},
      {"1.2.3", "num num end"},                    // a second point ends the number
      {"1E", "num! end"},                          // no exponent digit: conversion error
      {"1E+", "num! end"},
      {"2.E-", "num! end"},
      {"1E12345", "num num end"},                  // at most four exponent digits
      {"1EX", "num! var(24,1) end"},
      {"YAB", "var(651,1) var(2,1) end"},          // a third letter starts the next token
      {"xyz", "var(649,1) var(26,1) end"},
      {"Y0 Y1 Y12", "var(25,0) var(25,1) var(25,1) num end"},
      {"ZZ0", "var(702,0) end"},
      {"K2", "bad"},
      {"k2*y", "bad"},
      {".+", "bad"},                               // a lone point
      {"..5", "bad"},
      {"5..", "num bad"},
      {".5+1", "num + num end"},
      {"  2  *\ty", "num * bad"},                  // only blanks are skipped
      {"+-*/^:()", "+ - * / ^ : ( ) end"},
      {"#1", "bad"},
      {"", "end"},
      {"                              ", "end"},
      {"E 5", "var(5,1) num end"},                 // E starts no number
      {"E5", "bad"},                               // but 5 is a row digit
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.stream) << '"' << c.text << '"';
}

TEST_F(ScannerTest, BadTokenRemovesNothingButOtherCharactersAreRemoved) {
  SetFormulaInput("K2*Y");
  EXPECT_EQ(NextToken(), TokBad);
  EXPECT_EQ(FormulaInput.Rest(), "K2*Y");
  SetFormulaInput(". 5");
  EXPECT_EQ(NextToken(), TokBad);
  EXPECT_EQ(FormulaInput.Rest(), ". 5");
  SetFormulaInput("#Y");
  EXPECT_EQ(NextToken(), TokBad);
  EXPECT_EQ(FormulaInput.Rest(), "Y");
}

TEST_F(ScannerTest, NumberValues) {
  struct Case { const char* text; Extended value; };
  const Case cases[] = {
      {"12", 12.0L},        {".5", 0.5L},         {"1E3", 1000.0L},
      {"2.5E-4", 2.5E-4L},  {"7E+12", 7E12L},     {"1E5", 100000.0L},
      {"1.2", 1.2L},        {"0.1", 0.1L},        {"5.", 5.0L},
      {"123456789012345678", 123456789012345678.0L},
      {"1234567890123456789012", 1234567890123456789012.0L},   // beyond the exact fast path
      {"3.14159265358979323846", 3.14159265358979323846L},
      {"1E4931", 1E4931L},  {"1E-4931", 1E-4931L}, {"2E1234", 2E1234L},
  };
  for (const Case& c : cases) {
    SetFormulaInput(c.text);
    MathError = false;
    ASSERT_EQ(NextToken(), TokNumber) << c.text;
    EXPECT_EQ(CurToken.Value, c.value) << c.text;
    EXPECT_FALSE(MathError) << c.text;
    EXPECT_EQ(NextToken(), TokEnd) << c.text;
  }
}

TEST_F(ScannerTest, ExactPathAgreesWithFullConversion) {
  // Texts with an exponent take the library conversion; E0 gives the same value through it.
  const char* texts[] = {"0.1", "1.2", "0.3", "123.456", "99999999.99999999", "0.000000000000000001",
                         "3.333333333333333", "17.25"};
  for (const char* t : texts) {
    Extended fast = 0, full = 0;
    ASSERT_TRUE(ConvertNumber(t, fast));
    ASSERT_TRUE(ConvertNumber(std::string(t) + "E0", full));
    EXPECT_EQ(fast, full) << t;
  }
}

TEST_F(ScannerTest, ConversionErrors) {
  Extended v = 0;
  EXPECT_FALSE(ConvertNumber("1E", v));
  EXPECT_FALSE(ConvertNumber("1E-", v));
  EXPECT_FALSE(ConvertNumber("", v));
  EXPECT_FALSE(ConvertNumber(".", v));
  EXPECT_FALSE(ConvertNumber("1.2.3", v));
  EXPECT_FALSE(ConvertNumber("1E9999", v));   // beyond the extended range
  EXPECT_TRUE(ConvertNumber("1E-9999", v));   // underflow is simply 0
  EXPECT_EQ(v, 0.0L);
}

TEST_F(ScannerTest, ParseVariable) {
  struct Case { const char* text; std::size_t pos; bool ok; int code, row, length; };
  const Case cases[] = {
      {"Y", 0, true, 25, 1, 1},    {"YA", 0, true, 651, 1, 2},  {"ZZ", 0, true, 702, 1, 2},
      {"A", 0, true, 1, 1, 1},     {"AB1", 0, true, 28, 1, 3},  {"AB0X", 0, true, 28, 0, 3},
      {"Y12", 0, true, 25, 1, 2},  {"K2", 0, false, 0, 0, 0},   {"DR9", 0, false, 0, 0, 0},
      {"1Y", 0, false, 0, 0, 0},   {"2*DL", 2, true, 116, 1, 2}, {"Y", 1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint16_t code = 0, row = 0;
    int length = 0;
    ASSERT_EQ(ParseVariable(c.text, c.pos, code, row, length), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(row, c.row) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

TEST_F(ScannerTest, InputIsUpperCasedAndLimitedTo79Characters) {
  SetFormulaInput("abz{}\xC3\xA4");
  EXPECT_EQ(FormulaInput.Rest(), "ABZ{}\xC3\xA4");   // only a..z change
  SetFormulaInput(std::string(100, '1'));
  EXPECT_EQ(FormulaInput.Rest().size(), 79u);
}

}  // namespace
}  // namespace formula_test
