#!/usr/bin/env bash
# The real window with each emulated adapter (vga, ega, herc) under a virtual X server: it
# appears with the 4:3 shape of a monitor, shows the screen (not blank), and closing it ends the
# program with exit code 0.
# Usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER
set -u

prog=${1:?usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
tool="$here/x11_tool.py"

fail() { echo "adapter window test FAILED: $*" >&2; exit 1; }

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
  ORVANTE_ADAPTER=$adapter ORVANTE_BACKEND=sdl "$prog" /0 >"$out/$log.stdout" 2>"$out/$log.stderr" &
  prog_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^ORVANTE$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window named ORVANTE within 20 s (see $out/$log.stderr)"
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended right after opening its window"
}

for adapter in vga ega herc; do
  start_program "$adapter"
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")" || fail "$adapter: cannot read the window's geometry"
  echo "$adapter: window $wid size ${WIDTH}x$HEIGHT"
  # 4:3 within a hundredth (the emulated screens are 640x480, 640x350 and 720x348 pixels).
  d=$((WIDTH * 3 - HEIGHT * 4)); d=${d#-}
  [ $((d * 100)) -le $((WIDTH * 3)) ] || fail "$adapter: window ${WIDTH}x$HEIGHT is not 4:3"
  sleep 1.5
  colours=$(timeout 60 python3 "$tool" shot "$out/$adapter.png" "$X" "$Y" "$WIDTH" "$HEIGHT") ||
    fail "$adapter: cannot take a screenshot"
  [ "$colours" -gt 1 ] || fail "$adapter: the window shows a blank picture ($colours colour)"
  kill -0 "$prog_pid" 2>/dev/null || fail "$adapter: the program ended by itself (see $out/$adapter.stderr)"
  timeout 10 python3 "$tool" close "$wid" || fail "$adapter: cannot send the close request"
  wait_exit "$prog_pid" 15
  prog_pid=""
  [ "$code" = timeout ] && fail "$adapter: the program did not end within 15 s of closing its window"
  [ "$code" = 0 ] || fail "$adapter: closing the window ended the program with exit code $code"
  echo "$adapter: $colours colours, closed with exit code 0"
done
echo "adapter window test passed"
