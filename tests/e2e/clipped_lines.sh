#!/usr/bin/env bash
# Nothing the additions and translations draw is cut or covers the picture's boxes, driven
# through the menus: the info strip with the longest settings, the strip in the zoom view, the
# formula form's 30th cell with the cursor on it, the French heat-flow title and the start-value
# menu's caption in English and French.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- the info strip: both ends periodic, material deviation II: three rows along the bottom
for lang in de en fr; do
  {
    leave_experiment
    open_title 5; side_entry 4; boundary_entry 8
    open_title 3; material_entry 8
    printf 'key f2\nwait 300\ntype +\nwait 300\nshot OUT/strip.png\n'
  } | script "strip_$lang"
  ORVANTE_LANGUAGE=$lang run "strip_$lang" /0
  expect_rc 0 "the long info strip ($lang)" "strip_$lang"
  f=$out/strip_$lang/strip.png
  count_is "$f" 0 431 639 431 7 640 "$lang: the strip's fill from y 431, three rows above the status line"
  for top in 432 442 452; do
    count_at_least "$f" 4 "$top" 639 $((top + 9)) 1 40 "$lang: text in the strip's row from y $top"
  done
done

# ---- the strip in the zoom view stands along its top: the force diagram's box and the rest of
# the view are exactly as without it
{
  leave_experiment
  open_title 2; picture_entry 8
  printf 'move 320 240\nwait 300\nclick 320 240\nwait 300\nshot OUT/without.png\nkey f2\nwait 300\nshot OUT/with.png\n'
} | script zoom
run zoom /0
expect_rc 0 "the strip in the zoom view" zoom
n=$(png diff "$out/zoom/without.png" "$out/zoom/with.png" 0 60 639 479)
[ "$n" = 0 ] || fail "zoom: the strip changes $n pixels below its rows (the force diagram, the frame)"
n=$(png diff "$out/zoom/without.png" "$out/zoom/with.png" 0 0 639 21)
[ "$n" = 0 ] || fail "zoom: the strip covers the view's frame ($n pixels)"
count_at_least "$out/zoom/with.png" 11 22 628 52 1 100 "zoom: the strip's text along the view's top"

# ---- the formula form: 30 characters, End: the 30th cell and the cursor on it show whole
{
  leave_experiment
  open_title 7; run_entry 8
  printf 'wait 200\nkey ctrl-y\n'
  for _ in $(seq 30); do printf 'type 1\n'; done
  printf 'key end\nwait 100\nshot OUT/full.png\nkey esc\nwait 300\n'
} | script form
run form /0
expect_rc 0 "the full formula line" form
count_at_least "$out/form/full.png" 611 93 625 108 4 20 "form: the 30th character"
count_at_least "$out/form/full.png" 611 109 625 120 1 10 "form: the cursor on the 30th cell"

# ---- the French heat-flow title ends inside its box; the captions keep off their strip's edge
{ leave_experiment; open_title 7; run_entry 6; printf 'wait 300\nshot OUT/heat.png\n'; open_title 4; printf 'shot OUT/start.png\nkey esc\nwait 300\n'; } |
  script titles_fr
ORVANTE_LANGUAGE=fr run titles_fr /0
expect_rc 0 "the French titles" titles_fr
count_at_least "$out/titles_fr/heat.png" 202 26 380 33 2 40 "fr: the heat-flow title"
count_is "$out/titles_fr/heat.png" 392 21 408 38 2 0 "fr: nothing of the title in the box's last two cells"
{ leave_experiment; open_title 4; printf 'shot OUT/start.png\nkey esc\nwait 300\n'; } | script titles_en
ORVANTE_LANGUAGE=en ORVANTE_MENUS=en run titles_en /0
expect_rc 0 "the English caption" titles_en
for lang in en fr; do
  f=$out/titles_$lang/start.png
  count_at_least "$f" 231 33 340 40 14 20 "$lang: the start-value menu's caption"
  count_is "$f" 348 27 355 46 14 0 "$lang: the caption keeps a character's width off the strip's edge"
done
finish
