#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets (run from anywhere; the files are committed):
fuzz_config: valid configuration files of each calculation mode, lengths, ends and styles;
fuzz_script: headless scripts using every command; fuzz_file_dialog: typing, editing, clicks;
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
