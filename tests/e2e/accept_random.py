#!/usr/bin/env python3
"""A seeded random lesson for the robustness script: clicks, drags, keys and typing anywhere,
never on the end command (so the run lasts), followed by a way out of whatever it left open.
  accept_random.py SEED EVENTS"""
import random
import sys

seed, n = int(sys.argv[1]), int(sys.argv[2])
r = random.Random(seed)
keys = ["esc", "return", "up", "down", "left", "right", "f1", "f10"]
chars = "+-+-+xyz0123,.*()/^ abcAB"
out = ["wait 300"]
for _ in range(n):
    x, y = r.randrange(0, 640), r.randrange(0, 480)
    # Not on "E N D E" of the Datei menu nor on "Programm beenden".
    while (x < 240 and 140 < y < 172) or (x < 170 and 66 < y < 100):
        x, y = r.randrange(0, 640), r.randrange(0, 480)
    k = r.random()
    if k < 0.30:
        out.append(f"move {x} {r.choice([5, 5, y])}")
    elif k < 0.55:
        out.append(f"click {x} {y}")
    elif k < 0.70:
        out.append(f"key {r.choice(keys)}")
    elif k < 0.85:
        out.append("type " + "".join(r.choice(chars) for _ in range(r.randrange(1, 4))).replace(" ", "+"))
    elif k < 0.90:
        b = r.choice(["left", "right"])
        out += [f"press {b}", f"move {x} {y}", "wait 50", f"release {b}"]
    out.append(f"wait {r.choice([10, 30, 100, 300])}")
# Out of any mode, box, dialog or run it may have left open.
out += ["wait 300", "key esc", "wait 300", "type x", "wait 300", "key esc", "wait 300",
        "key esc", "wait 300", "move 600 420", "wait 300", "click 600 420", "wait 300",
        "key esc", "wait 300"]
print("\n".join(out))
