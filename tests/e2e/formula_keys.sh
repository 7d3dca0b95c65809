#!/usr/bin/env bash
# The ways out of the formula form ("Eigene Funktion eingeben"), driven through the menus:
# Return, F2, F3 and F5 all check the formula first (a faulty one is reported and the form
# runs again, so the chain is never wiped) and then do nothing else (no info strip, no
# reference line, no damping); F1 shows the formula's help and returns to the form as it was.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

clear_form() { for _ in $(seq 30); do printf 'key del\n'; done; }
bell_at_40() {
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 40)" "$(link_x 40)"
}

# ---- a missing bracket, left with each of the form's exits
for k in return f2 f3 f5; do
  {
    leave_experiment
    bell_at_40
    open_title 7; run_entry 8
    printf 'wait 200\n'; clear_form
    printf 'type 2*y - ya + k*(dr-dl\nkey %s\nwait 300\nshot OUT/fault.png\n' "$k"
    printf 'key return\nwait 300\ntype )\nkey %s\nwait 300\n' "$k"
    printf 'move 350 240\nwait 300\ntype +\nwait 300\nshot OUT/after.png\n'
    value_file TestV
    save_config 5 F
  } | script "exit_$k"
  run "exit_$k" /0
  d=$out/exit_$k
  expect_rc 0 "the form left with $k" "exit_$k"
  # The fault's message box: "Syntaxfehler bei Zeichen 20: schließende Klammer fehlt", centred
  # from row 140, framed in colour 0.
  w=$((8 * 54 + 40)); x1=$(((640 - w) / 2))
  count_is "$d/fault.png" $x1 141 $x1 199 0 59 "$k: the message box names the fault"
  [ "$(cfg_formula "$d/TestF.cfg")" = "2*y - ya + k*(dr-dl)" ] ||
    fail "$k: the mended formula is taken: '$(cfg_formula "$d/TestF.cfg")'"
  top=$(value_of "$d/TestV.dat" 40)
  [ "$top" -gt 1000000 ] || fail "$k: the bell is still there after the first picture ($top)"
done
# After the form every exit leaves the same screen: no strip, line or damping notice of F2, F3, F5.
for k in f2 f3 f5; do
  n=$(png diff "$out/exit_return/after.png" "$out/exit_$k/after.png" 0 0 639 479)
  [ "$n" = 0 ] || fail "$k: the screen after the form differs from Return's in $n pixels"
done

# ---- F1: the help over the form, then the form exactly as it was, the cursor where it stood
{
  leave_experiment
  open_title 7; run_entry 8
  printf 'wait 200\n'; clear_form
  printf 'type 2*y+\nwait 100\nshot OUT/before.png\nkey f1\nwait 300\nshot OUT/help.png\n'
  printf 'type x\nwait 300\nshot OUT/back.png\ntype y\nkey return\nwait 300\n'
  save_config 5 H
} | script help
run help /0
expect_rc 0 "F1 in the form" help
count_at_least "$out/help/help.png" 100 150 540 330 7 20000 "F1: the help box is open"
n=$(png diff "$out/help/before.png" "$out/help/back.png" 0 0 639 479)
[ "$n" = 0 ] || fail "F1: the form after the help differs from before in $n pixels"
[ "$(cfg_formula "$out/help/TestH.cfg")" = "2*y+y" ] ||
  fail "F1: typing goes on at the cursor: '$(cfg_formula "$out/help/TestH.cfg")'"

# Esc after the help keeps the formula the form opened with.
{
  leave_experiment
  open_title 7; run_entry 8
  printf 'wait 200\ntype x\nkey f1\nwait 300\nkey return\nwait 300\nkey esc\nwait 300\n'
  save_config 5 E
} | script help_esc
run help_esc /0
expect_rc 0 "Esc after F1" help_esc
[ "$(cfg_formula "$out/help_esc/TestE.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "Esc after F1: the old formula: '$(cfg_formula "$out/help_esc/TestE.cfg")'"

# The help in the message language: its width follows its longest line.
for lang in en fr; do
  {
    leave_experiment
    open_title 7; run_entry 8
    printf 'wait 200\nkey f1\nwait 300\nshot OUT/help.png\nkey return\nwait 300\nkey esc\nwait 300\n'
  } | script "help_$lang"
  ORVANTE_LANGUAGE=$lang run "help_$lang" /0
  expect_rc 0 "F1 in the form ($lang)" "help_$lang"
  n=$(png diff "$out/help/help.png" "$out/help_$lang/help.png" 0 60 639 400)
  [ "$n" -gt 1000 ] || fail "$lang: the help is not the German one ($n pixels differ)"
done
finish
