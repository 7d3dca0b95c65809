# Shared by the window smoke tests in this folder; sourced, and named so that the *.sh test glob
# does not pick it up. The sourcing script sets prog (the program) and out (its output folder)
# and defines fail MESSAGE (prints and exits 1) before calling start_xvfb.
# Sets: tool (the X11 helper), prog_pid / xvfb_pid (ended by the EXIT trap), wid, X Y WIDTH
# HEIGHT (window_geometry) and code (wait_exit).

tool="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x11_tool.py"
xvfb_pid=""
prog_pid=""

smoke_cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}

# Checks the tools and the program, creates $out and starts a private X server on a display
# number it picks itself (it writes the number when ready); exports DISPLAY.
start_xvfb() {
  local t
  for t in Xvfb xdotool python3 timeout; do
    command -v "$t" >/dev/null 2>&1 ||
      fail "'$t' is missing (install xvfb, xdotool and python3; scripts/install-deps does)"
  done
  [ -x "$prog" ] || fail "no program at $prog"
  mkdir -p "$out" || fail "cannot create $out"
  trap smoke_cleanup EXIT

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
}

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

# Starts COMMAND... ($2 on) in the background with output to $out/$1.stdout and $out/$1.stderr
# and waits for its window; sets prog_pid and wid.
start_program() {
  "${@:2}" >"$out/$1.stdout" 2>"$out/$1.stderr" &
  prog_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^ORVANTE$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window named ORVANTE within 20 s (see $out/$1.stderr)"
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended right after opening its window"
}

# Sets X Y WIDTH HEIGHT of window wid; $1 (optional) prefixes the failure message.
window_geometry() {
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")" ||
    fail "${1:+$1: }cannot read the window's geometry"
}

# Writes the window's rectangle of the screen as PNG to $1 and prints its number of colours.
window_shot() {
  timeout 60 python3 "$tool" shot "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# Sends the close request to window wid and waits for exit code 0; $1 (optional) prefixes the
# failure messages.
close_window() {
  local p=${1:+$1: }
  timeout 10 python3 "$tool" close "$wid" || fail "${p}cannot send the close request"
  wait_exit "$prog_pid" 15
  prog_pid=""
  [ "$code" = timeout ] && fail "${p}the program did not end within 15 s of closing its window"
  [ "$code" = 0 ] || fail "${p}closing the window ended the program with exit code $code, not 0"
}
