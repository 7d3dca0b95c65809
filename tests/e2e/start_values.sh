#!/usr/bin/env bash
# Startwerte and the run: a bell placed with the pointer, a pulse from the left, pictures with
# "+" and "-", the nonstop run stopped by a key and by the pointer, and the value file.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

x40=$(link_x 40)
{
  leave_experiment
  # The bell: the preview follows the pointer; a click at link 40 places it.
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nshot OUT/preview.png\nclick %s 240\nwait 300\n' "$x40" "$x40"
  printf 'move 600 420\nwait 200\nshot OUT/bell.png\n'
  value_file TestA
  # Esc in the picker adds nothing (but beeps).
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nkey esc\nwait 300\n' "$(link_x 60)"
  value_file TestB
  # Pictures: "+" forwards, "-" backwards in time.
  printf 'type +\nwait 300\n'
  value_file TestC
  printf 'type -\nwait 300\n'
  value_file TestD
  # The nonstop run, stopped by a key...
  open_title 7; run_entry 2
  printf 'wait 500\nshot OUT/nonstop1.png\nwait 500\nshot OUT/nonstop2.png\ntype x\nwait 300\nshot OUT/stopped.png\nwait 500\nshot OUT/stopped2.png\n'
  # ...and by the pointer in the top rows.
  open_title 7; run_entry 2
  printf 'wait 500\nmove 600 20\nwait 300\nmove 600 420\nwait 300\nshot OUT/stopped3.png\nwait 500\nshot OUT/stopped4.png\n'
} | script bell
run bell /0
expect_rc 0 "bell" bell
d=$out/bell
bell=(10000000 9216100 7214200 4796500 2708700 1099200 229300)
for i in 0 1 2 3 4 5 6; do
  for link in $((40 - i)) $((40 + i)); do
    [ "$(value_of "$d/TestA.dat" $link)" = "${bell[$i]}" ] ||
      fail "bell: link $link is $(value_of "$d/TestA.dat" $link), expected ${bell[$i]}"
  done
done
[ "$(value_of "$d/TestA.dat" 33)" = 0 ] && [ "$(value_of "$d/TestA.dat" 47)" = 0 ] ||
  fail "bell: links beyond 6 of the centre are touched"
cmp -s "$d/TestA.dat" "$d/TestB.dat" || fail "Esc in the picker changed the chain"
[ "$(grep -c '^880 10$' "$d/tones.txt")" = 2 ] || fail "the bell beeps each time (tones: $(tr '\n' ' ' < "$d/tones.txt"))"
grep -q '^440 10$' "$d/tones.txt" && grep -q '^220 10$' "$d/tones.txt" || fail "the beep is 880, 440, 220 Hz"
count_at_least "$d/preview.png" 265 100 365 230 2 10 "bell preview above link 40 (XOR on white)"
count_at_least "$d/bell.png" 295 100 340 200 1 10 "the bell drawn around link 40"
# Ten steps forward, then ten reversed wave steps: the bell comes back close to where it was
# (not exactly: it was added to three time levels at once, which no wave history gives).
cmp -s "$d/TestC.dat" "$d/TestA.dat" && fail "'+' did not move the chain"
python3 - "$d/TestA.dat" "$d/TestC.dat" "$d/TestD.dat" <<'PY' || fail "'-' after '+' does not bring the bell back"
import sys
a, c, d = ([int(x) for x in open(f).read().split(",") if x.strip()] for f in sys.argv[1:])
forward = sum(abs(x - y) for x, y in zip(a, c))
back = sum(abs(x - y) for x, y in zip(a, d))
assert back * 4 < forward, (back, forward)
assert d[39] > c[39], "the peak rises again"
PY
# Value file format: per link two blanks, 12 characters right-aligned, a comma; no line end.
python3 - "$d/TestA.dat" <<'PY' || fail "value file format"
import re, sys
text = open(sys.argv[1], "rb").read().decode("ascii")
assert len(text) == 80 * 15, len(text)
assert re.fullmatch(r"(  [ -]{0,11}-?\d{1,12},){80}", text), text[:60]
assert all(len(f) == 14 for f in text.split(",")[:-1])
PY
n=$(png diff "$d/nonstop1.png" "$d/nonstop2.png" 0 40 639 455)
[ "$n" -gt 50 ] || fail "the nonstop run moves the chain ($n pixels)"
count_at_least "$d/nonstop1.png" 100 465 600 472 14 20 "nonstop: stop hint on the status line"
n=$(png diff "$d/nonstop1.png" "$d/stopped.png" 0 463 639 479)
[ "$n" -gt 20 ] || fail "stopped by a key: the continue prompt replaces the stop hint"
n=$(png diff "$d/stopped.png" "$d/stopped2.png" 0 40 639 455)
[ "$n" = 0 ] || fail "a key stops the nonstop run ($n pixels still change)"
n=$(png diff "$d/stopped3.png" "$d/stopped4.png" 0 40 639 455)
[ "$n" = 0 ] || fail "the pointer at the top stops the nonstop run ($n pixels still change)"

# ---- a pulse from the left runs into the chain
{
  leave_experiment
  open_title 4; start_entry 2
  printf 'type +\nwait 200\ntype +\nwait 200\ntype +\nwait 300\n'
  value_file TestP
} | script pulse
run pulse /0
expect_rc 0 "pulse" pulse
d=$out/pulse
nonzero=0
for link in 1 2 3 4 5 6 7 8 9 10; do
  [ "$(value_of "$d/TestP.dat" $link)" != 0 ] && nonzero=$((nonzero + 1))
done
[ "$nonzero" -gt 3 ] || fail "pulse from the left: only $nonzero of links 1..10 moved"
[ "$(value_of "$d/TestP.dat" 80)" = 0 ] || fail "pulse from the left: the right end moved"

# ---- "ein Bild weiter" from the menu: the same picture as "+", and the pointer is left on the
# Rechenservice title (its left edge 502 + 30, row 10), so the bar is tracked at that title
{
  leave_experiment
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$x40" "$x40"
  open_title 7; run_entry 1
  printf 'wait 200\nshot OUT/after-menu.png\nmove 600 420\nwait 300\n'
  value_file TestM
} | script menupicture
run menupicture /0
expect_rc 0 "ein Bild weiter" menupicture
{
  leave_experiment
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$x40" "$x40"
  printf 'type +\nwait 300\n'
  value_file TestK
} | script keypicture
run keypicture /0
expect_rc 0 "'+' picture" keypicture
cmp -s "$out/menupicture/TestM.dat" "$out/keypicture/TestK.dat" ||
  fail "'ein Bild weiter' and '+' give different pictures"
cmp -s "$out/menupicture/TestM.dat" "$out/bell/TestA.dat" && fail "'ein Bild weiter' did not move the chain"
at "$out/menupicture/after-menu.png" 505 3 3 "'ein Bild weiter': the bar is tracked at Rechenservice"
at "$out/menupicture/after-menu.png" 445 3 7 "'ein Bild weiter': Experimente is not the current title"

finish
