// The software extended type against the processor's own 80-bit arithmetic, bit for bit: the
// four operations, the square root, the conversions and roundings, on operands drawn from the
// whole range (subnormals, the ends of the exponent range, significands with long runs of equal
// bits that make ties). Its library against the C library's, measured against a 113-bit
// reference: wherever the two differ, ours is the nearer one. ORVANTE_FLOAT80_OPERANDS sets the
// operands per operation (default two million).
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "formula/float80.h"

namespace {

using formula::Float80;

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the processor's 80-bit type");

Float80 FromNative(long double x) {
  Float80 f;
  std::memcpy(&f.Sig, &x, 8);
  std::memcpy(&f.SignExp, reinterpret_cast<const char*>(&x) + 8, 2);
  return f;
}
long double ToNative(Float80 f) {
  long double x = 0;
  std::memcpy(&x, &f.Sig, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &f.SignExp, 2);
  return x;
}
bool Same(Float80 a, long double b) {
  const Float80 c = FromNative(b);
  if (a.IsNaN() || c.IsNaN()) return a.IsNaN() && c.IsNaN();
  return a.Sig == c.Sig && a.SignExp == c.SignExp;
}
std::string Hex(long double x) {
  const Float80 f = FromNative(x);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx (%.21Lg)", f.SignExp, static_cast<unsigned long long>(f.Sig), x);
  return buffer;
}
std::string Hex(Float80 f) { return Hex(ToNative(f)); }

long Operands() {
  const char* n = std::getenv("ORVANTE_FLOAT80_OPERANDS");
  return n != nullptr ? std::atol(n) : 2000000;
}

// Operands of every kind: exponents near 1, across the range, at both of its ends and among the
// subnormals; significands random, or runs of ones and zeros; now and then an integer, a zero,
// an infinity or a NaN.
struct Operands80 {
  std::mt19937_64 rng;
  explicit Operands80(unsigned seed) : rng(seed) {}
  std::uint64_t Significand() {
    switch (rng() % 4) {
      case 0: {   // a run of ones or zeros after some random bits
        const int cut = static_cast<int>(rng() % 64);
        const std::uint64_t head = rng() & ~((cut == 0 ? 0 : (~0ULL >> (64 - cut))));
        return head | ((rng() & 1) ? (cut == 0 ? 0 : (~0ULL >> (64 - cut))) : 0);
      }
      case 1: return rng() & ~((1ULL << (rng() % 40)) - 1);   // few bits
      default: return rng();
    }
  }
  long double Next() {
    const unsigned kind = rng() % 64;
    if (kind == 0) return 0.0L * ((rng() & 1) ? -1 : 1);
    if (kind == 1) return (rng() & 1) ? HUGE_VALL : -HUGE_VALL;
    if (kind == 2) return NAN;
    if (kind < 6) return static_cast<long double>(static_cast<std::int32_t>(rng()));
    int exponent;
    switch (rng() % 6) {
      case 0: exponent = 16383 + static_cast<int>(rng() % 130) - 65; break;
      case 1: exponent = static_cast<int>(rng() % 80); break;                 // subnormal and smallest
      case 2: exponent = 32766 - static_cast<int>(rng() % 80); break;         // largest
      case 3: exponent = 16383 + static_cast<int>(rng() % 40) - 20; break;
      default: exponent = 1 + static_cast<int>(rng() % 32766); break;
    }
    std::uint64_t sig = Significand() | (1ULL << 63);
    if (exponent == 0) sig &= ~(1ULL << 63);
    if (exponent == 0 && (rng() % 2)) sig >>= rng() % 64;
    const Float80 f = Float80::FromBits(static_cast<std::uint16_t>(((rng() & 1) ? 0x8000 : 0) | exponent), sig);
    return ToNative(f);
  }
  // A second operand near the first, for cancellation and ties.
  long double Near(long double a) {
    if (rng() % 2) return Next();
    Float80 f = FromNative(a);
    if (!IsFinite(f) || f.IsZero()) return Next();
    const int shift = static_cast<int>(rng() % 70);
    const int e = f.BiasedExponent() - shift;
    if (e <= 0) return Next();
    f = Float80::FromBits(static_cast<std::uint16_t>(((f.SignExp & 0x8000) ^ ((rng() & 1) ? 0x8000 : 0)) | e),
                          f.Sig ^ (rng() % 8));
    return ToNative(f);
  }
};

TEST(Float80, ArithmeticRoundsAsTheProcessor) {
  Operands80 gen(80);
  const long n = Operands();
  long compared = 0;
  for (long i = 0; i < n; ++i) {
    const long double a = gen.Next(), b = gen.Near(a);
    const Float80 fa = FromNative(a), fb = FromNative(b);
    const struct {
      const char* op;
      Float80 soft;
      long double hard;
    } results[] = {{"+", fa + fb, a + b}, {"-", fa - fb, a - b}, {"*", fa * fb, a * b}, {"/", fa / fb, a / b}};
    for (const auto& r : results) {
      ASSERT_TRUE(Same(r.soft, r.hard)) << Hex(a) << " " << r.op << " " << Hex(b) << ": " << Hex(r.soft)
                                        << " instead of " << Hex(r.hard);
      ++compared;
    }
    ASSERT_TRUE(Same(Sqrt(fa), sqrtl(a))) << "sqrt " << Hex(a) << ": " << Hex(Sqrt(fa)) << " instead of " << Hex(sqrtl(a));
    ASSERT_EQ(Compare(fa, fb) == -1, a < b) << Hex(a) << " < " << Hex(b);
    ASSERT_EQ(fa == fb, a == b) << Hex(a) << " == " << Hex(b);
    ASSERT_EQ(fa <= fb, a <= b) << Hex(a) << " <= " << Hex(b);
    compared += 4;
  }
  std::printf("float80: %ld results compared with the processor's\n", compared);
}

TEST(Float80, ConversionsAndRoundingsAsTheProcessor) {
  Operands80 gen(81);
  std::mt19937_64 rng(82);
  const long n = Operands();
  for (long i = 0; i < n; ++i) {
    const long double a = gen.Next();
    const Float80 fa = FromNative(a);
    const double d = static_cast<double>(a);
    const double fd = static_cast<double>(fa);
    ASSERT_TRUE(std::memcmp(&d, &fd, 8) == 0 || (std::isnan(d) && std::isnan(fd))) << "to double " << Hex(a);
    ASSERT_TRUE(Same(Trunc(fa), truncl(a))) << "trunc " << Hex(a);
    ASSERT_TRUE(Same(Nearbyint(fa), nearbyintl(a))) << "nearbyint " << Hex(a);
    ASSERT_EQ(NearestInt64(fa), llrintl(a)) << "llrint " << Hex(a);
    // Doubles and integers in: exact.
    const std::uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, 8);
    ASSERT_TRUE(Same(Float80(x), static_cast<long double>(x))) << "from double " << x;
    const long long k = static_cast<long long>(rng()) >> (rng() % 64);
    ASSERT_TRUE(Same(Float80(k), static_cast<long double>(k))) << "from integer " << k;
  }
}

