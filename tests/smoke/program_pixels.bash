# Shared by the window smoke tests that work the program by pointer and keys; sourced after
# xvfb_lib.bash, with prog, out and fail set by the script. Coordinates are program pixels of
# the 640x480 screen, which fills the window.

pngcheck="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../e2e/pngcheck.py"

# Screen pixel of a program pixel.
sx() { echo $((X + ($1 * WIDTH + WIDTH / 2) / 640)); }
sy() { echo $((Y + ($1 * HEIGHT + HEIGHT / 2) / 480)); }
to() { timeout 10 xdotool mousemove "$(sx "$1")" "$(sy "$2")" || fail "cannot move the pointer"; sleep 0.3; }
click() { to "$1" "$2"; timeout 10 xdotool click 1 || fail "cannot click"; sleep 0.6; }
# Colour (palette index) of program pixel (x, y) in a screenshot of the window.
colour_at() {
  python3 "$pngcheck" colour "$1" $((($2 * WIDTH + WIDTH / 2) / 640)) $((($3 * HEIGHT + HEIGHT / 2) / 480))
}
shot() { window_shot "$out/$1" >/dev/null || fail "cannot take a screenshot"; }

# Starts the program in the VGA mode in its window, in the output folder (where it writes its
# files), and finds the window (X Y WIDTH HEIGHT).
start_vga_window() {
  start_xvfb
  prog=$(realpath "$prog")
  start_program run env -C "$out" ORVANTE_BACKEND=sdl ORVANTE_ADAPTER=vga "$prog"
  window_geometry
  echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
}
