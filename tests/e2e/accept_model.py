#!/usr/bin/env python3
"""An independent model of the chain for the acceptance scripts: it works out from the rules
of the program's manual alone what the chain must hold after a lesson, so the program's value
files and configuration files can be compared with it.

Exact rational arithmetic where the program's extended-precision products are exact (integer
times a single-precision constant); 64-bit-mantissa arithmetic (mpmath) where they are not
(square roots, sines, division by the damping).

  accept_model.py run SCENARIO OUTFILE   writes the expected value file (the program's format)
"""
import struct
import sys
from fractions import Fraction

import mpmath

mpmath.mp.prec = 64

W1 = 10_000_000
BELL = [10_000_000, 9_216_100, 7_214_200, 4_796_500, 2_708_700, 1_099_200, 229_300]


def f32(x):
    return Fraction(struct.unpack("<f", struct.pack("<f", x))[0])


DAMPING = Fraction(0.99999999)  # the double nearest to it


def R(x):
    """Nearest integer, ties to even, of a Fraction."""
    fl = x.numerator // x.denominator
    rest = x - fl
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and fl % 2 == 1):
        fl += 1
    return fl


def ext(x):
    """A Fraction as an mpf of 64-bit mantissa (rounded once)."""
    return mpmath.mpf(x.numerator) / x.denominator


def to_frac(m):
    sign, man, exp, _ = mpmath.mpf(m)._mpf_
    v = Fraction(int(man)) * (Fraction(2) ** int(exp))
    return -v if sign else v


def Rm(m):
    return R(to_frac(m))


def damp(v):
    p = ext(Fraction(v)) * ext(DAMPING)  # one extended rounding, then to an integer
    return Rm(p)


