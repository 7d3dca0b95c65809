#!/usr/bin/env bash
# The formula form and the picture as a class meets them, driven through the menus: a formula
# with a syntax error left with Return, the form in the monochrome scheme, the mode title and
# the zoom view, the caption screen on the lower screens, a refused pull-down and its warning.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- a formula with a missing bracket, left with Return: a message naming the fault and
# its place in the message language, the form again with the text as typed, the chain kept
# clear_form: deletes the form's 30 cells.
clear_form() { for _ in $(seq 30); do printf 'key del\n'; done; }
bell_at_40() {
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 40)" "$(link_x 40)"
}
for lang in de en fr; do
  case $lang in
    de) message="Syntaxfehler bei Zeichen 20: schließende Klammer fehlt" ;;
    en) message="Syntax error at character 20: closing bracket missing" ;;
    fr) message="Erreur de syntaxe, caractère 20 : parenthèse fermante manquante" ;;
  esac
  {
    leave_experiment
    bell_at_40
    open_title 7; run_entry 8
    printf 'wait 200\n'; clear_form
    printf 'type 2*y - ya + k*(dr-dl\nkey return\nwait 300\nshot OUT/fault.png\n'
    printf 'key return\nwait 300\nshot OUT/again.png\n'
    printf 'type )\nkey return\nwait 300\n'             # the cursor stands at the fault
    printf 'type +\nwait 300\n'
    value_file TestV
    save_config 5 F
  } | script formula_$lang
  ORVANTE_LANGUAGE=$lang run formula_$lang /0
  d=$out/formula_$lang
  expect_rc 0 "formula with a syntax error ($lang)" formula_$lang
  # The box is as wide as its message (8 pixels a character and 40), centred, from row 140.
  w=$((8 * $(printf '%s' "$message" | python3 -c 'import sys; print(len(sys.stdin.read()))') + 40))
  x1=$(((640 - w) / 2)); x2=$((x1 + w))
  count_is "$d/fault.png" $x1 141 $x1 199 0 59 "$lang: the left edge of the message box"
  count_is "$d/fault.png" $x2 141 $x2 199 0 59 "$lang: the right edge of a box for \"$message\""
  count_is "$d/fault.png" $((x2 + 1)) 141 $((x2 + 1)) 199 0 0 "$lang: nothing beyond the box"
  count_is "$d/again.png" $x1 141 $x2 199 0 0 "$lang: the box is gone after a key"
  count_at_least "$d/again.png" 31 51 609 119 7 10000 "$lang: the form is shown again"
  [ "$(cfg_formula "$d/TestF.cfg")" = "2*y - ya + k*(dr-dl)" ] ||
    fail "$lang: the mended formula is taken: '$(cfg_formula "$d/TestF.cfg")'"
  top=$(value_of "$d/TestV.dat" 40)
  [ "$top" -gt 1000000 ] || fail "$lang: the bell is still there after the first picture ($top)"
done

# Esc after the message puts back the formula the form opened with.
{
  leave_experiment
  open_title 7; run_entry 8
  printf 'wait 200\ntype (\nkey return\nwait 300\nkey return\nwait 300\nkey esc\nwait 300\n'
  save_config 5 E
} | script formula_esc
run formula_esc /0
expect_rc 0 "Esc after a syntax error" formula_esc
[ "$(cfg_formula "$out/formula_esc/TestE.cfg")" = "2*y - ya + k* (dr-dl)" ] ||
  fail "Esc after the message: the formula from before: '$(cfg_formula "$out/formula_esc/TestE.cfg")'"

# ---- the formula form readable in the monochrome scheme: on the two-colour adapter, and
# after the Mono toggle of the Bild menu
{ leave_experiment; open_title 7; run_entry 8; printf 'wait 300\nshot OUT/form.png\nkey esc\nwait 300\n'; } |
  script form_herc
ORVANTE_ADAPTER=herc run form_herc /0
expect_rc 0 "the form on the two-colour adapter" form_herc
{
  leave_experiment
  open_title 2; picture_entry 10
  open_title 7; run_entry 8
  printf 'wait 300\nshot OUT/form.png\nkey esc\nwait 300\n'
} | script form_mono
run form_mono /0
expect_rc 0 "the form after the Mono toggle" form_mono
for adapter in herc mono; do
  f=$out/form_$adapter/form.png
  count_at_least "$f" 31 51 609 119 15 20000 "$adapter: the form's box is light"
  count_at_least "$f" 31 51 609 119 0 1500 "$adapter: title and formula stand out in black"
  count_is "$f" 31 51 609 119 7 0 "$adapter: no colour of the colour scheme in the form"
done

# ---- the zoom view keeps its picture: "-" and a mode change draw no mode title into it
{
  leave_experiment
  bell_at_40
  open_title 2; picture_entry 8
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 500\n' "$(link_x 40)" "$(link_x 40)"
  printf 'type -\nwait 300\nshot OUT/back.png\n'
  open_title 7; run_entry 6                           # heat flow
  printf 'move 600 300\nwait 300\nshot OUT/mode.png\nkey esc\nwait 500\nshot OUT/left.png\n'
} | script zoom
run zoom /0
expect_rc 0 "zoom view with - and a mode change" zoom
count_is "$out/zoom/back.png" 200 21 410 39 2 0 "\"-\" in the zoom view: no title box over it"
count_is "$out/zoom/mode.png" 200 21 410 39 2 0 "mode change in the zoom view: no title box over it"
count_at_least "$out/zoom/left.png" 200 20 410 39 2 400 "leaving the zoom view: the mode title is back"

# ---- the caption screen on the lower screens: line 4 ends above the start prompt
for adapter in ega herc; do
  printf 'wait 300\nshot OUT/caption.png\nkey return\nwait 300\n' | script caption_$adapter
  ORVANTE_ADAPTER=$adapter run caption_$adapter a b c d e f Jg Jg
  expect_rc 0 "caption screen on $adapter" caption_$adapter
  read -r w h < <(png size "$out/caption_$adapter/caption.png")
  # "Jg Jg" is centred (x 290..350); the prompt starts at x 400, at maximum y - 30.
  ink=$([ "$adapter" = herc ] && echo 0 || echo 1)
  count_at_least "$out/caption_$adapter/caption.png" 280 6 390 $((h - 32)) "$ink" 50 "$adapter: line 4 is shown"
  count_is "$out/caption_$adapter/caption.png" 280 $((h - 31)) 390 $((h - 6)) "$ink" 0 \
    "$adapter: nothing of line 4 at the prompt's rows"
  count_at_least "$out/caption_$adapter/caption.png" 400 $((h - 31)) $((w - 6)) $((h - 6)) "$ink" 50 \
    "$adapter: the start prompt"
done

# ---- a pull-down refused for lack of memory takes its warning away when it gives up
{
  leave_experiment
  printf 'move 600 300\nwait 300\nshot OUT/before.png\n'
  open_title 1
  printf 'wait 300\nshot OUT/warning.png\nwait 2500\nmove 600 300\nwait 300\nshot OUT/after.png\n'
} | script memory
ORVANTE_FREE_MEMORY=3000 run memory /0
expect_rc 0 "a pull-down without memory" memory
n=$(png diff "$out/memory/before.png" "$out/memory/warning.png" 0 19 639 455)
[ "$n" -gt 50 ] || fail "no memory: the warning is shown ($n pixels)"
n=$(png diff "$out/memory/before.png" "$out/memory/after.png" 0 19 639 455)
[ "$n" -eq 0 ] || fail "no memory: $n pixels of the warning stay on the picture"

finish
