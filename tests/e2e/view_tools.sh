#!/usr/bin/env bash
# The modes panel (F7, Shift+F7), the comparison picture (F8, Shift+F8) and the film (Shift+F12)
# through the keys: switched on and off again between pictures they leave the screen exactly as
# the program drew it, on the main screen and in the zoom view; the film is a GIF in the working
# folder, confirmed on the status line.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

bell() {
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 25)" "$(link_x 25)"
}
pictures() { for _ in $(seq "$1"); do printf 'type +\nwait 150\n'; done; }
zoom() {
  open_title 2; picture_entry 8
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 500\n' "$(link_x 25)" "$(link_x 25)"
}

for place in main zoom; do
  for with in 0 1; do
    {
      leave_experiment
      bell
      [ $place = zoom ] && zoom
      pictures 2
      [ $with = 1 ] && printf 'key f7\nwait 100\nkey f8\nwait 2500\n'
      pictures 5
      if [ $with = 1 ]; then printf 'shot OUT/on.png\nkey shift-f7\nwait 100\nkey shift-f8\nwait 100\n'; fi
      pictures 2
      printf 'move 600 440\nwait 3000\nshot OUT/end.png\n'
    } | script "$place$with"
    run "$place$with" /0
    expect_rc 0 "$place, tools $with" "$place$with"
  done
  n=$(png diff "$out/${place}0/end.png" "$out/${place}1/end.png" 0 0 639 479)
  [ "$n" -eq 0 ] || fail "$place: $n pixels differ after the modes panel and the comparison were on and off"
  n=$(png diff "$out/${place}0/end.png" "$out/${place}1/on.png" 0 0 639 479)
  [ "$n" -gt 200 ] || fail "$place: the panel and the comparison picture do not show ($n pixels)"
  # The comparison picture's colour (light magenta, 13) under the chain.
  count_at_least "$out/${place}1/on.png" 0 40 639 455 13 20 "$place: the comparison picture"
done

# ---- Shift+F12: a film of three pictures as ORV0001.gif, its confirmation on the status line
{
  leave_experiment
  bell
  printf 'key shift-f12\nwait 300\n'
  pictures 3
  printf 'key shift-f12\nwait 300\nshot OUT/saved.png\n'
} | script film
run film /0
expect_rc 0 "a film" film
[ "$(head -c 6 "$out/film/ORV0001.gif" 2>/dev/null)" = GIF89a ] || fail "Shift+F12 wrote no ORV0001.gif"
ls "$out/film"/.ORV* >/dev/null 2>&1 && fail "a temporary file was left beside the film"
# The notice's text is yellow (14) on the status line.
count_at_least "$out/film/saved.png" 0 463 639 478 14 100 "the film's confirmation on the status line"
finish
