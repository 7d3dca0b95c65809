#!/usr/bin/env bash
# Smoke test of the window's key mapping under a virtual X server: with the keyboard alone,
# Esc puts the pointer into the menu bar, the keypad's 6 (Num Lock off: the cursor key right)
# moves to the Bild title, Return opens its menu and Esc closes it again; SIGTERM then ends the
# program with exit code 0.
# Usage: keys.sh PATH/TO/orvante OUTPUT_FOLDER   (screenshots and logs go to the folder)
set -u

prog=${1:?usage: keys.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: keys.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "keys smoke test FAILED: $*" >&2; exit 1; }
source "$here/xvfb_lib.bash"
source "$here/program_pixels.bash"
start_vga_window
key() { timeout 10 xdotool key "$1" || fail "cannot type $1"; sleep 0.8; }

sleep 1.5
timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null || timeout 10 xdotool windowfocus "$wid" 2>/dev/null
to 320 300
key space              # ends the title screen
sleep 0.7
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the title screen (see $out/run.stderr)"
click 350 240          # the left button ends the experiment mode the program starts in
shot main.png
[ "$(colour_at "$out/main.png" 50 140)" = 15 ] || fail "main screen: the simulation area is not white"

key Escape             # into the menu bar, on the first title
key KP_Right           # the keypad's cursor key: the next title, Bild
key Return             # opens its menu
shot bild.png
# The Bild menu reaches lower than the Datei menu, which starts further left.
[ "$(colour_at "$out/bild.png" 60 175)" = 7 ] && [ "$(colour_at "$out/bild.png" 20 100)" = 15 ] ||
  fail "Esc, keypad right and Return did not open the Bild menu"
echo "keys: Esc, keypad right and Return open the Bild menu"
key Escape             # closes it
to 600 420
shot closed.png
[ "$(colour_at "$out/closed.png" 50 140)" = 15 ] || fail "Esc did not close the Bild menu"
echo "keys: Esc closes it"

kill -TERM "$prog_pid"
wait_exit "$prog_pid" 15
prog_pid=""
[ "$code" = 0 ] || fail "SIGTERM ended the program with exit code $code, not 0"
echo "keys smoke test passed"
