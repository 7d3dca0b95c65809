#!/usr/bin/env bash
# The menu bar: every title opened with the mouse and with Esc, the arrow keys and Return;
# the END menu ends the program with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# Pull-down of each title with a pull-down: title, left edge, top.
menus=("1 2 18" "2 47 18" "3 97 18" "4 221 47" "5 306 18" "7 392 18")

# ---- with the mouse: open, look, close with Esc
{
  leave_experiment
  for m in "${menus[@]}"; do
    set -- $m
    open_title "$1"
    printf 'shot OUT/mouse-%s.png\nkey esc\nwait 300\nshot OUT/closed-%s.png\n' "$1" "$1"
  done
} | script mouse
run mouse /0
expect_rc 0 "menus with the mouse" mouse
for m in "${menus[@]}"; do
  set -- $m
  t=$1 x=$2 y=$3
  s=$out/mouse/mouse-$t.png
  at "$s" "$(title_x "$t")" 3 3 "title $t highlighted while its menu is open"
  at "$s" $((x + 3)) $((y + 40)) 7 "title $t: menu filled"
  at "$s" "$x" $((y + 40)) 15 "title $t: menu frame"
  at "$s" $((x + 3)) $((y + 10)) 3 "title $t: first entry highlighted"
  at "$out/mouse/closed-$t.png" $((x + 3)) $((y + 40)) 15 "title $t: the screen under the menu restored"
  at "$out/mouse/closed-$t.png" "$(title_x "$t")" 3 7 "title $t: highlight removed"
done
count_at_least "$out/mouse/mouse-4.png" 231 31 320 40 14 10 "Startwerte: caption 'Auswahl' above the menu"

# ---- with the keyboard: Esc into the bar, right arrows to the title, Return
{
  leave_experiment
  for m in "${menus[@]}"; do
    set -- $m
    printf 'key esc\nwait 200\n'
    for ((i = 1; i < $1; i++)); do printf 'key right\nwait 50\n'; done
    printf 'key return\nwait 300\nshot OUT/keys-%s.png\nkey down\nwait 100\nshot OUT/down-%s.png\nkey esc\nwait 300\n' "$1" "$1"
  done
  # Title 6, Experimente, has no pull-down: it enters experiment mode.
  printf 'key esc\nwait 200\n'
  for i in 1 2 3 4 5; do printf 'key right\nwait 50\n'; done
  printf 'key return\nwait 500\nshot OUT/keys-6.png\n'
  leave_experiment
  printf 'shot OUT/left-6.png\n'
} | script keys
run keys /0
expect_rc 0 "menus with the keyboard" keys
for m in "${menus[@]}"; do
  set -- $m
  t=$1 x=$2 y=$3
  at "$out/keys/keys-$t.png" $((x + 3)) $((y + 40)) 7 "keys: title $t opened"
  at "$out/keys/keys-$t.png" $((x + 3)) $((y + 10)) 3 "keys: title $t, first entry current"
  at "$out/keys/down-$t.png" $((x + 3)) $((y + 10)) 7 "keys: title $t, down arrow leaves entry 1"
  at "$out/keys/down-$t.png" $((x + 3)) $((y + 26)) 3 "keys: title $t, down arrow makes entry 2 current"
done
# Experiment mode writes its hint on the status line; leaving it puts the continue prompt back.
count_at_least "$out/keys/keys-6.png" 8 465 100 472 14 20 "keys: Experimente shows its hint"
at "$out/keys/keys-6.png" 347 228 13 "keys: Experimente shows the clamp"
at "$out/keys/left-6.png" 347 228 15 "keys: the clamp is gone after leaving"

# ---- the blank title at the right end does nothing
{
  leave_experiment
  printf 'shot OUT/before.png\n'
  open_title 8
  printf 'move 350 240\nwait 300\nshot OUT/after.png\n'
} | script blank
run blank /0
expect_rc 0 "blank title" blank
d=$(png diff "$out/blank/before.png" "$out/blank/after.png" 0 18 639 460)
[ "$d" = 0 ] || fail "the blank title changed $d pixels of the picture"

# ---- END: "Zurück" returns, "Programm beenden" ends with exit code 0 (the later lines never run)
{
  leave_experiment
  open_title 1
  file_entry 9
  printf 'shot OUT/endmenu.png\n'
  end_entry 1
  printf 'shot OUT/back.png\n'
  end_program
  printf 'wait 2000\nshot OUT/still-running.png\n'
} | script end
run end /0
expect_rc 0 "END" end
at "$out/end/endmenu.png" 13 80 7 "END: the confirmation menu at (10, 58)"
at "$out/end/back.png" 5 5 7 "END: 'Zurück' returns to the program"
[ ! -e "$out/end/still-running.png" ] || fail "END: the program kept running after 'Programm beenden'"

# The same with the keyboard: Datei, eight times down, Return, down, Return.
{
  leave_experiment
  printf 'key esc\nwait 200\nkey return\nwait 300\n'
  for i in 1 2 3 4 5 6 7 8; do printf 'key down\nwait 50\n'; done
  printf 'key return\nwait 300\nkey down\nwait 50\nkey return\nwait 2000\nshot OUT/still-running.png\n'
} | script endkeys
run endkeys /0
expect_rc 0 "END with the keyboard" endkeys
[ ! -e "$out/endkeys/still-running.png" ] || fail "END with the keyboard: the program kept running"

finish
