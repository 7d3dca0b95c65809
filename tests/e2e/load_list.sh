#!/usr/bin/env bash
# "Konfiguration laden" lists the files by name, capitals and small letters alike, whatever
# order the folder keeps them in: ten configurations made in a scrambled order, each with its
# place in the sorted list as its steps per picture, are picked by row and saved again.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

sorted=(A1 a2 b3 B4 c5 d6 E7 e8 F9 g10)
made=(e8 b3 g10 A1 F9 c5 a2 d6 B4 E7)

# pick ROW: loads the name in that row of the list (after SCROLLS scrolls down) and saves it
# as TestP.cfg.
pick_row() {
  open_title 1; file_entry 4
  printf 'wait 300\n'
  for ((i = 0; i < $2; i++)); do printf 'move 150 %s\nwait 100\nmove 150 130\nwait 100\n' "$(entry_y 70 10)"; done
  printf 'move 150 %s\nwait 100\nclick 150 %s\nwait 300\n' "$(entry_y 70 "$1")" "$(entry_y 70 "$1")"
  save_config 5 P
}

for row in "2 0 1" "5 0 4" "9 0 8" "9 2 10"; do
  read -r r scrolls want <<<"$row"
  name=row${r}_$scrolls
  { leave_experiment; pick_row "$r" "$scrolls"; } | script "$name"
  python3 - "$here/../../lessons/01fest.cfg" "$out/$name" "${sorted[*]}" "${made[*]}" <<'PY'
import struct, sys
base = bytearray(open(sys.argv[1], "rb").read())
order, made = sys.argv[3].split(), sys.argv[4].split()
for n in made:                                     # made in this order, one after the other
    data = bytearray(base)
    data[49] = 0                                   # no nonstop run after the load
    struct.pack_into("<h", data, 5, order.index(n) + 1)
    open(f"{sys.argv[2]}/{n}.cfg", "wb").write(data)
PY
  run "$name" /0
  expect_rc 0 "the load list, row $r after $scrolls scrolls" "$name"
  cfg_is "$out/$name/TestP.cfg" 5 i16 "$want" \
    "row $r after $scrolls scrolls is ${sorted[$((want - 1))]}"
done
finish
