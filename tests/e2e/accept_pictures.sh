#!/usr/bin/env bash
# Pictures on the three adapters, at the places worked out from the screen layout: frame lines,
# the mode title box, the circles of a bell at link 40 at the world-to-screen point of their
# values, and the file-error message box in all three languages (its width follows its text).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# px I N MAXX: the chain view's x of link I (nearest pixel, ties to even).
px() { python3 -c "from fractions import Fraction as F; s=F($3,$2); print(round(F($1)*s - s/2))"; }

for row in "vga 639 479 1 7 2" "ega 639 349 1 7 2" "herc 719 347 15 15 15"; do
  read -r ad mx my chain frame title <<<"$row"
  cx=$(px 40 80 "$mx")
  mkdir -p "$out/$ad"
  {
    leave_experiment
    open_title 4; start_entry 1
    printf 'move %s 150\nwait 300\nclick %s 150\nwait 300\nmove %s 30\nwait 100\nshot OUT/bell.png\n' "$cx" "$cx" "$((mx - 20))"
  } | script "$ad"
  ORVANTE_ADAPTER=$ad run "$ad" /0
  expect_rc 0 "$ad" "$ad"
  f=$out/$ad/bell.png
  [ "$(png size "$f")" = "$((mx + 1)) $((my + 1))" ] || fail "$ad: screenshot $(png size "$f")"
  at "$f" 5 $((my - 17)) "$frame" "$ad: status line frame above"
  at "$f" 5 "$my" "$frame" "$ad: status line frame below"
  at "$f" 5 17 "$frame" "$ad: menu bar frame below"
  at "$f" 200 30 "$title" "$ad: left edge of the mode title box"
  at "$f" 410 30 "$title" "$ad: right edge of the mode title box"
  at "$f" 300 39 "$title" "$ad: bottom edge of the mode title box"
  # The circles: radius 3 across; up and down 3 rows, or 2 where the adapter's pixels are taller
  # than wide (the circle stays round on the monitor).
  msg=$(python3 - "$here" "$f" "$mx" "$my" "$chain" <<'PY'
import sys
from fractions import Fraction as F
sys.path.insert(0, sys.argv[1])
import pngcheck
im = pngcheck.Image(sys.argv[2])
mx, my, chain = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
sx, sy = F(mx, 80), F(my - 25 - 40) / 44500000
for link, value in ((40, 10000000), (39, 9216100), (43, 4796500), (46, 229300), (60, 0), (1, 0)):
    x = round(link * sx - sx / 2)
    y = 40 + round(21500000 * sy - value * sy)
    ok = (im.colour(x - 3, y) == chain and im.colour(x + 3, y) == chain
          and chain in (im.colour(x, y - 3), im.colour(x, y - 2))
          and chain in (im.colour(x, y + 3), im.colour(x, y + 2)) and im.colour(x, y) != chain)
    if not ok:
        print(f"link {link}: no circle around ({x}, {y})")
PY
)
  [ -z "$msg" ] || fail "$ad: $msg"
done

# The file-error box: (100, 100) to (8 * length + 140, 160), frame colour 0 on the brightest fill.
for row in "de 33 Speicherfehler" "en 32 Memory" "fr 34 Erreur"; do
  read -r lang len _ <<<"$row"
  mkdir -p "$out/box$lang/Test.cfg"     # a folder in the way: the file cannot be created
  { leave_experiment; save_config 5; printf 'shot OUT/box.png\nkey return\nwait 300\nshot OUT/after.png\n'; } |
    script "box$lang"
  ORVANTE_LANGUAGE=$lang run "box$lang" /0
  expect_rc 0 "box $lang" "box$lang"
  f=$out/box$lang/box.png
  x2=$((8 * len + 140))
  at "$f" "$x2" 130 0 "$lang: right frame of the message box at x $x2"
  at "$f" $((x2 + 1)) 130 15 "$lang: nothing of the box right of x $x2"
  at "$f" $((x2 - 1)) 130 15 "$lang: box fill inside the right frame"
  at "$f" 100 130 0 "$lang: left frame"
  at "$f" 250 160 0 "$lang: bottom frame at y 160"
  count_at_least "$f" 120 120 $((x2 - 20)) 127 0 60 "$lang: the message text at (120, 120)"
  count_at_least "$f" 120 145 240 152 0 40 "$lang: the continue prompt at (120, 145)"
  at "$out/box$lang/after.png" "$x2" 130 15 "$lang: the box is removed after a key"
done
finish