// Decimal texts as the formula scanner passes them: digits with a point and an exponent of up
// to four digits, across the whole range and at its ends, and long mantissas that make ties.
TEST(Float80, DecimalConversionRoundsAsTheCLibrary) {
  std::mt19937_64 rng(83);
  const long n = Operands() / 100;
  for (long i = 0; i < n; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(rng() % 40);
    const int point = static_cast<int>(rng() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && rng() % 2) text += '.';
      text += static_cast<char>('0' + (d == 0 && rng() % 4 ? 1 + rng() % 9 : rng() % 10));
      if (rng() % 8 == 0 && d > 0 && d < digits - 1) {   // a run of nines or zeros
        const char c = rng() % 2 ? '9' : '0';
        for (int r = 0; r < 15 && d < digits - 1; ++r, ++d) text += c;
      }
    }
    if (rng() % 3) {
      int e;
      switch (rng() % 4) {
        case 0: e = 4900 + static_cast<int>(rng() % 60); break;
        case 1: e = -4900 - static_cast<int>(rng() % 60); break;
        default: e = static_cast<int>(rng() % 9999) - 4999; break;
      }
      text += "E" + std::to_string(e);
    }
    Float80 f;
    ASSERT_TRUE(formula::Float80FromDecimal(text, f)) << text;
    const long double ref = std::strtold(text.c_str(), nullptr);
    ASSERT_TRUE(Same(f, ref)) << text << ": " << Hex(f) << " instead of " << Hex(ref);
  }
  for (const char* bad : {"", ".", "1E", "1E+", "1.2.3", "E5", "1x"}) {
    Float80 f;
    EXPECT_FALSE(formula::Float80FromDecimal(bad, f)) << bad;
  }
}

