#!/usr/bin/env bash
# Every ready lesson (lessons/*.cfg) opens from the command line and from "Konfiguration laden":
# the program then holds the lesson's settings and formula, and a lesson saved to start a
# nonstop run is running.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

lessons=$(cd "$here/../../lessons" && pwd)
ls "$lessons"/*.cfg > /dev/null || { echo "no lessons in $lessons" >&2; exit 1; }

# opened_as LESSON SAVED WHAT: the configuration saved after opening carries the lesson's
# settings and formula; a nonstop lesson has moved on, a still one has not.
opened_as() {
  local msg
  msg=$(python3 - "$1" "$2" <<'PY'
import struct, sys
lesson, saved = (open(p, "rb").read() for p in sys.argv[1:3])
if len(saved) != 2810:
    print(f"no saved configuration ({len(saved)} bytes)"); sys.exit(1)
fields = {"StepsPerPicture": (5, "<h"), "ChainLength": (7, "<h"), "Diffusion": (9, "<f"),
          "Coupling": (13, "<f"), "Diffusion2": (17, "<f"), "Coupling2": (21, "<f"),
          "MaterialIndex": (26, "<h"), "CalcMode": (28, "<h"), "RightBoundary": (30, "<B"),
          "LeftBoundary": (31, "<B"), "DrawStyle": (39, "<h")}
bad = []
for name, (at, fmt) in fields.items():
    a, b = struct.unpack_from(fmt, lesson, at)[0], struct.unpack_from(fmt, saved, at)[0]
    if a != b:
        bad.append(f"{name} {b}, lesson {a}")
if lesson[2779:2810] != saved[2779:2810]:
    bad.append("formula differs")
nonstop = lesson[49] == 1
moved = lesson[2099:2099 + 532] != saved[2099:2099 + 532]
if nonstop and not moved:
    bad.append("saved to run nonstop, but the chain did not move")
if not nonstop and moved:
    bad.append("the chain moved without being asked to")
print("; ".join(bad))
sys.exit(1 if bad else 0)
PY
) || fail "$3: $msg"
}

for f in "$lessons"/*.cfg; do
  name=$(basename "$f" .cfg)
  # From the command line: a nonstop run stops at a key; a still lesson ignores it.
  mkdir -p "$out/cli-$name"
  cp "$f" "$out/cli-$name/"
  { printf 'wait 500\ntype x\nwait 300\n'; save_config 5 C; } | script "cli-$name"
  run "cli-$name" "$name.cfg"
  expect_rc 0 "$name from the command line" "cli-$name"
  opened_as "$f" "$out/cli-$name/TestC.cfg" "$name from the command line"

  # From the menu: the lesson is the one file in the list.
  mkdir -p "$out/menu-$name"
  cp "$f" "$out/menu-$name/"
  {
    leave_experiment
    open_title 1; file_entry 4
    pick 150 "$(entry_y 70 2)"
    printf 'wait 500\ntype x\nwait 300\n'
    save_config 5 M
  } | script "menu-$name"
  run "menu-$name" /0
  expect_rc 0 "$name from the menu" "menu-$name"
  opened_as "$f" "$out/menu-$name/TestM.cfg" "$name from Konfiguration laden"
done

finish
