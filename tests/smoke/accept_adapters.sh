#!/usr/bin/env bash
# The real window with each emulated adapter (vga, ega, herc) under a virtual X server: it
# appears with the 4:3 shape of a monitor and the same size for each, shows the screen (not
# blank), and closing it ends the program with exit code 0.
# Usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER
set -u

prog=${1:?usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: accept_adapters.sh PATH/TO/orvante OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "adapter window test FAILED: $*" >&2; exit 1; }
source "$here/xvfb_lib.bash"
start_xvfb

for adapter in vga ega herc; do
  start_program "$adapter" env ORVANTE_ADAPTER="$adapter" ORVANTE_BACKEND=sdl "$prog" /0
  window_geometry "$adapter"
  echo "$adapter: window $wid size ${WIDTH}x$HEIGHT"
  # 4:3 within a hundredth (the emulated screens are 640x480, 640x350 and 720x348 pixels).
  d=$((WIDTH * 3 - HEIGHT * 4)); d=${d#-}
  [ $((d * 100)) -le $((WIDTH * 3)) ] || fail "$adapter: window ${WIDTH}x$HEIGHT is not 4:3"
  sleep 1.5
  # Once graphics has started (the adapter is known only then) every adapter has the same
  # window, the largest whole multiple of 640x480 that fits the display.
  window_geometry "$adapter, started"
  first=${first:-${WIDTH}x$HEIGHT}
  [ "${WIDTH}x$HEIGHT" = "$first" ] || fail "$adapter: window ${WIDTH}x$HEIGHT, vga had $first"
  colours=$(window_shot "$out/$adapter.png") ||
    fail "$adapter: cannot take a screenshot"
  [ "$colours" -gt 1 ] || fail "$adapter: the window shows a blank picture ($colours colour)"
  kill -0 "$prog_pid" 2>/dev/null || fail "$adapter: the program ended by itself (see $out/$adapter.stderr)"
  close_window "$adapter"
  echo "$adapter: $colours colours, closed with exit code 0"
done
echo "adapter window test passed"
