#!/usr/bin/env bash
# Experiment mode from the menu: the clamp grips at once, pulls one link straight up, opens
# with the right button, ignores both buttons together, ends with the left button or Esc.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

c=$(pointer_link 350)   # the link under the clamp
v240=$(pointer_value 240)
v160=$(pointer_value 160)
{
  leave_experiment
  # Experimente: grips the link under (350, 240) at (350, 240) before the pointer moves.
  open_title 6
  printf 'move 350 240\nwait 500\nshot OUT/gripped.png\nclick 350 240\nwait 300\n'
  value_file TestA
  # Again: pull straight up (a diagonal drag 10 across, 80 up counts as vertical).
  open_title 6
  printf 'move 350 240\nwait 300\nmove 360 160\nwait 500\nshot OUT/pulled.png\n'
  # Right button: the clamp opens and the chain runs freely.
  printf 'press right\nwait 500\nshot OUT/open.png\nrelease right\nwait 300\n'
  # Both buttons together neither end the mode nor open the clamp.
  printf 'press left\npress right\nwait 300\nshot OUT/both.png\nrelease right\nrelease left\nwait 300\n'
  printf 'click 350 160\nwait 300\n'
  value_file TestB
  # Esc ends the mode too (the pointer goes into the menu bar; moving down leaves it).
  open_title 6
  printf 'move 350 240\nwait 300\nkey esc\nwait 300\nmove 350 300\nwait 300\nshot OUT/esc.png\n'
} | script exp
run exp /0
expect_rc 0 "experiment mode" exp
d=$out/exp
count_at_least "$d/gripped.png" 8 465 100 472 14 20 "Experimente writes its hint on the status line"
at "$d/gripped.png" 347 228 13 "the clamp at the pointer"
v=$(value_of "$d/TestA.dat" "$c")
[ $((v - v240)) -le 1 ] && [ $((v240 - v)) -le 1 ] || fail "link $c gripped at once: $v, expected $v240"
at "$d/pulled.png" 347 148 13 "the clamp moved straight up to (350, 160)"
at "$d/pulled.png" 357 148 15 "no clamp at the diagonal position"
at "$d/open.png" 347 148 15 "right button: the clamp symbol is erased"
at "$d/both.png" 347 148 13 "both buttons: the clamp is still there"
v=$(value_of "$d/TestB.dat" "$c")
[ $((v - v160)) -le 1 ] && [ $((v160 - v)) -le 1 ] || fail "link $c held at the pointer's height: $v, expected $v160"
for link in $((c - 1)) $((c + 1)); do
  t=$(value_of "$d/TestB.dat" $link)
  [ "$t" -gt 0 ] && [ "$t" -lt "$v160" ] || fail "link $link lies on the transition: $t (clamp $v160)"
done
at "$d/esc.png" 347 148 15 "Esc: the clamp is erased"
count_at_least "$d/esc.png" 100 465 500 472 14 20 "Esc: the continue prompt"

finish
