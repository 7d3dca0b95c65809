#!/usr/bin/env bash
# The lesson tools (F2 info strip, F3 reference line, F4 point recorder, F5 damping, F12 hard
# copy): switched on and off again they leave the screen exactly as the program drew it, on
# the main screen, in the zoom view and in experiment mode; the hard copy is the screen
# without the pointer.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

bell() {
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 25)" "$(link_x 25)"
}
pictures() { for _ in $(seq "$1"); do printf 'type +\nwait 150\n'; done; }
tools_on() {   # info strip, the line at row 300, the recorder on link 25
  printf 'key f2\nwait 100\nmove 300 300\nwait 100\nkey f3\nwait 100\nkey f4\nwait 100\n'
  printf 'click %s 240\nwait 300\n' "$(link_x 25)"
}
tools_off() { printf 'key shift-f3\nwait 100\nkey shift-f4\nwait 100\nkey f2\nwait 100\n'; }
# F5 four times: back at the program's own damping.
damping_round() { for _ in 1 2 3 4; do printf 'key f5\nwait 100\n'; done; }

# ---- main screen: the same lesson with and without the tools switched on between pictures
for with in 0 1; do
  {
    leave_experiment
    bell
    pictures 2
    if [ $with = 1 ]; then tools_on; damping_round; fi
    pictures 5
    if [ $with = 1 ]; then printf 'shot OUT/on.png\n'; tools_off; fi
    pictures 2
    printf 'move 600 440\nwait 3000\nshot OUT/end.png\n'
  } | script "main$with"
  run "main$with" /0
  expect_rc 0 "main screen, tools $with" "main$with"
done
n=$(png diff "$out/main0/end.png" "$out/main1/end.png" 0 0 639 479)
[ "$n" -eq 0 ] || fail "main screen: $n pixels differ after the tools were on and off"
# While on: the strip at the bottom of the simulation area, the recorder panel in a corner, the
# dotted line on row 300 (red, 4), and the status line and menu bar as they were.
count_at_least "$out/main1/on.png" 0 440 639 461 7 5000 "the info strip's grey"
count_at_least "$out/main1/on.png" 0 300 639 300 4 200 "the reference line"
n=$(png diff "$out/main0/end.png" "$out/main1/on.png" 0 0 639 17)
[ "$n" -eq 0 ] || fail "the menu bar changed while the tools were on ($n pixels)"

# ---- the zoom view: the same, with the recorder picking a link of the magnified stretch
for with in 0 1; do
  {
    leave_experiment
    bell
    open_title 2; picture_entry 8
    printf 'move %s 240\nwait 300\nclick %s 240\nwait 500\n' "$(link_x 25)" "$(link_x 25)"
    pictures 2
    if [ $with = 1 ]; then tools_on; fi
    pictures 4
    if [ $with = 1 ]; then printf 'shot OUT/on.png\n'; tools_off; fi
    pictures 2
    printf 'move 600 440\nwait 3000\nshot OUT/end.png\n'
  } | script "zoom$with"
  run "zoom$with" /0
  expect_rc 0 "zoom view, tools $with" "zoom$with"
done
n=$(png diff "$out/zoom0/end.png" "$out/zoom1/end.png" 0 0 639 479)
[ "$n" -eq 0 ] || fail "zoom view: $n pixels differ after the tools were on and off"
n=$(png diff "$out/zoom0/end.png" "$out/zoom1/on.png" 0 0 639 479)
[ "$n" -gt 500 ] || fail "zoom view: the tools showed nothing ($n pixels)"

# ---- experiment mode: strip and line switched on and off while the clamp holds the chain
for with in 0 1; do
  {
    printf 'wait 400\n'
    if [ $with = 1 ]; then printf 'key f2\nwait 200\nkey f3\nwait 200\nshot OUT/on.png\nkey shift-f3\nwait 200\nkey f2\nwait 200\n'
    else printf 'wait 200\nwait 200\nwait 200\nwait 200\n'; fi
    printf 'wait 300\nshot OUT/end.png\n'
  } | script "exp$with"
  run "exp$with" /0
  expect_rc 0 "experiment mode, tools $with" "exp$with"
done
n=$(png diff "$out/exp0/end.png" "$out/exp1/end.png" 0 0 639 479)
[ "$n" -eq 0 ] || fail "experiment mode: $n pixels differ after the tools were on and off"
count_at_least "$out/exp1/on.png" 0 440 639 461 7 5000 "the info strip in experiment mode"

# ---- the recorder in experiment mode and in a nonstop run: F4 and a click choose the link, and
# the mode goes on (its status line stays, the chain keeps running)
{
  printf 'wait 400\nkey f4\nwait 100\nclick %s 240\nwait 400\nshot OUT/experiment.png\n' "$(link_x 40)"
  printf 'wait 300\nshot OUT/experiment2.png\n'
  leave_experiment
  open_title 7; run_entry 2
  printf 'wait 300\nkey shift-f4\nwait 100\nkey f4\nwait 100\nclick %s 240\nwait 400\nshot OUT/nonstop.png\n' "$(link_x 60)"
  printf 'wait 300\nshot OUT/nonstop2.png\nkey esc\nwait 300\n'
} | script record
run record /0
expect_rc 0 "the recorder in experiment mode and a nonstop run" record
for m in experiment nonstop; do
  count_at_least "$out/record/$m.png" 456 40 639 160 1 150 "$m: the recorder panel in the top right corner"
  n=$(png diff "$out/record/$m.png" "$out/record/${m}2.png" 456 44 631 139)
  [ "$n" -gt 0 ] || fail "$m: the trace runs on"
done
n=$(png diff "$out/record/experiment.png" "$out/main0/end.png" 0 463 639 478)
[ "$n" -gt 50 ] || fail "experiment mode goes on after the click (its own status line)"

# ---- F12: the screen as shown, without the pointer (which the screenshot has)
{
  leave_experiment
  bell
  pictures 3
  printf 'key f2\nwait 100\nmove 300 200\nwait 100\nshot OUT/with_pointer.png\nkey f12\nwait 100\n'
  printf 'move 600 100\nwait 100\nshot OUT/pointer_away.png\nkey f12\nwait 100\n'
} | script copy
run copy /0
expect_rc 0 "hard copies" copy
[ -f "$out/copy/ORV0001.png" ] && [ -f "$out/copy/ORV0002.png" ] || fail "F12 wrote no ORV0001.png, ORV0002.png"
all=$(png diff "$out/copy/ORV0001.png" "$out/copy/with_pointer.png" 0 0 639 479)
under=$(png diff "$out/copy/ORV0001.png" "$out/copy/with_pointer.png" 300 200 310 218)
[ "$under" -gt 20 ] && [ "$all" -eq "$under" ] ||
  fail "F12 equals the screenshot but for the pointer: $all pixels differ, $under under the pointer"
n=$(png diff "$out/copy/ORV0001.png" "$out/copy/pointer_away.png" 300 200 310 218)
[ "$n" -eq 0 ] || fail "F12 shows the picture where the pointer was ($n pixels differ)"
# The second copy has the first one's confirmation on the status line, not the pointer.
n=$(png diff "$out/copy/ORV0002.png" "$out/copy/pointer_away.png" 0 0 639 461)
m=$(png diff "$out/copy/ORV0002.png" "$out/copy/pointer_away.png" 600 100 610 118)
[ "$n" -eq "$m" ] || fail "the second hard copy differs from the screen above the status line"
finish
