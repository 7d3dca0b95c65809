#!/usr/bin/env bash
# Loading a configuration as a class meets it, driven through the menus: the file list brings
# the file's chain length and colours onto the whole screen, no stale step tick, one message
# for a faulty file and nothing started after it, the clamp of a loaded experiment, scroll rows
# that never load; and a missing file on the command line.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- a plain configuration to derive the test files from
{ leave_experiment; save_config 5 B; } | script base
run base /0
expect_rc 0 "saving the base configuration" base
base=$out/base/TestB.cfg
[ "$(stat -c %s "$base" 2>/dev/null)" = 2810 ] || { fail "no base configuration"; finish; }

# make_cfg OUT FIELD=VALUE...: a copy of the base file with fields changed; FIELD is
# OFFSET:KIND (u8, i16, i32), "bell:LINK" puts 10 000 000 at that link in all four levels,
# "cut:N" keeps the first N bytes.
make_cfg() {
  python3 - "$base" "$@" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
target = sys.argv[2]
cut = None
for change in sys.argv[3:]:
    what, value = change.split("=") if "=" in change else (change, "")
    if what.startswith("bell:"):
        link = int(what[5:])
        for block in (59, 739, 1419, 2099):
            struct.pack_into("<i", data, block + 4 * (link + 1), 10000000)
    elif what.startswith("cut:"):
        cut = int(what[4:])
    else:
        offset, kind = what.split(":")
        fmt = {"u8": "<B", "i16": "<h", "i32": "<i"}[kind]
        struct.pack_into(fmt, data, int(offset), int(value))
open(target, "wb").write(data if cut is None else data[:cut])
PY
}

# Loads file row ROW (1..8) of the list (row 1 of the list is its entry 2).
load_row() { open_title 1; file_entry 4; pick 150 "$(entry_y 70 $(($1 + 1)))"; }

# ---- a 128-link file with a bell at link 100, loaded onto a 64-link chain: the picture
# takes the file's length; a monochrome file turns the whole screen, menu bar included, mono
mkdir -p "$out/length"
make_cfg "$out/length/BIG.cfg" 7:i16=128 bell:100
{
  leave_experiment
  open_title 2; picture_entry 3                       # 64 links
  load_row 1
  printf 'wait 500\nshot OUT/loaded.png\n'
  open_title 4; start_entry 1                         # a second bell, on the same link
  x=$(link_x 100 128)
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$x" "$x"
  value_file TestV
} | script length
run length /0
expect_rc 0 "loading a longer chain" length
x=$(link_x 100 128)
count_at_least "$out/length/loaded.png" $((x - 4)) 140 $((x + 4)) 154 1 6 \
  "the bell at link 100 of 128 is drawn where the 128-link view puts it (x $x)"
top=$(value_of "$out/length/TestV.dat" 100)
[ "$top" -ge 19000000 ] || fail "a bell placed at x $x lands on link 100 of the loaded chain ($top)"

mkdir -p "$out/mono"
make_cfg "$out/mono/MONO.cfg" 42:u8=1
{ leave_experiment; load_row 1; printf 'wait 500\nshot OUT/loaded.png\n'; } | script mono
run mono /0
expect_rc 0 "loading a monochrome file" mono
count_is "$out/mono/loaded.png" 0 0 639 479 7 0 "monochrome file: no grey left on the screen"
count_is "$out/mono/loaded.png" 0 0 639 479 1 0 "monochrome file: no blue left on the screen"
count_at_least "$out/mono/loaded.png" 100 2 600 15 15 1000 "monochrome file: the menu bar is white"

# ---- a step count the steps menu does not offer: no entry keeps the old tick
mkdir -p "$out/steps"
make_cfg "$out/steps/SEVEN.cfg" 5:i16=7
{
  leave_experiment
  load_row 1
  printf 'wait 300\n'
  open_title 7; run_entry 3
  printf 'shot OUT/steps.png\nkey esc\nwait 300\n'
} | script steps
run steps /0
expect_rc 0 "loading 7 steps a picture" steps
# The check marks stand in the first cells of the menu's rows (its left edge is x 400).
count_is "$out/steps/steps.png" 401 50 412 210 1 0 "7 steps a picture: no entry of the steps menu is ticked"
count_is "$out/steps/steps.png" 401 50 412 210 5 0 "7 steps a picture: no tick on the highlighted row either"