// |x - ref| in units of the last place of x.
double UlpError(long double x, __float128 ref) {
  if (std::isnan(x)) return std::isnan(static_cast<double>(ref)) ? 0 : 1e9;
  if (std::isinf(x)) return std::isinf(static_cast<double>(ref)) ? 0 : 1e9;
  int e;
  std::frexp(x == 0 ? LDBL_TRUE_MIN : x, &e);
  const __float128 ulp = ldexpq(1, std::max(e - 64, -16445));
  return static_cast<double>(fabsq(static_cast<__float128>(x) - ref) / ulp);
}

struct LibraryCase {
  const char* name;
  Float80 (*soft)(Float80);
  long double (*hard)(long double);
  __float128 (*reference)(__float128);
};

TEST(Float80, LibraryIsAtLeastAsAccurateAsTheProcessorsLibrary) {
  const LibraryCase cases[] = {
      {"exp", formula::Exp, expl, expq},  {"ln", formula::Log, logl, logq}, {"sin", formula::Sin, sinl, sinq},
      {"cos", formula::Cos, cosl, cosq},  {"atan", formula::Atan, atanl, atanq},
  };
  std::mt19937_64 rng(84);
  Operands80 gen(85);
  const long n = Operands() / 5;
  for (const LibraryCase& c : cases) {
    long same = 0, nearer = 0;
    double worst = 0, worstHard = 0;
    for (long i = 0; i < n; ++i) {
      long double x;
      switch (rng() % 4) {
        case 0: x = gen.Next(); break;   // anywhere
        case 1: x = std::ldexp(static_cast<long double>(rng()) / 18446744073709551616.0L, static_cast<int>(rng() % 30)); break;
        case 2: x = (static_cast<long double>(rng()) / 18446744073709551616.0L - 0.5L) * 2 * 11400; break;
        default: x = 1 + (static_cast<long double>(rng()) / 18446744073709551616.0L - 0.5L) * std::ldexp(1.0L, -static_cast<int>(rng() % 64)); break;
      }
      if (c.hard == logl) x = std::fabs(x);
      const long double hard = c.hard(x);
      const Float80 soft = c.soft(FromNative(x));
      if (Same(soft, hard)) {
        ++same;
        continue;
      }
      const __float128 ref = c.reference(static_cast<__float128>(x));
      const double errSoft = UlpError(ToNative(soft), ref), errHard = UlpError(hard, ref);
      worst = std::max(worst, errSoft);
      worstHard = std::max(worstHard, errHard);
      ASSERT_LE(errSoft, errHard) << c.name << "(" << Hex(x) << "): " << Hex(soft) << " against " << Hex(hard);
      ASSERT_LE(errSoft, 0.5 + 1e-6) << c.name << "(" << Hex(x) << ")";
      ++nearer;
    }
    std::printf("%-5s %ld arguments: %ld as the C library, %ld nearer (worst %.3f ulp, the C library's %.3f)\n", c.name,
                n, same, nearer, worst, worstHard);
  }
}

// The special values and exact cases the evaluator relies on.
TEST(Float80, SpecialValuesOfTheLibrary) {
  EXPECT_TRUE(Same(formula::Exp(0.0), 1.0L));
  EXPECT_TRUE(Same(formula::Log(1.0), 0.0L));
  EXPECT_TRUE(formula::Log(0.0).IsInf() && formula::Log(0.0).Negative());
  EXPECT_TRUE(formula::Log(-1.0).IsNaN());
  EXPECT_TRUE(Same(formula::Sin(-0.0), -0.0L));
  EXPECT_TRUE(Same(formula::Atan(-0.0), -0.0L));
  EXPECT_TRUE(Same(formula::Atan(HUGE_VAL), atanl(HUGE_VALL)));
  EXPECT_TRUE(formula::Sin(HUGE_VAL).IsNaN());
  EXPECT_TRUE(Same(formula::Exp(-HUGE_VAL), 0.0L));
  EXPECT_TRUE(Same(formula::Exp(11357.0), expl(11357.0L)));   // overflow
  EXPECT_TRUE(Same(formula::Exp(-11420.0), expl(-11420.0L)));  // below the subnormals
  EXPECT_TRUE(Same(formula::Exp(-11390.0), expl(-11390.0L)));  // a subnormal
}

}  // namespace
