#!/usr/bin/env bash
# The Material marks follow the choices, and "N E U" puts every setting and the whole chain
# back (the saved configuration equals the model's fresh chain), keeping length and mode.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# marked FILE ITEM: a check mark left of entry ITEM of the Material pull-down (top y 18).
marked() { png count "$1" 98 $(($(entry_y 18 "$2") - 3)) 110 $(($(entry_y 18 "$2") + 4)) 1; }
{
  leave_experiment
  open_title 3; printf 'shot OUT/m0.png\n'; material_entry 4
  open_title 3; printf 'shot OUT/m1.png\n'; material_entry 7
  open_title 3; printf 'shot OUT/m2.png\n'; material_entry 2
  open_title 3; printf 'shot OUT/m3.png\n'; material_entry 9
  open_title 3; printf 'shot OUT/m4.png\n'; material_entry 1
} | script marks
run marks /0
expect_rc 0 "marks" marks
# after: start, groß, I, klein, keine
expect=("3 9" "4 9" "4 7" "2 7" "2 9")
for k in 0 1 2 3 4; do
  read -r a b <<<"${expect[$k]}"
  for item in 2 3 4 7 8 9; do
    n=$(marked "$out/marks/m$k.png" "$item")
    if [ "$item" = "$a" ] || [ "$item" = "$b" ]; then
      [ "$n" -gt 3 ] || fail "Material menu $k: item $item is not ticked"
    else
      [ "$n" -le 3 ] || fail "Material menu $k: item $item is ticked ($n pixels)"
    fi
  done
done

# N E U after a lesson that changed everything it resets.
{
  leave_experiment
  open_title 2; picture_entry 1
  open_title 3; material_entry 4
  open_title 3; material_entry 8
  open_title 7; run_entry 6
  open_title 5; side_entry 4; boundary_entry 8
  open_title 4; start_entry 1; printf 'move 300 240\nwait 300\nclick 300 240\nwait 300\n'
  open_title 4; start_entry 2
  open_title 7; run_entry 3; steps_entry 8
  printf 'type +\nwait 100\ntype +\nwait 100\n'
  open_title 1; file_entry 1
  save_config 5 N
} | script neu
run neu /0
expect_rc 0 "N E U" neu
python3 - "$here" "$out/neu/TestN.cfg" <<'PY' || fail "N E U: the saved configuration is not the fresh state"
import sys
sys.path.insert(0, sys.argv[1])
import accept_model as m
got = open(sys.argv[2], "rb").read()
c = m.Chain()
c.N, c.mode, c.period = 128, 2, 300      # kept: length, heat flow, the last period (100 x 3)
exp = c.cfg(steps=10)
if len(got) != 2810:
    sys.exit(print(f"{len(got)} bytes"))
spans = [(0, 3), (5, 34), (35, 50)] + [(59 + 680 * k, 59 + 680 * k + 532) for k in range(4)] + [(2779, 2810)]
bad = [i for a, b in spans for i in range(a, b) if got[i] != exp[i]]
if bad:
    sys.exit(print("differs at offsets", bad[:10]))
PY
finish
