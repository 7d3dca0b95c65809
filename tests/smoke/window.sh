#!/usr/bin/env bash
# Smoke test of the real window under a virtual X server: the window appears, takes clicks,
# shows a picture, and both the close button and SIGTERM end the program with exit code 0.
# Usage: window.sh PATH/TO/orvante OUTPUT_FOLDER   (screenshots and logs go to the folder)
set -u

prog=${1:?usage: window.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: window.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "window smoke test FAILED: $*" >&2; exit 1; }
source "$here/xvfb_lib.bash"
start_xvfb

# ---- run 1: click, screenshot, close button
start_program run1 env ORVANTE_BACKEND=sdl "$prog"
window_geometry
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 320 ] && [ "$HEIGHT" -ge 240 ] || fail "window too small: ${WIDTH}x$HEIGHT"
sleep 1.5   # the program draws its first screen

cx=$((X + WIDTH / 2))
cy=$((Y + HEIGHT / 2))
timeout 10 xdotool mousemove "$cx" "$cy" || fail "cannot move the pointer into the window"
sleep 0.3
timeout 10 xdotool click 1 || fail "cannot click into the window"
sleep 0.5
timeout 10 xdotool mousemove $((cx + 40)) $((cy + 30)) click 1 || fail "second click failed"
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the clicks (see $out/run1.stderr)"

colours=$(window_shot "$out/window.png") ||
  fail "cannot take a screenshot"
echo "screenshot $out/window.png: $colours colours in the window"
[ "$colours" -gt 1 ] || fail "the window shows a blank picture ($colours colour)"

close_window
echo "close button: exit code 0"

# ---- run 2: SIGTERM ends in order
start_program run2 env ORVANTE_BACKEND=sdl "$prog"
# Once the window shows a picture the program has finished starting (a slow build, such as the
# sanitizer one, may still be opening the audio device a second after the window appears).
window_geometry run2
for ((i = 0; i < 100; i++)); do
  colours=$(window_shot "$out/run2.png") && [ "$colours" -gt 1 ] && break
  sleep 0.2
done
sleep 1
kill -TERM "$prog_pid"
wait_exit "$prog_pid" 15
prog_pid=""
[ "$code" = timeout ] && fail "the program did not end within 15 s of SIGTERM"
[ "$code" = 0 ] || fail "SIGTERM ended the program with exit code $code, not 0"
echo "SIGTERM: exit code 0"

echo "window smoke test passed"
