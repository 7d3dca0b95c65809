#!/usr/bin/env bash
# Faults a class would meet, each driven through the menus: loading a configuration from the
# file list (views, colours, step tick, one message, the clamp, the scroll rows), a bad file on
# the command line, a formula with a syntax error, the form in the monochrome scheme, the mode
# title and the zoom view, a refused pull-down and its warning.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- a plain configuration to derive the test files from
{ leave_experiment; save_config 5 B; } | script base
run base /0
expect_rc 0 "saving the base configuration" base
base=$out/base/TestB.cfg
[ "$(stat -c %s "$base" 2>/dev/null)" = 2810 ] || { fail "no base configuration"; finish; }

# make_cfg OUT FIELD=VALUE...: a copy of the base file with fields changed; FIELD is
# OFFSET:KIND (u8, i16, i32), "bell:LINK" puts 10 000 000 at that link in all four levels,
# "cut:N" keeps the first N bytes.
make_cfg() {
  python3 - "$base" "$@" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
target = sys.argv[2]
cut = None
for change in sys.argv[3:]:
    what, value = change.split("=") if "=" in change else (change, "")
    if what.startswith("bell:"):
        link = int(what[5:])
        for block in (59, 739, 1419, 2099):
            struct.pack_into("<i", data, block + 4 * (link + 1), 10000000)
    elif what.startswith("cut:"):
        cut = int(what[4:])
    else:
        offset, kind = what.split(":")
        fmt = {"u8": "<B", "i16": "<h", "i32": "<i"}[kind]
        struct.pack_into(fmt, data, int(offset), int(value))
open(target, "wb").write(data if cut is None else data[:cut])
PY
}

# Loads file row ROW (1..8) of the list (row 1 of the list is its entry 2).
load_row() { open_title 1; file_entry 4; pick 150 "$(entry_y 70 $(($1 + 1)))"; }

# ---- 1. a 128-link file with a bell at link 100, loaded onto a 64-link chain: the picture
# takes the file's length; a monochrome file turns the whole screen, menu bar included, mono
mkdir -p "$out/length"
make_cfg "$out/length/BIG.cfg" 7:i16=128 bell:100
{
  leave_experiment
  open_title 2; picture_entry 3                       # 64 links
  load_row 1
  printf 'wait 500\nshot OUT/loaded.png\n'
} | script length
run length /0
expect_rc 0 "loading a longer chain" length
x=$(link_x 100 128)
count_at_least "$out/length/loaded.png" $((x - 4)) 140 $((x + 4)) 154 1 6 \
  "the bell at link 100 of 128 is drawn where the 128-link view puts it (x $x)"

mkdir -p "$out/mono"
make_cfg "$out/mono/MONO.cfg" 42:u8=1
{ leave_experiment; load_row 1; printf 'wait 500\nshot OUT/loaded.png\n'; } | script mono
run mono /0
expect_rc 0 "loading a monochrome file" mono
count_is "$out/mono/loaded.png" 0 0 639 479 7 0 "monochrome file: no grey left on the screen"
count_is "$out/mono/loaded.png" 0 0 639 479 1 0 "monochrome file: no blue left on the screen"
count_at_least "$out/mono/loaded.png" 100 2 600 15 15 1000 "monochrome file: the menu bar is white"

# ---- 2. a step count the steps menu does not offer: no entry keeps the old tick
mkdir -p "$out/steps"
make_cfg "$out/steps/SEVEN.cfg" 5:i16=7
{
  leave_experiment
  load_row 1
  printf 'wait 300\n'
  open_title 7; run_entry 3
  printf 'shot OUT/steps.png\nkey esc\nwait 300\n'
} | script steps
run steps /0
expect_rc 0 "loading 7 steps a picture" steps
# The check marks stand in the first cells of the menu's rows (its left edge is x 400).
count_is "$out/steps/steps.png" 401 50 412 210 1 0 "7 steps a picture: no entry of the steps menu is ticked"
count_is "$out/steps/steps.png" 401 50 412 210 5 0 "7 steps a picture: no tick on the highlighted row either"

