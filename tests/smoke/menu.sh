#!/usr/bin/env bash
# Smoke test of the menus in the real window under a virtual X server: leave the title screen
# and experiment mode, invert the colours through the Bild menu, check the picture, and end
# through Datei / ENDE / "Programm beenden" with exit code 0 (SIGTERM if the menu fails).
# Usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER   (screenshots and logs go to the folder)
set -u

prog=${1:?usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "menu smoke test FAILED: $*" >&2; exit 1; }
source "$here/xvfb_lib.bash"
source "$here/program_pixels.bash"
start_vga_window

sleep 1.5
timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null || timeout 10 xdotool windowfocus "$wid" 2>/dev/null
to 320 300
timeout 10 xdotool key space || fail "cannot type"   # ends the title screen
sleep 1.5
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the title screen (see $out/run.stderr)"
click 350 240          # the left button ends the experiment mode the program starts in
shot main.png
[ "$(colour_at "$out/main.png" 100 100)" = 15 ] || fail "main screen: the simulation area is not white"
[ "$(colour_at "$out/main.png" 5 5)" = 7 ] || fail "main screen: no menu bar"

to 89 5                # the Bild title
click 89 5
shot bild.png
[ "$(colour_at "$out/bild.png" 50 140)" = 7 ] || fail "the Bild menu did not open"
click 100 $((18 + 16 * 9 - 6))   # " Farben invertieren "
to 600 420
shot inverted.png
[ "$(colour_at "$out/inverted.png" 100 100)" = 0 ] || fail "the colours were not inverted"
echo "menu: Bild / Farben invertieren works"

to 28 5                # Datei
click 28 5
click 60 $((18 + 16 * 9 - 6))    # ENDE
click 60 $((58 + 16 * 2 - 6))    # Programm beenden
wait_exit "$prog_pid" 15
if [ "$code" = timeout ]; then
  kill -TERM "$prog_pid"
  wait_exit "$prog_pid" 15
  prog_pid=""
  fail "the menu end did not end the program (SIGTERM gave exit code $code)"
fi
prog_pid=""
[ "$code" = 0 ] || fail "the menu end gave exit code $code, not 0"
echo "menu end: exit code 0"
echo "menu smoke test passed"
