#!/usr/bin/env bash
# The Material, Ränder and Rechenservice menus: each choice shows in a configuration saved
# right after it (field offsets of the .cfg record).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- Material: every item, then a save
{
  leave_experiment
  open_title 3; material_entry 2; save_config 5 A    # Kopplung klein
  open_title 3; material_entry 4; save_config 5 B    # Kopplung groß
  open_title 3; printf 'shot OUT/ticks.png\n'; material_entry 3   # mittel
  open_title 3; material_entry 8; save_config 5 C    # Materialabweichung II
  open_title 3; material_entry 7; save_config 5 D    # Materialabweichung I
  open_title 3; material_entry 9; save_config 5 E    # keine Materialabweichung
  open_title 3; material_entry 1; save_config 5 F    # the blank first line changes nothing
} | script material
run material /0
expect_rc 0 "Material" material
d=$out/material
# name: Coupling Diffusion Coupling2 Diffusion2 MaterialDeviation MaterialIndex
expect_material() {
  local f=$d/Test$1.cfg
  [ -s "$f" ] || { fail "Material: Test$1.cfg was not saved"; return; }
  cfg_is "$f" 13 f32 "$2" "Test$1 Coupling"
  cfg_is "$f" 9 f32 "$3" "Test$1 Diffusion"
  cfg_is "$f" 21 f32 "$4" "Test$1 Coupling2"
  cfg_is "$f" 17 f32 "$5" "Test$1 Diffusion2"
  cfg_is "$f" 25 u8 "$6" "Test$1 MaterialDeviation"
  cfg_is "$f" 26 i16 "$7" "Test$1 MaterialIndex"
}
expect_material A 0.015 0.005 0.015 0.005 1 1000
expect_material B 0.06 0.02 0.06 0.02 1 1000
expect_material C 0.03 0.01 0.09 0.0033333333 3 40
expect_material D 0.03 0.01 0.06 0.005 2 40
expect_material E 0.03 0.01 0.03 0.01 1 1000
expect_material F 0.03 0.01 0.03 0.01 1 1000
# With Kopplung groß and no deviation the menu ticks entries 4 and 9.
count_at_least "$d/ticks.png" 101 74 110 82 1 3 "Material: tick at 'Kopplung groß'"
count_at_least "$d/ticks.png" 101 154 110 162 1 3 "Material: tick at 'keine Materialabweichung'"
count_is "$d/ticks.png" 101 58 110 66 1 0 "Material: no tick at 'Kopplung klein'"

# ---- Ränder: left, right, both
{
  leave_experiment
  open_title 5; side_entry 1; printf 'shot OUT/left.png\n'; boundary_entry 3; save_config 5 L
  open_title 5; side_entry 2; boundary_entry 6; save_config 5 R
  open_title 5; side_entry 4; boundary_entry 5; save_config 5 B
  printf 'shot OUT/both.png\n'
} | script ends
run ends /0
expect_rc 0 "Ränder" ends
d=$out/ends
cfg_is "$d/TestL.cfg" 31 u8 3 "left end fixed at 0"
cfg_is "$d/TestL.cfg" 30 u8 1 "right end still absorbing"
cfg_is "$d/TestR.cfg" 31 u8 3 "left end kept"
cfg_is "$d/TestR.cfg" 30 u8 6 "right end periodic, long period"
cfg_is "$d/TestB.cfg" 31 u8 5 "both ends at 2*W1 (left)"
cfg_is "$d/TestB.cfg" 30 u8 5 "both ends at 2*W1 (right)"
count_at_least "$d/left.png" 399 30 500 40 14 10 "Ränder: caption 'links' above the boundary menu"
# The left end now moves towards 2*W1 = 20 000 000, drawn above the rest position.
count_at_least "$d/both.png" 610 40 639 235 1 3 "Ränder: the right end leaves the rest position"

