#!/usr/bin/env bash
# Smoke test of the menus in the real window under a virtual X server: leave the title screen
# and experiment mode, invert the colours through the Bild menu, check the picture, and end
# through Datei / ENDE / "Programm beenden" with exit code 0 (SIGTERM if the menu fails).
# Usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER   (screenshots and logs go to the folder)
set -u

prog=${1:?usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: menu.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
tool="$here/x11_tool.py"
pngcheck="$here/../e2e/pngcheck.py"

fail() { echo "menu smoke test FAILED: $*" >&2; exit 1; }

for t in Xvfb xdotool python3 timeout; do
  command -v "$t" >/dev/null 2>&1 ||
    fail "'$t' is missing (install xvfb, xdotool and python3; scripts/install-deps does)"
done
[ -x "$prog" ] || fail "no program at $prog"
prog=$(realpath "$prog")
mkdir -p "$out" || fail "cannot create $out"

xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
  sleep 0.1
done
[ -s "$out/display" ] || fail "Xvfb did not become ready within 10 s"
export DISPLAY=":$(tr -dc 0-9 <"$out/display")"
unset WAYLAND_DISPLAY

# Waits up to $2 seconds for process $1 to end; sets code to its exit code, or to "timeout".
wait_exit() {
  local pid=$1 limit=$2 i
  code=timeout
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      return
    fi
    sleep 0.1
  done
}

(cd "$out" && ORVANTE_BACKEND=sdl ORVANTE_ADAPTER=vga exec "$prog" >"$out/run.stdout" 2>"$out/run.stderr") &
prog_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^ORVANTE$' 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no window named ORVANTE within 20 s (see $out/run.stderr)"
eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")" || fail "cannot read the window's geometry"
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"

# Screen pixel of a program pixel (the 640x480 screen fills the window).
sx() { echo $((X + ($1 * WIDTH + WIDTH / 2) / 640)); }
sy() { echo $((Y + ($1 * HEIGHT + HEIGHT / 2) / 480)); }
to() { timeout 10 xdotool mousemove "$(sx "$1")" "$(sy "$2")" || fail "cannot move the pointer"; sleep 0.3; }
click() { to "$1" "$2"; timeout 10 xdotool click 1 || fail "cannot click"; sleep 0.6; }
# Colour (palette index) of program pixel (x, y) in a screenshot of the window.
colour_at() {
  python3 "$pngcheck" colour "$1" $((($2 * WIDTH + WIDTH / 2) / 640)) $((($3 * HEIGHT + HEIGHT / 2) / 480))
}
shot() { timeout 60 python3 "$tool" shot "$out/$1" "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null || fail "cannot take a screenshot"; }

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
