#!/usr/bin/env bash
# Configurations: the three save variants, loading from the menu and from the command line
# (which then starts experiment mode or a nonstop run), the formula travelling with the file.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

formula="0.5*2*y - ya + k* (dr-dl)"
{
  leave_experiment
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 40)" "$(link_x 40)"
  open_title 3; material_entry 4                                   # Kopplung groß
  open_title 7; run_entry 8; printf 'wait 200\ntype 0,5*\nkey return\nwait 300\n'
  open_title 7; run_entry 5                                        # back to waves
  save_config 5 I
  save_config 6 II
  save_config 7 III
} | script save
run save /0
expect_rc 0 "saving" save
d=$out/save
for v in I II III; do
  f=$d/Test$v.cfg
  [ "$(stat -c %s "$f" 2>/dev/null)" = 2810 ] || { fail "Test$v.cfg: not 2810 bytes"; continue; }
  for o in 0 1 2; do cfg_is "$f" $o u8 11 "Test$v.cfg identification byte $o"; done
  cfg_is "$f" 13 f32 0.06 "Test$v.cfg Coupling"
  cfg_is "$f" 28 i16 1 "Test$v.cfg CalcMode"
  cfg_is "$f" 5 i16 10 "Test$v.cfg StepsPerPicture"
  cfg_is "$f" $((2099 + 4 * 41)) i32 10000000 "Test$v.cfg yNew[40], the bell's top"
  [ "$(cfg_formula "$f")" = "$formula" ] || fail "Test$v.cfg formula: '$(cfg_formula "$f")'"
done
cfg_is "$d/TestI.cfg" 47 u8 0 "variant I: no experiment at load"
cfg_is "$d/TestI.cfg" 49 u8 0 "variant I: no nonstop run at load"
cfg_is "$d/TestII.cfg" 47 u8 1 "variant II: experiment at load"
cfg_is "$d/TestII.cfg" 49 u8 0 "variant II: no nonstop run"
cfg_is "$d/TestIII.cfg" 47 u8 0 "variant III: no experiment"
cfg_is "$d/TestIII.cfg" 49 u8 1 "variant III: nonstop run at load"

# ---- from the menu: the file list, then experiment mode (variant II)
mkdir -p "$out/menu2"
cp "$d/TestII.cfg" "$out/menu2/LESSON.cfg"
{
  leave_experiment
  open_title 1; file_entry 4
  printf 'shot OUT/list.png\n'
  pick 150 "$(entry_y 70 2)"
  printf 'wait 500\nshot OUT/loaded.png\n'
  leave_experiment
  save_config 5 M
} | script menu2
run menu2 /0
expect_rc 0 "loading from the menu" menu2
count_at_least "$out/menu2/list.png" 130 92 210 102 5 20 "the file list shows LESSON.cfg in its first row"
at "$out/menu2/loaded.png" 347 228 13 "variant II loaded: experiment mode with the clamp"
cfg_is "$out/menu2/TestM.cfg" 13 f32 0.06 "loaded Coupling"
cfg_is "$out/menu2/TestM.cfg" 7 i16 80 "loaded ChainLength"
[ "$(cfg_formula "$out/menu2/TestM.cfg")" = "$formula" ] || fail "the menu load brings the formula"

# ---- from the menu: variant III starts a nonstop run, a key stops it
mkdir -p "$out/menu3"
cp "$d/TestIII.cfg" "$out/menu3/LESSON.cfg"
{
  leave_experiment
  open_title 1; file_entry 4
  pick 150 "$(entry_y 70 2)"
  printf 'wait 500\nshot OUT/run1.png\nwait 300\nshot OUT/run2.png\ntype x\nwait 300\nshot OUT/stopped.png\n'
} | script menu3
run menu3 /0
expect_rc 0 "nonstop after a menu load" menu3
n=$(png diff "$out/menu3/run1.png" "$out/menu3/run2.png" 0 40 639 455)
[ "$n" -gt 50 ] || fail "variant III loaded from the menu: no nonstop run ($n pixels)"
n=$(png diff "$out/menu3/run2.png" "$out/menu3/stopped.png" 0 463 639 479)
[ "$n" -gt 20 ] || fail "variant III loaded from the menu: the key stops the run"

# ---- from the command line: variant II grips the chain at (350, 240) at once
mkdir -p "$out/cli2"
cp "$d/TestII.cfg" "$out/cli2/lesson.cfg"
{
  printf 'wait 500\nshot OUT/first.png\n'
  leave_experiment
  value_file TestV
  save_config 5 C
} | script cli2
run cli2 lesson.cfg
expect_rc 0 "variant II from the command line" cli2
at "$out/cli2/first.png" 347 228 13 "command line: experiment mode at once, no title"
c=$(pointer_link 350)
v=$(value_of "$out/cli2/TestV.dat" "$c")
w=$(pointer_value 240)
[ $((v - w)) -le 1 ] && [ $((w - v)) -le 1 ] || fail "command line: link $c gripped at once: $v, expected $w"
[ "$(cfg_formula "$out/cli2/TestC.cfg")" = "$formula" ] ||
  fail "command line: the loaded formula is kept: '$(cfg_formula "$out/cli2/TestC.cfg")'"
cfg_is "$out/cli2/TestC.cfg" 13 f32 0.06 "command line: loaded Coupling"

# ---- from the command line: variant III runs nonstop at once
mkdir -p "$out/cli3"
cp "$d/TestIII.cfg" "$out/cli3/lesson.cfg"
script cli3 <<END
wait 500
shot OUT/run1.png
wait 300
shot OUT/run2.png
type x
wait 300
shot OUT/stopped.png
END
run cli3 lesson.cfg
expect_rc 0 "variant III from the command line" cli3
n=$(png diff "$out/cli3/run1.png" "$out/cli3/run2.png" 0 40 639 455)
[ "$n" -gt 50 ] || fail "command line variant III: no nonstop run ($n pixels)"
count_at_least "$out/cli3/run1.png" 100 465 600 472 14 20 "command line variant III: stop hint"

# ---- a missing file: the message, then the program goes on with its own formula
{
  # One key closes the message box and the program goes on.
  printf 'wait 300\nshot OUT/message.png\nkey return\nwait 500\nshot OUT/main.png\n'
  leave_experiment
  save_config 5 Z
} | script missing
run missing nothing.cfg
expect_rc 0 "missing configuration" missing
at "$out/missing/main.png" 5 5 7 "missing file: the main screen follows"
[ "$(cfg_formula "$out/missing/TestZ.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "missing file: the default formula stays: '$(cfg_formula "$out/missing/TestZ.cfg")'"

finish
