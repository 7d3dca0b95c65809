#!/usr/bin/env python3
"""Writes src/formula/float80_tables.h: the constants of the software extended type's library
(exp, ln, sin, cos, atan) to 128 bits, and the bits of 2/pi for the reduction of large angles.
Everything is computed here from integer and decimal arithmetic; run from anywhere."""
import os
from decimal import Decimal, getcontext

getcontext().prec = 120
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "src", "formula", "float80_tables.h")


def pi_digits(prec):
    """pi by Machin's formula in decimal arithmetic of prec digits."""
    ctx = getcontext().copy()
    ctx.prec = prec + 10

    def arctan_inv(n):
        x = ctx.divide(Decimal(1), Decimal(n))
        x2 = ctx.multiply(x, x)
        total, term, k = x, x, 1
        while True:
            term = ctx.multiply(term, x2)
            t = ctx.divide(term, Decimal(2 * k + 1))
            if t == 0 or t.adjusted() < -(prec + 8):
                break
            total = ctx.subtract(total, t) if k % 2 else ctx.add(total, t)
            k += 1
        return total

    return ctx.subtract(ctx.multiply(16, arctan_inv(5)), ctx.multiply(4, arctan_inv(239)))


PI = pi_digits(200)


def atan(x):
    x = Decimal(x)
    if x == 0:
        return Decimal(0)
    if x > Decimal("0.5"):   # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
        return 2 * atan(x / (1 + (1 + x * x).sqrt()))
    total, term, k, x2 = x, x, 1, x * x
    while True:
        term = term * x2
        t = term / (2 * k + 1)
        if t.adjusted() < -130:
            return total
        total = total - t if k % 2 else total + t
        k += 1


def wide(v):
    """(hi, lo, e, neg): |v| = m * 2^(e - 127), m = hi * 2^64 + lo in [2^127, 2^128)."""
    v = Decimal(v)
    neg = v < 0
    v = abs(v)
    if v == 0:
        return (0, 0, 0, False)
    e = 0
    while Decimal(2) ** e > v:
        e -= 1
    while Decimal(2) ** (e + 1) <= v:
        e += 1
    m = int((v * Decimal(2) ** (127 - e)).to_integral_value())
    if m >= 1 << 128:
        m >>= 1
        e += 1
    return (m >> 64, m & ((1 << 64) - 1), e, neg)


def fmt(v):
    hi, lo, e, neg = wide(v)
    return "{0x%016xULL, 0x%016xULL, %d, %s}" % (hi, lo, e, "true" if neg else "false")


def array(name, values, comment):
    lines = ["// " + comment, "inline constexpr WideConstant %s[] = {" % name]
    lines += ["    %s," % fmt(v) for v in values]
    lines.append("};")
    return "\n".join(lines)


def factorial(n):
    f = 1
    for k in range(2, n + 1):
        f *= k
    return f


LN2 = Decimal(2).ln()
ln2_hi = int((LN2 * Decimal(2) ** 64).to_integral_value(rounding="ROUND_FLOOR"))   # 64 bits, exp -64
ln2_lo = LN2 - Decimal(ln2_hi) / Decimal(2) ** 64

parts = []
parts.append(array("ExpTable", [(Decimal(j) / 64).exp() for j in range(-22, 23)], "exp(j / 64), j = -22 .. 22"))
parts.append(array("ExpSeries", [Decimal(1) / factorial(n) for n in range(0, 16)], "1 / n!, n = 0 .. 15"))
# ln: m in [0.75, 1.5) by 1/128: index j = floor(128 m) - 96; R_j / 512 close to 1 / m, exactly 1
# for the two intervals beside 1, so that ln(1 + t) alone gives results near 0.
recips = []
for j in range(96):
    centre = (Decimal(j + 96) + Decimal("0.5")) / 128
    r = int((Decimal(512) / centre).to_integral_value())
    if j in (31, 32):
        r = 512
    recips.append(r)
parts.append("// R_j: 512 / m rounded for m in [(j + 96) / 128, (j + 97) / 128)\n"
             "inline constexpr std::uint16_t LogReciprocal[] = {\n    " +
             ", ".join(str(r) for r in recips) + "};")
parts.append(array("LogTable", [-(Decimal(r) / 512).ln() for r in recips], "-ln(R_j / 512)"))
parts.append(array("LogSeries", [Decimal((-1) ** (n + 1)) / n for n in range(1, 22)],
                   "(-1)^(n + 1) / n, n = 1 .. 21: ln(1 + t) = sum of c_n t^n"))
parts.append(array("SinSeries", [Decimal((-1) ** n) / factorial(2 * n + 1) for n in range(0, 18)],
                   "(-1)^n / (2n + 1)!, n = 0 .. 17"))
parts.append(array("CosSeries", [Decimal((-1) ** n) / factorial(2 * n) for n in range(0, 18)],
                   "(-1)^n / (2n)!, n = 0 .. 17"))
parts.append(array("AtanTable", [atan(Decimal(j) / 32) for j in range(0, 33)], "atan(j / 32), j = 0 .. 32"))
parts.append(array("AtanSeries", [Decimal((-1) ** n) / (2 * n + 1) for n in range(0, 14)],
                   "(-1)^n / (2n + 1), n = 0 .. 13"))
consts = [("Ln2", LN2), ("Ln2Low", ln2_lo), ("HalfPi", PI / 2), ("InvLn2", 1 / LN2)]
parts.append("\n".join("inline constexpr WideConstant %s = %s;" % (n, fmt(v)) for n, v in consts))
parts.append("inline constexpr std::uint64_t Ln2High = 0x%016xULL;   // ln 2 to 64 bits below, times 2^64" % ln2_hi)

# 2/pi in binary, from the bit of weight 2^-1 on, in 64-bit words, most significant first: enough
# for the largest exponent of the type plus the window of the reduction.
words = 264
bits = 64 * words
PI_LONG = pi_digits(bits * 302 // 1000 + 60)
ctx = getcontext().copy()
ctx.prec = bits * 302 // 1000 + 60
two_over_pi = ctx.divide(Decimal(2), PI_LONG)
n = int(ctx.multiply(two_over_pi, ctx.power(Decimal(2), bits)).to_integral_value(rounding="ROUND_FLOOR"))
ws = [(n >> (64 * (words - 1 - i))) & ((1 << 64) - 1) for i in range(words)]
parts.append("// 2/pi = sum of TwoOverPi[i] 2^(-64 (i + 1))\ninline constexpr std::uint64_t TwoOverPi[] = {\n" +
             "\n".join("    " + ", ".join("0x%016xULL" % w for w in ws[i:i + 4]) + "," for i in range(0, words, 4)) +
             "\n};")

header = """// Generated by tools/float80/make_tables.py: do not edit. The constants of the software extended
// type's library to 128 bits, value = m 2^(e - 127) with m = hi 2^64 + lo.
#pragma once

#include <cstdint>

namespace formula::float80_tables {

struct WideConstant {
  std::uint64_t hi, lo;
  int e;
  bool neg;
};

"""
with open(out, "w") as f:
    f.write(header + "\n\n".join(parts) + "\n\n}  // namespace formula::float80_tables\n")
print("wrote", os.path.normpath(out))