# ---- 3. a faulty file chosen from the list: one message, then the main screen as it was;
# the file's start flags (experiment mode here) are not acted on
for kind in wrong short; do
  mkdir -p "$out/$kind"
  case $kind in
    wrong) make_cfg "$out/$kind/BAD.cfg" 0:u8=10 47:u8=1 48:u8=1 ;;
    short) make_cfg "$out/$kind/BAD.cfg" 47:u8=1 48:u8=1 cut:1000 ;;
  esac
  {
    leave_experiment
    load_row 1
    printf 'wait 300\nshot OUT/message.png\nkey return\nwait 600\nmove 600 300\nwait 100\nshot OUT/after.png\n'
  } | script $kind
  run $kind /0
  expect_rc 0 "$kind file from the list" $kind
  count_at_least "$out/$kind/message.png" 100 100 300 160 0 100 "$kind file: its message box"
  count_is "$out/$kind/after.png" 100 100 400 160 0 0 "$kind file: one key, and no second message box"
  count_is "$out/$kind/after.png" 0 40 639 455 13 0 "$kind file: no clamp, experiment mode not started"
  count_at_least "$out/$kind/after.png" 100 465 530 472 14 20 "$kind file: the continue prompt"
done

# ---- 4. the last experiment was left near the menu bar; a loaded experiment still runs,
# with the clamp where a start with that file puts it
mkdir -p "$out/clamp"
make_cfg "$out/clamp/EXP.cfg" 47:u8=1 48:u8=1
{
  printf 'wait 500\nmove 350 30\nwait 300\n'          # leaves experiment mode in row 30
  load_row 1
  printf 'wait 500\nshot OUT/running.png\n'
  leave_experiment
} | script clamp
run clamp /0
expect_rc 0 "experiment after a load" clamp
at "$out/clamp/running.png" 347 228 13 "loaded experiment: the clamp at (350, 240)"
count_at_least "$out/clamp/running.png" 12 465 100 472 14 20 "loaded experiment: its hint on the status line"
count_is "$out/clamp/running.png" 0 40 639 200 13 0 "no clamp imprint near the menu bar"

# ---- 5. ten files in the list: clicking either scroll row scrolls and never loads
mkdir -p "$out/scroll"
for i in 0 1 2 3 4 5 6 7 8 9; do make_cfg "$out/scroll/L$i.cfg" 7:i16=128; done
{
  leave_experiment
  open_title 1; file_entry 4
  pick 150 "$(entry_y 70 1)"                          # ^^^ LADEN ^^^
  printf 'shot OUT/up.png\n'
  pick 150 "$(entry_y 70 10)"                         # vvv         vvv
  printf 'shot OUT/down.png\nkey esc\nwait 300\n'
  save_config 5 S
} | script scroll
run scroll /0
expect_rc 0 "scrolling the file list" scroll
for shot in up down; do
  count_at_least "$out/scroll/$shot.png" 110 100 200 200 7 3000 "click on the $shot scroll row: the list stays open"
done
cfg_is "$out/scroll/TestS.cfg" 7 i16 80 "no file of the list was loaded by the scroll rows"

# ---- 6. a missing file on the command line: one key closes its box, the caption screen follows
script cli <<'END'
wait 300
shot OUT/message.png
key return
wait 500
shot OUT/caption.png
key return
wait 500
shot OUT/main.png
END
run cli missing.cfg Hallo
expect_rc 0 "missing file and a caption word" cli
count_at_least "$out/cli/message.png" 100 100 300 160 0 100 "missing file: its message box"
count_at_least "$out/cli/caption.png" 10 10 629 469 15 100000 "one key after the box: the caption screen"
at "$out/cli/main.png" 5 5 7 "the next key: the main screen"

# ---- 7. a formula with a missing bracket, left with Return: a message naming the fault and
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

# ---- 8. the formula form readable in the monochrome scheme: on the two-colour adapter, and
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

# ---- 9. the zoom view keeps its picture: "-" and a mode change draw no mode title into it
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

# ---- 10. the caption screen on the lower screens: line 4 ends above the start prompt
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

# ---- 11. a pull-down refused for lack of memory takes its warning away when it gives up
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
