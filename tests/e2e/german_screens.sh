#!/usr/bin/env bash
# The German screens of the program as it starts, with every addition off, pixel for pixel:
# the start in experiment mode, the main screen, every pull-down with its caption, the
# mode titles, the formula form, the file dialogs, a message box, the file list, the zoom
# view, the caption screen and the two lower adapters. The pictures are compared with the
# digests in german_screens.txt, taken from the program before any addition changed a text,
# a box or a list; a third argument "record" writes that file anew instead.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
record=${3:-}
table=$here/german_screens.txt

# The strip right of the formula box (x 611..637, rows 50..120) is where the form grew so that
# its 30th cell and the suffix show whole; the rest of that screen is the program's own.
form_mask="611 50 637 120"

{
  printf 'wait 300\nshot OUT/start.png\n'
  leave_experiment
  printf 'shot OUT/main.png\n'
  for t in 1 2 3 4 5 7; do
    open_title "$t"
    printf 'shot OUT/menu%s.png\nkey esc\nwait 300\n' "$t"
  done
  open_title 5; side_entry 1
  printf 'shot OUT/boundary.png\nkey esc\nwait 300\n'
  open_title 7; run_entry 3
  printf 'shot OUT/steps.png\nkey esc\nwait 300\n'
  open_title 7; run_entry 10
  printf 'shot OUT/output.png\nkey esc\nwait 300\n'
  open_title 1; file_entry 9
  printf 'shot OUT/end.png\nkey esc\nwait 300\n'
  printf 'type +\nwait 300\nshot OUT/picture.png\n'
  open_title 7; run_entry 6
  printf 'wait 300\nshot OUT/heat.png\n'
  open_title 7; run_entry 7
  printf 'wait 300\nshot OUT/formula_mode.png\n'
  open_title 7; run_entry 8
  printf 'wait 300\nshot OUT/form.png\nkey esc\nwait 300\n'
  open_title 7; run_entry 5
  printf 'wait 300\n'
  open_title 1; file_entry 5
  printf 'shot OUT/save_dialog.png\nkey return\nwait 300\n'
  open_title 7; run_entry 10; output_entry 1
  printf 'shot OUT/value_dialog.png\nkey esc\nwait 300\n'
  open_title 1; file_entry 4
  printf 'wait 300\nshot OUT/load_list.png\nkey esc\nwait 300\n'
  open_title 2; picture_entry 8
  printf 'move 320 240\nwait 300\nclick 320 240\nwait 300\ntype +\nwait 300\nshot OUT/zoom.png\nkey esc\nwait 300\n'
} | script screens
run screens /0
expect_rc 0 "the German screens" screens

# A message box: a folder in the way of the configuration file.
mkdir -p "$out/box/Test.cfg"
{ leave_experiment; save_config 5; printf 'shot OUT/file_error.png\nkey return\nwait 300\n'; } | script box
run box /0
expect_rc 0 "the file-error box" box

{ printf 'wait 300\nshot OUT/caption.png\nkey return\nwait 300\nshot OUT/start.png\n'; } | script caption
run caption Wellen in Ketten
expect_rc 0 "the caption screen" caption

for ad in ega herc; do
  { printf 'wait 300\nshot OUT/start.png\n'; leave_experiment; open_title 2; printf 'shot OUT/menu2.png\nkey esc\nwait 300\n'; } |
    script "$ad"
  ORVANTE_ADAPTER=$ad run "$ad" /0
  expect_rc 0 "the $ad screens" "$ad"
done

digests=$out/digests.txt
: > "$digests"
for f in "$out"/screens/*.png "$out"/box/*.png "$out"/caption/*.png "$out"/ega/*.png "$out"/herc/*.png; do
  name=$(basename "$(dirname "$f")")/$(basename "$f" .png)
  mask=""
  [ "$name" = screens/form ] && mask=$form_mask
  # shellcheck disable=SC2086
  printf '%s %s\n' "$name" "$(png hash "$f" $mask)" >> "$digests"
done

if [ "$record" = record ]; then
  cp "$digests" "$table"
  echo "recorded $(wc -l < "$table") screens in $table"
  exit 0
fi
while read -r name digest; do
  got=$(awk -v n="$name" '$1 == n { print $2 }' "$digests")
  [ -n "$got" ] || { fail "$name: no screenshot taken"; continue; }
  [ "$got" = "$digest" ] || fail "$name: the German screen changed (see $out/$name.png)"
done < "$table"
finish
