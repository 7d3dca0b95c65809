#!/usr/bin/env bash
# The Bild menu: chain length, circles and line, the separators that redraw, inverted and
# monochrome colours, and the zoom view entered at link 40 and left with Esc.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

{
  leave_experiment
  open_title 2; picture_entry 3; save_config 5 A          # 64 links
  open_title 2; picture_entry 6; printf 'move 600 420\nwait 200\nshot OUT/line.png\n'; save_config 5 B
  open_title 2; picture_entry 5; open_title 2; picture_entry 1   # circles, 128 links
  printf 'move 600 420\nwait 200\nshot OUT/before-separator.png\n'
  open_title 2; picture_entry 4
  printf 'move 600 420\nwait 200\nshot OUT/after-separator.png\n'
  open_title 2; picture_entry 9; printf 'shot OUT/inverted.png\n'
  open_title 2; picture_entry 9
  open_title 2; picture_entry 10; printf 'shot OUT/mono.png\n'
  open_title 2; picture_entry 10; printf 'shot OUT/colour.png\n'
  # Zoom: the picker frame follows the pointer; a click at link 40 confirms.
  open_title 2; picture_entry 8
  printf 'move %s 240\nwait 200\nshot OUT/frame.png\nclick %s 240\nwait 300\n' "$(link_x 40 128)" "$(link_x 40 128)"
  printf 'move 600 420\nwait 200\nshot OUT/zoom.png\n'
  printf 'type +\nwait 300\nshot OUT/zoom-plus.png\n'
  printf 'key esc\nwait 300\nshot OUT/unzoomed.png\n'
  # Leaving the picker with Esc leaves the zoom off.
  open_title 2; picture_entry 8
  printf 'key esc\nwait 300\nmove 600 420\nwait 200\nshot OUT/no-zoom.png\n'
} | script bild
run bild /0
expect_rc 0 "Bild" bild
d=$out/bild
cfg_is "$d/TestA.cfg" 7 i16 64 "chain length 64"
cfg_is "$d/TestB.cfg" 39 i16 2 "line drawing"
count_at_least "$d/line.png" 0 239 639 241 1 600 "the chain as one line"
n=$(png diff "$d/before-separator.png" "$d/after-separator.png" 0 18 639 455)
[ "$n" = 0 ] || fail "the separator redraw changed $n pixels"
at "$d/inverted.png" 100 100 0 "inverted: black simulation area"
count_at_least "$d/inverted.png" 0 236 639 244 14 500 "inverted: yellow chain"
at "$d/inverted.png" 89 3 7 "inverted: the Bild title is not left highlighted"
at "$d/inverted.png" 5 5 7 "inverted: menu bar rebuilt"
at "$d/mono.png" 100 100 0 "mono: black simulation area"
at "$d/mono.png" 5 5 15 "mono: white menu bar"
count_at_least "$d/mono.png" 0 236 639 244 15 500 "mono: white chain"
at "$d/colour.png" 100 100 15 "colour again: white simulation area"
at "$d/colour.png" 5 5 7 "colour again: grey menu bar"
count_at_least "$d/frame.png" 145 40 250 455 2 200 "zoom picker: XOR frame around links 30 to 50"
count_is "$d/frame.png" 260 40 639 455 2 0 "zoom picker: no frame elsewhere"
# The zoom view covers the picture except 10 pixels left and right, where the chain stays.
count_at_least "$d/zoom.png" 0 236 9 244 1 3 "zoom: the chain picture in the left margin"
count_is "$d/zoom.png" 20 100 300 200 1 0 "zoom: the view is cleared"
count_at_least "$d/zoom.png" 10 21 629 459 1 200 "zoom: magnified links and force diagram"
at "$d/unzoomed.png" 100 100 15 "Esc leaves the zoom view"
count_at_least "$d/unzoomed.png" 0 236 639 244 1 500 "Esc: the whole chain again"
n=$(png diff "$d/colour.png" "$d/no-zoom.png" 0 40 639 455)
[ "$n" -lt 200 ] || fail "Esc in the zoom picker changed $n pixels of the picture"

finish
