#!/usr/bin/env bash
# Smoke test of the real window under a virtual X server: the window appears, takes clicks,
# shows a picture, and both the close button and SIGTERM end the program with exit code 0.
# Usage: window.sh PATH/TO/orvante OUTPUT_FOLDER   (screenshots and logs go to the folder)
set -u

prog=${1:?usage: window.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: window.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
tool="$here/x11_tool.py"

fail() { echo "window smoke test FAILED: $*" >&2; exit 1; }

for t in Xvfb xdotool python3 timeout; do
  command -v "$t" >/dev/null 2>&1 ||
    fail "'$t' is missing (install xvfb, xdotool and python3; scripts/install-deps does)"
done
[ -x "$prog" ] || fail "no program at $prog"
mkdir -p "$out" || fail "cannot create $out"

xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# A private X server on a display number it picks itself; it writes the number when ready.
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
echo "virtual display $DISPLAY"

# Waits up to $2 seconds for process $1 to end; sets code to its exit code, or to "timeout".
# (Not in a command substitution: a subshell cannot wait for this shell's children.)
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

# Starts the program and waits for its window; sets prog_pid and wid.
start_program() {
  local log=$1
  ORVANTE_BACKEND=sdl "$prog" >"$out/$log.stdout" 2>"$out/$log.stderr" &
  prog_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^ORVANTE$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window named ORVANTE within 20 s (see $out/$log.stderr)"
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended right after opening its window"
}

# ---- run 1: click, screenshot, close button
start_program run1
eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")" || fail "cannot read the window's geometry"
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

colours=$(timeout 60 python3 "$tool" shot "$out/window.png" "$X" "$Y" "$WIDTH" "$HEIGHT") ||
  fail "cannot take a screenshot"
echo "screenshot $out/window.png: $colours colours in the window"
[ "$colours" -gt 1 ] || fail "the window shows a blank picture ($colours colour)"

timeout 10 python3 "$tool" close "$wid" || fail "cannot send the close request"
wait_exit "$prog_pid" 15
prog_pid=""
[ "$code" = timeout ] && fail "the program did not end within 15 s of closing its window"
[ "$code" = 0 ] || fail "closing the window ended the program with exit code $code, not 0"
echo "close button: exit code 0"

# ---- run 2: SIGTERM ends in order
start_program run2
sleep 1
kill -TERM "$prog_pid"
wait_exit "$prog_pid" 15
prog_pid=""
[ "$code" = timeout ] && fail "the program did not end within 15 s of SIGTERM"
[ "$code" = 0 ] || fail "SIGTERM ended the program with exit code $code, not 0"
echo "SIGTERM: exit code 0"

echo "window smoke test passed"
