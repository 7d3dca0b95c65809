#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets (run from anywhere; the files are committed):
fuzz_config: valid configuration files of each calculation mode, lengths, ends and styles;
fuzz_script: headless scripts using every command; fuzz_file_dialog: typing, editing, clicks;
fuzz_double_path: constants at the limits of every function and of the step;
fuzz_batch: orvante-batch words with a lesson each."""
import math
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def folder(name):
    d = os.path.join(here, name)
    os.makedirs(d, exist_ok=True)
    return d


def config(mode, length=80, steps=10, right=1, left=1, period=100, style=1, zoomed=0, mono=0,
           material=1000, deviation=0, phases=(1, 1), pulses=(0, 0), experiment=0, nonstop=0,
           formula="", bell=None):
    b = bytearray(2810)
    b[0:3] = b"\x0b\x0b\x0b"
    struct.pack_into("<hh", b, 5, steps, length)
    struct.pack_into("<ffff", b, 9, 0.01, 0.03, 0.02, 0.06)
    struct.pack_into("<Bhh", b, 25, deviation, material, mode)
    b[30], b[31] = right, left
    struct.pack_into("<h", b, 32, period)
    struct.pack_into("<hhh", b, 35, phases[0], phases[1], style)
    b[41], b[42] = zoomed, mono
    struct.pack_into("<hh", b, 43, pulses[0], pulses[1])
    b[47] = b[48] = experiment
    b[49] = nonstop
    if bell is not None:
        centre, height = bell
        for level in range(4):
            for k in range(133):
                i = k - 1
                v = int(height * math.exp(-((i - centre) / 4.0) ** 2))
                struct.pack_into("<i", b, 59 + 680 * level + 4 * k, v)
    text = formula.encode("cp437")[:30]
    b[2779] = len(text)
    b[2780:2780 + len(text)] = text
    return bytes(b)


configs = {
    "waves_80_bell": config(1, bell=(40, 10000000)),
    "waves_128_line_zoomed": config(1, length=128, style=2, zoomed=1, right=3, left=4, bell=(64, -20000000)),
    "waves_64_periodic": config(1, length=64, steps=1, right=5, left=6, period=50, phases=(7, 20)),
    "waves_pulses_mono": config(1, right=7, left=8, pulses=(12, 30), mono=1, steps=100),
    "heat_80_material": config(2, material=40, deviation=1, bell=(20, 30000000)),
    "heat_128_periodic": config(2, length=128, right=5, left=2, period=200, phases=(3, 3), experiment=1),
    "formula_default": config(3, steps=1, formula="2*y - ya + k* (dr-dl)", bell=(40, 5000000)),
    "formula_functions": config(3, steps=2, length=64, formula="abs(y)-ya/2+sqr(dl)*1E-9", nonstop=1),
    "formula_range": config(3, steps=1, formula="y1:y3+ya^2-(dr)", right=2, left=3),
    "formula_overflow": config(3, steps=5, formula="(" * 19 + "1", bell=(40, 1000000)),
}
for name, data in configs.items():
    with open(os.path.join(folder("fuzz_config"), name + ".cfg"), "wb") as f:
        f.write(data)

scripts = {
    "every_command": "# all commands\nwait 500\ntype Test 1+2 äöü\nkey esc\nkey f10\nkey pgdn\n"
                     "move 300 200\npress left\nwait 50\nrelease left\npress right\nrelease right\n"
                     "press middle\nclick 10 5 # a comment\nshot out.png\nquit\n",
    "crlf_and_blanks": "wait 1\r\n\r\n   # indented comment\r\n  type  two blanks\r\nkey RETURN\r\n",
    "bad_line": "wait 10\nmove 1\n",
}
for name, text in scripts.items():
    with open(os.path.join(folder("fuzz_script"), name + ".txt"), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def dialog(*events):
    return bytes(b for e in events for b in e)


typed = lambda s: [(0, ord(c) - ord("0")) for c in s]   # characters of the field's set
dialogs = {
    "type_and_return": dialog(*typed("Kette12"), (2, 1)),
    "backspace_overflow": dialog((2, 2), (2, 2), (2, 2), (2, 2), *typed("ABCDEFGHIJ"), (2, 2), (2, 1)),
    "click_ok": dialog(*typed("x"), (4, 200), (3, 20), (5, 200)),
    "click_esc": dialog(*typed("abc"), (5, 40)),
    "extended_keys": dialog((2, 4), (2, 14), (2, 15), (1, 0x81), (1, 27)),
    "button_held": dialog((7, 1), (6, 50), (3, 63), (7, 0), (2, 1)),
}
for name, data in dialogs.items():
    with open(os.path.join(folder("fuzz_file_dialog"), name + ".bin"), "wb") as f:
        f.write(data)


# fuzz_double_path: 20 bytes of link values (Y, YA, DL, DR as 32-bit integers, K as a float),
# then the formula. Constants at every domain and range limit of every function, just inside,
# on and just outside it, many with a nearest double that is the limit itself; the step limit,
# the 32-bit link limits and divisions near 0.
def link(y=1000, ya=0, dl=0, dr=0, k=0.03):
    return struct.pack("<iiiif", y, ya, dl, dr, k)


limits = {
    "exp_low_out": (link(), "EXP(-11356.0000000000001)+Y"),
    "exp_low_in": (link(), "EXP(-11355.9999999999999)+Y"),
    "exp_low_on": (link(), "EXP(-11356)+Y"),
    "exp_high_out": (link(), "EXP(11356.0000000000001)*DL"),
    "exp_high_in": (link(dl=-1), "EXP(11355.9999999999999)*DL"),
    "exp_variable": (link(y=-11356), "EXP(Y-.00000000000001)+DR"),
    "ln_zero": (link(), "LN(DL)+Y"),
    "ln_tiny": (link(), "LN(1E-300*1E-300)+Y"),
    "ln_near_one": (link(), "LN(1.0000000000000000001)*1E9"),
    "sqrt_zero": (link(), "SQRT(-DL)+SQRT(-0)+Y"),
    "sqrt_negative": (link(), "SQRT(-1E-300*1E-300)"),
    "sqr_limit": (link(), "SQR(1E2466)/1E4900"),
    "sqr_out": (link(), "SQR(1.0000001E2466)"),
    "power_high": (link(), "2^16383.9+Y"),
    "power_low": (link(), "2^-16383.9+Y"),
    "power_exact_high": (link(y=2), "Y^16383*0"),
    "power_base_zero": (link(), "DL^0.5+Y"),
    "power_base_negative": (link(dl=-1), "DL^2"),
    "power_root_limit": (link(y=2147483647), "Y^0.5^0.5^0.5"),
    "round_high_out": (link(), "ROUND(1000000000.00000005)"),
    "round_low_out": (link(), "ROUND(-1000000000.00000005)"),
    "round_high_in": (link(), "ROUND(999999999.99999995)^1"),
    "round_tie": (link(), "ROUND(999999999.5)+DR"),
    "round_times": (link(dl=3), "ROUND(1000000000.000000001)*DL"),
    "round_variable": (link(y=1000000000), "ROUND(Y+.00000005)^1"),
    "trunc_high_out": (link(), "TRUNC(1000000000.00000005)"),
    "trunc_low_out": (link(), "TRUNC(-1000000000.00000005)"),
    "trunc_high_in": (link(), "TRUNC(999999999.99999995)^1"),
    "trunc_exact": (link(dl=14), "Y+TRUNC(DL/7)-ABS(DR)^0.5"),
    "step_high": (link(), "2147000000.5000001+DR"),
    "step_high_in": (link(), "2146999999.5+DR^2"),
    "step_low": (link(), "-2147000000.5-DR"),
    "link_limits": (link(y=2147483647, ya=-2147483648, dl=2147483647, dr=-2147483648), "Y-YA+DL*K-DR^1"),
    "divide_zero": (link(), "Y/DL^1"),
    "divide_tiny": (link(), "Y/(DL-0.0000000000000000001)"),
    "divide_underflow": (link(), "Y/(1E-300*1E-300)^1"),
    "divide_near_zero": (link(dl=1), "Y/(DL-.99999999999999999)"),
}
for name, (values, text) in limits.items():
    assert len(text) <= 30, text
    with open(os.path.join(folder("fuzz_double_path"), name), "wb") as f:
        f.write(values + text.encode("ascii"))


# fuzz_batch: the words, each ended by a zero byte, a second zero byte, then the lesson's bytes.
def batch(words, lesson):
    return b"".join(w.encode() + b"\0" for w in words) + b"\0" + lesson


batches = {
    "pictures_csv": batch(["l.cfg", "--pictures", "3", "--csv", "v.csv"], configs["waves_80_bell"]),
    "every_png_strip": batch(["l.cfg", "--pictures=4", "--every", "2", "--png", "p", "--strip", "s.png",
                              "--info", "--adapter", "ega"], configs["heat_80_material"]),
    "herc_languages": batch(["--lang", "en", "l.cfg", "--pictures", "1", "--lang=fr", "--menus", "en",
                             "--adapter=herc", "--steps", "7"], configs["waves_pulses_mono"]),
    "overflow_formula": batch(["l.cfg", "--pictures", "2"], configs["formula_overflow"]),
    "short_lesson": batch(["l.cfg", "--pictures", "1"], configs["formula_default"][:1000]),
    "wrong_ident": batch(["l.cfg", "--pictures", "1"], b"\x0c" + configs["waves_80_bell"][1:]),
    "refused_words": batch(["--info=no", "--help=x", "--every", "9", "--pictures", "3", "--png=", "--",
                            "-x.cfg", "--csv", "-"], b""),
    "help_version": batch(["--help", "--version", "-h"], b""),
}
for name, data in batches.items():
    with open(os.path.join(folder("fuzz_batch"), name + ".bin"), "wb") as f:
        f.write(data)