# ---- Rechenservice: steps per picture, the calculation modes, the formula form
{
  leave_experiment
  open_title 7; run_entry 3; printf 'shot OUT/steps.png\n'; steps_entry 7; save_config 5 S   # 30 steps
  open_title 7; run_entry 6; printf 'shot OUT/heat.png\n'; save_config 5 H                   # Wärme / Diffusion
  open_title 7; run_entry 7; printf 'shot OUT/user.png\n'; save_config 5 U                   # Selbst progr. Funktion
  open_title 7; run_entry 5; printf 'shot OUT/waves.png\n'; save_config 5 W                  # Wellen
  open_title 7; run_entry 8
  printf 'wait 200\nshot OUT/form.png\ntype 0,5*\nwait 100\nshot OUT/typed.png\nkey return\nwait 300\n'
  save_config 5 F
  open_title 1; file_entry 1; save_config 5 N                                                 # N E U
} | script modes
run modes /0
expect_rc 0 "Rechenservice" modes
d=$out/modes
# file: CalcMode StepsPerPicture
expect_mode() {
  cfg_is "$d/Test$1.cfg" 28 i16 "$2" "Test$1 CalcMode"
  cfg_is "$d/Test$1.cfg" 5 i16 "$3" "Test$1 StepsPerPicture"
}
expect_mode S 1 30
expect_mode H 2 30
expect_mode U 3 30
expect_mode W 1 10     # leaving the user formula sets 10 steps
expect_mode F 3 1      # entering a formula sets 1 step
expect_mode N 3 1      # N E U in formula mode keeps 1 step
[ "$(cfg_formula "$d/TestF.cfg")" = "0.5*2*y - ya + k* (dr-dl)" ] ||
  fail "the typed formula: '$(cfg_formula "$d/TestF.cfg")'"
[ "$(cfg_formula "$d/TestN.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "N E U restores the default formula: '$(cfg_formula "$d/TestN.cfg")'"
[ "$(cfg_formula "$d/TestS.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "the default formula is saved: '$(cfg_formula "$d/TestS.cfg")'"
count_at_least "$d/steps.png" 404 30 560 40 14 10 "steps: caption above the steps menu"
count_at_least "$d/steps.png" 403 103 410 111 1 3 "steps: 10 steps ticked"
at "$d/form.png" 40 60 7 "formula form: grey box in region 3"
count_at_least "$d/form.png" 130 75 600 112 1 100 "formula form: the default formula"
d1=$(png diff "$d/form.png" "$d/typed.png" 130 75 600 112)
[ "$d1" -gt 50 ] || fail "typing into the form changes the line ($d1 pixels)"
for pair in "heat waves" "user waves" "heat user"; do
  set -- $pair
  n=$(png diff "$d/$1.png" "$d/$2.png" 201 21 409 38)
  [ "$n" -gt 20 ] || fail "mode titles of $1 and $2 do not differ"
done

# ---- a language setting the program does not know is German, with a warning: the formula
# form is there, and "Eigene Funktion eingeben" switches to the formula with one step a picture
{
  leave_experiment
  open_title 7; run_entry 8; printf 'wait 300\nshot OUT/form.png\nkey return\nwait 300\n'
  save_config 5 X
} | script noform
ORVANTE_LANGUAGE=xx run noform /0
expect_rc 0 "an unknown language" noform
grep -q "^ORVANTE_LANGUAGE=xx ist nicht de, en oder fr" "$out/noform/stderr.txt" ||
  fail "an unknown language is reported: '$(cat "$out/noform/stderr.txt")'"
at "$out/noform/form.png" 40 60 7 "an unknown language: the formula form is shown"
expect_mode_in() { cfg_is "$out/$1/Test$2.cfg" 28 i16 "$3" "$1 CalcMode"; cfg_is "$out/$1/Test$2.cfg" 5 i16 "$4" "$1 StepsPerPicture"; }
expect_mode_in noform X 3 1
[ "$(cfg_formula "$out/noform/TestX.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "no formula form: the formula is '$(cfg_formula "$out/noform/TestX.cfg")'"

finish