class Chain:
    def __init__(self, n=80):
        self.N = n
        self.new = [0] * 133
        self.cur = [0] * 133
        self.old = [0] * 133
        self.older = [0] * 133
        self.K1 = f32(0.03)
        self.K2 = self.K1
        self.D1 = f32(0.01)
        self.D2 = self.D1
        self.m = 1000
        self.dev = 1
        self.left = 2
        self.right = 1
        self.period = 250
        self.lphase = 0
        self.rphase = 0
        self.lpulse = 0
        self.rpulse = 0
        self.mode = 1
        self.install()

    # buffers are indexed -1..131 -> list index +1
    def g(self, buf, i):
        return buf[i + 1]

    def s(self, buf, i, v):
        assert -2**31 <= v < 2**31, "overflow"
        buf[i + 1] = v

    def lap(self, i):
        c = self.cur
        return (c[i] - 2 * c[i + 1]) + c[i + 2]

    def coupling(self, level):
        self.K1, self.D1 = {"klein": (f32(0.015), f32(0.005)), "mittel": (f32(0.03), f32(0.01)),
                            "gross": (f32(0.06), f32(0.02))}[level]
        self.derive()

    def deviation(self, d):
        self.dev = d
        self.m = 1000 if d == 1 else 40
        self.derive()

    def derive(self):
        f = self.dev
        self.K2 = f32(float(self.K1 * f))
        self.D2 = f32(float(ext(self.D1) / f))

    def rotate(self):
        self.older = self.old[:]
        self.old = self.cur[:]
        self.cur = self.new[:]

    # ---- boundaries
    def fixed(self, i, v):
        for b in (self.old, self.cur, self.new):
            self.s(b, i, v)

    def drive(self, i, j, s0, s1, s2):
        for k in (i, j):
            self.s(self.new, k, s0)
            self.s(self.cur, k, s1)
            self.s(self.old, k, s2)

    def sinval(self, T, phi):
        w = 2 * mpmath.pi / T
        return Rm(W1 * mpmath.sin(w * phi))

    def absorb(self, inner, outer_idx, k, target):
        # target := (2*cur[t] - old[t]) + R(k*(cur[inner]-cur[t]) + sqrt(k)*(old[t]-cur[t]))
        c, o = self.cur, self.old
        t = target
        a = c[inner + 1] - c[t + 1]
        b = o[t + 1] - c[t + 1]
        sk = mpmath.sqrt(ext(k))
        term = ext(k * a) + sk * b
        self.s(self.new, t, (2 * c[t + 1] - o[t + 1]) + Rm(term))

    def left_proc(self):
        kind = self.left
        if kind == 1:
            self.absorb(1, None, self.K1, 0)
        elif kind == 2:
            self.s(self.cur, -1, self.g(self.cur, 0))
            self.s(self.new, -1, self.g(self.new, 0))
        elif kind in (3, 4, 5):
            self.fixed(0, {3: 0, 4: W1, 5: 2 * W1}[kind])
        elif kind in (6, 7, 8):
            T = self.period
            if self.mode > 10:
                self.lphase -= 1
                if self.lphase < 1:
                    self.lphase += T
            else:
                self.lphase += 1
                if self.lphase > T:
                    self.lphase -= T
            p = self.lphase
            self.drive(-1, 0, self.sinval(T, p), self.sinval(T, p - 1), self.sinval(T, p - 2))

    def right_proc(self):
        kind, N = self.right, self.N
        if kind == 1:
            k = self.K2 if self.m < N else self.K1
            self.absorb(N, None, k, N + 1)
        elif kind == 2:
            self.s(self.cur, N + 1, self.g(self.cur, N))
            self.s(self.new, N + 1, self.g(self.new, N))
        elif kind in (3, 4, 5):
            self.fixed(N, {3: 0, 4: W1, 5: 2 * W1}[kind])
        elif kind in (6, 7, 8):
            T = self.period
            if self.mode > 10:
                self.rphase -= 1
                if self.rphase < 1:
                    self.rphase += T
            else:
                self.rphase += 1
                if self.rphase > T:
                    self.rphase -= T
            p = self.rphase
            self.drive(N, N + 1, self.sinval(T, p), self.sinval(T, p - 1), self.sinval(T, p - 2))

    def pulse(self, side):
        P = 150
        c = self.lpulse if side == "l" else self.rpulse
        if c <= 2:
            return False
        if self.mode > 10:
            c += 1
            if c > P:
                c = 0
                self._setp(side, c)
                return False
        else:
            c -= 1
        self._setp(side, c)
        vals = [Rm(W1 * mpmath.sin((mpmath.pi / P) * (P - c - k))) for k in range(3)]
        if side == "l":
            self.drive(-1, 0, *vals)
        else:
            self.drive(self.N, self.N + 1, *vals)
        return True

    def _setp(self, side, c):
        if side == "l":
            self.lpulse = c
        else:
            self.rpulse = c

    def apply_left(self):
        if not self.pulse("l"):
            self.left_proc()

    def apply_right(self):
        if not self.pulse("r"):
            self.right_proc()

    def install(self):
        base = {6: 400, 7: 250, 8: 100}
        for side in ("l", "r"):
            kind = self.left if side == "l" else self.right
            if kind in base:
                self.period = base[kind] * (3 if self.mode == 2 else 1)
                if side == "l":
                    self.lphase = 0
                else:
                    self.rphase = 0
        self.apply_left()
        self.apply_right()

    # ---- steps
    def zones(self, test):
        N, m = self.N, self.m
        if test:
            return [(range(m + 1, N + 1), self.K2, self.D2), (range(0, m + 1), self.K1, self.D1)]
        return [(range(0, N + 1), self.K1, self.D1)]

    def wave(self):
        for rng, K, _ in self.zones(self.m < self.N - 1):
            for i in rng:
                a = R(self.lap(i) * K)
                v = (2 * self.cur[i + 1] - self.old[i + 1]) + a
                self.s(self.new, i, damp(v))
        self.apply_right()
        self.apply_left()
        self.rotate()

    def wave_back(self):
        self.new = self.cur[:]
        self.cur = self.old[:]
        self.old = self.older[:]
        for i in range(-1, self.N + 2):
            self.s(self.new, i, Rm(ext(Fraction(self.new[i + 1])) / ext(DAMPING)))
        for rng, K, _ in self.zones(self.m < self.N - 2):
            for i in rng:
                self.s(self.old, i, (2 * self.cur[i + 1] - self.new[i + 1]) + R(self.lap(i) * K))
        self.apply_right()
        self.apply_left()

    def heat(self):
        for rng, _, D in self.zones(self.m < self.N):
            for i in rng:
                self.s(self.new, i, self.cur[i + 1] + R(self.lap(i) * D))
        self.apply_right()
        self.apply_left()
        self.rotate()

    def user_half(self):
        """The formula "0,5*2*y - ya + k* (dr-dl)", i.e. y - ya + k*(dr-dl), as mode 3 runs it."""
        for i in range(0, self.N + 1):
            v = Fraction(self.cur[i + 1] - self.old[i + 1]) + self.K1 * self.lap(i)
            v = max(Fraction(-2147000000), min(Fraction(2147000000), v))
            self.s(self.new, i, damp(R(v)))
        self.right_proc()
        self.left_proc()
        self.rotate()

    def cfg(self, steps=10, experiment=0, nonstop=0, formula="2*y - ya + k* (dr-dl)".ljust(30)):
        """The bytes of a configuration file, filler bytes and reserved fields as zeros."""
        out = bytearray()
        out += bytes([11, 11, 11]) + struct.pack("<hhh", 0, steps, self.N)
        out += struct.pack("<ffff", float(self.D1), float(self.K1), float(self.D2), float(self.K2))
        out += struct.pack("<Bhh", self.dev, self.m, self.mode)
        out += struct.pack("<BBhB", self.right, self.left, self.period, 0)
        out += struct.pack("<hhhBB", self.lphase, self.rphase, 1, 0, 0)
        out += struct.pack("<hhBBB", self.lpulse, self.rpulse, experiment, experiment, nonstop)
        out += bytes(9)
        for b in (self.older, self.old, self.cur, self.new):
            out += struct.pack("<133i", *b) + bytes(148)
        f = formula.encode("cp437")
        out += bytes([len(f)]) + f
        return bytes(out)

    def step(self):
        {1: self.wave, 2: self.heat, 11: self.wave_back}[self.mode]()

    def picture(self, steps=10):
        for _ in range(steps):
            self.step()

    def back_picture(self, steps=10):
        self.mode += 10
        for _ in range(steps):
            if self.mode == 11:
                self.wave_back()
            else:
                {12: self.heat}[self.mode]()
        self.mode -= 10

    def add_bell(self, c):
        for i in range(7):
            for j in ({c - i, c + i}):
                for b in (self.new, self.cur, self.old):
                    self.s(b, j, self.g(b, j) + BELL[i])

    def value_file(self):
        return "".join("  %12d," % self.new[i + 1] for i in range(1, self.N + 1))