# ---- a faulty file chosen from the list: one message, then the main screen as it was;
# the file's start flags (experiment mode here) are not acted on
for kind in wrong short; do
  mkdir -p "$out/$kind"
  case $kind in
    wrong) make_cfg "$out/$kind/BAD.cfg" 0:u8=10 47:u8=1 48:u8=1 ;;
    short) make_cfg "$out/$kind/BAD.cfg" 47:u8=1 48:u8=1 cut:1000 ;;
  esac
  {
    leave_experiment
    load_row 1
    printf 'wait 300\nshot OUT/message.png\nkey return\nwait 600\nmove 600 300\nwait 100\nshot OUT/after.png\n'
  } | script $kind
  run $kind /0
  expect_rc 0 "$kind file from the list" $kind
  count_at_least "$out/$kind/message.png" 100 100 300 160 0 100 "$kind file: its message box"
  count_is "$out/$kind/after.png" 100 100 400 160 0 0 "$kind file: one key, and no second message box"
  count_is "$out/$kind/after.png" 0 40 639 455 13 0 "$kind file: no clamp, experiment mode not started"
  count_at_least "$out/$kind/after.png" 100 465 530 472 14 20 "$kind file: the continue prompt"
done

# ---- the last experiment was left near the menu bar; a loaded experiment still runs,
# with the clamp where a start with that file puts it
mkdir -p "$out/clamp"
make_cfg "$out/clamp/EXP.cfg" 47:u8=1 48:u8=1
{
  printf 'wait 500\nmove 350 30\nwait 300\n'          # leaves experiment mode in row 30
  load_row 1
  printf 'wait 500\nshot OUT/running.png\n'
  leave_experiment
} | script clamp
run clamp /0
expect_rc 0 "experiment after a load" clamp
at "$out/clamp/running.png" 347 228 13 "loaded experiment: the clamp at (350, 240)"
count_at_least "$out/clamp/running.png" 12 465 100 472 14 20 "loaded experiment: its hint on the status line"
count_is "$out/clamp/running.png" 0 40 639 200 13 0 "no clamp symbol left near the menu bar"
count_is "$out/clamp/running.png" 0 40 639 200 1 0 "no link of the loaded chain pulled to the top"

# ---- ten files in the list: clicking either scroll row scrolls and never loads
mkdir -p "$out/scroll"
for i in 0 1 2 3 4 5 6 7 8 9; do make_cfg "$out/scroll/L$i.cfg" 7:i16=128; done
{
  leave_experiment
  open_title 1; file_entry 4
  pick 150 "$(entry_y 70 1)"                          # ^^^ LADEN ^^^
  printf 'shot OUT/up.png\n'
  pick 150 "$(entry_y 70 10)"                         # vvv         vvv
  printf 'shot OUT/down.png\nkey esc\nwait 300\n'
  save_config 5 S
} | script scroll
run scroll /0
expect_rc 0 "scrolling the file list" scroll
for shot in up down; do
  count_at_least "$out/scroll/$shot.png" 110 100 200 200 7 3000 "click on the $shot scroll row: the list stays open"
done
cfg_is "$out/scroll/TestS.cfg" 7 i16 80 "no file of the list was loaded by the scroll rows"

# ---- a missing file on the command line: one key closes its box, the caption screen follows
script cli <<'END'
wait 300
shot OUT/message.png
key return
wait 500
shot OUT/caption.png
key return
wait 500
shot OUT/main.png
END
run cli missing.cfg Hallo
expect_rc 0 "missing file and a caption word" cli
count_at_least "$out/cli/message.png" 100 100 300 160 0 100 "missing file: its message box"
count_at_least "$out/cli/caption.png" 10 10 629 469 15 100000 "one key after the box: the caption screen"
at "$out/cli/main.png" 5 5 7 "the next key: the main screen"

finish