def pick_link(x, n):
    """The link the pointer picker takes at pointer column x (nearest to the world value)."""
    s = Fraction(639, n)
    return R(Fraction(x) / s + Fraction(1, 2))


def scenario(name):
    c = Chain()
    if name == "a":  # 128 links, bell at the link under x=320, 20 pictures of 10 steps
        c.N = 128
        c.add_bell(pick_link(320, 128))
        for _ in range(20):
            c.picture(10)
    elif name == "b":  # deviation II, absorbing right end, pulse from the left, 15 pictures
        c.deviation(3)
        c.right = 1
        c.install()
        c.lpulse = 150
        for _ in range(15):
            c.picture(10)
    elif name == "c":  # heat flow, periodic left end (T klein), 12 pictures
        c.mode = 2
        c.install()
        c.left = 8
        c.install()
        for _ in range(12):
            c.picture(10)
    elif name == "c2":  # heat flow with a bell at link 40 and deviation I, 10 pictures
        c.deviation(2)
        c.mode = 2
        c.install()
        c.add_bell(40)
        for _ in range(10):
            c.picture(10)
    elif name == "e":  # bell at 40, 5 pictures forward, 3 back
        c.add_bell(40)
        for _ in range(5):
            c.picture(10)
        for _ in range(3):
            c.back_picture(10)
    elif name == "g":  # 128 links, bell at 100, then 64 links: 3 pictures
        c.N = 128
        c.add_bell(100)
        c.N = 64
        for _ in range(3):
            c.picture(10)
        c.N = 128
    elif name == "b5":  # b, then 5 more pictures (after saving and loading it again)
        c = scenario("b")
        for _ in range(5):
            c.picture(10)
    elif name == "d":  # the default formula: a bell at 40, 30 single steps (= waves)
        c.add_bell(40)
        for _ in range(30):
            c.wave()
    elif name == "d2":  # "0,5*" typed before the default formula: y - ya + k*(dr-dl)
        c.add_bell(40)
        for _ in range(30):
            c.user_half()
    else:
        raise SystemExit("unknown scenario " + name)
    return c


if __name__ == "__main__":
    if sys.argv[1] == "run":
        c = scenario(sys.argv[2])
        with open(sys.argv[3], "w", encoding="ascii") as f:
            f.write(c.value_file())
    elif sys.argv[1] == "cfg":
        c = scenario(sys.argv[2])
        with open(sys.argv[3], "wb") as f:
            f.write(c.cfg())
    elif sys.argv[1] == "pick":
        print(pick_link(int(sys.argv[2]), int(sys.argv[3])))
