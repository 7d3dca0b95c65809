# Shared helpers of the end-to-end scripts (sourced; not a test itself).
# Each test: e2e_start "$@"; write a script with `script NAME <<'END' ... END`; `run NAME [args]`;
# then check with at/count/value_of/... . A failing check ends the test with exit 1 and leaves
# the scripts, screenshots, files and logs in the output folder.
set -euo pipefail

e2e_start() {
  prog=${1:?usage: $0 ORVANTE OUTDIR}
  out=${2:?usage: $0 ORVANTE OUTDIR}
  here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
  command -v python3 >/dev/null || { echo "python3 is needed to read the screenshots" >&2; exit 1; }
  [ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }
  prog=$(realpath "$prog")
  rm -rf "$out"
  mkdir -p "$out"
  out=$(realpath "$out")
  failures=0
}

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Ends the test: exit 1 when any check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; scripts and screenshots are in $out" >&2
    exit 1
  fi
  echo "passed"
}

# script NAME: the headless script from stdin, with OUT/ standing for the run's folder.
script() {
  mkdir -p "$out/$1"
  sed "s|OUT/|$out/$1/|g" > "$out/$1/script.txt"
}

# run NAME [ARGS...]: the program in $out/NAME (its working folder) with that script; the exit
# code lands in $rc. Extra environment can come before: ORVANTE_LANGUAGE=en run ...
# With run_timeout=SECONDS set, a run that takes longer in real time is ended (exit code 124).
run() {
  local name=$1
  shift
  rc=0
  (cd "$out/$name" && ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$out/$name/script.txt" \
     ORVANTE_TONE_LOG="$out/$name/tones.txt" ${run_timeout:+timeout -k 5 "$run_timeout"} "$prog" "$@" \
     > "$out/$name/stdout.txt" 2> "$out/$name/stderr.txt") || rc=$?
}

expect_rc() {
  [ "$rc" -eq "$1" ] || fail "$2: exit code $rc, expected $1 ($(head -c 300 "$out/$3/stderr.txt" 2>/dev/null))"
}

png() { python3 "$here/pngcheck.py" "$@"; }

# at FILE X Y COLOURS WHAT: the pixel has one of the comma-separated palette colours.
at() {
  local msg
  msg=$(png at "$1" "$2" "$3" "$4" 2>&1) || fail "$5: $msg"
}

# count_at_least FILE X1 Y1 X2 Y2 COLOUR N WHAT
count_at_least() {
  local n
  if ! n=$(png count "$1" "$2" "$3" "$4" "$5" "$6" 2>&1); then fail "$8: $n"; return; fi
  [ "$n" -ge "$7" ] || fail "$8: $n pixels of colour $6 in ($2,$3)-($4,$5), expected at least $7"
}

# count_is FILE X1 Y1 X2 Y2 COLOUR N WHAT
count_is() {
  local n
  if ! n=$(png count "$1" "$2" "$3" "$4" "$5" "$6" 2>&1); then fail "$8: $n"; return; fi
  [ "$n" -eq "$7" ] || fail "$8: $n pixels of colour $6 in ($2,$3)-($4,$5), expected $7"
}

# value_of FILE LINK: the displacement of link LINK (1..N) in a value file.
value_of() {
  python3 - "$1" "$2" <<'PY'
import sys
fields = open(sys.argv[1], encoding="ascii").read().split(",")
print(int(fields[int(sys.argv[2]) - 1]))
PY
}

# links_in FILE: the number of links in a value file.
links_in() {
  python3 - "$1" <<'PY'
import sys
fields = [f for f in open(sys.argv[1], encoding="ascii").read().split(",") if f.strip()]
print(len(fields))
PY
}

# cfg_field FILE OFFSET KIND: a field of a configuration file (u8, i16, f32, i32).
cfg_field() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
fmt = {"u8": "<B", "i16": "<h", "f32": "<f", "i32": "<i"}[sys.argv[3]]
(v,) = struct.unpack_from(fmt, data, int(sys.argv[2]))
print(repr(v) if sys.argv[3] == "f32" else v)
PY
}

# The world-to-screen mapping of the chain view on the 640x480 screen (80 links unless a second
# argument gives the length): x of link i, the link under pointer column x, and the
# displacement the clamp holds with the pointer at row y.
link_x() { python3 -c "i=$1; s=639/${2:-80}; print(round(i*s - 0.5*s))"; }
pointer_link() { python3 -c "x=$1; s=639/${2:-80}; print(round((x + 0.5*s)/s))"; }
pointer_value() { python3 -c "y=$1; s=414/44.5e6; print(round((21.5e6*s - (y-40))/s))"; }

# Pointer positions of the menu titles (centre of each title on the bar) and pull-down rows.
title_x() { local l=(0 28 89 166 263 352 445 562 634); echo "${l[$1]}"; }
# Row y of entry i of a pull-down whose top is y1.
entry_y() { echo $(($1 + 16 * $2 - 6)); }

# ---- script fragments (print headless-script lines)
# Opens title T of the menu bar with the mouse.
open_title() { local x; x=$(title_x "$1"); printf 'move %s 5\nwait 200\nclick %s 5\nwait 300\n' "$x" "$x"; }
# Clicks at (X, Y) and gives the program time to act.
pick() { printf 'click %s %s\nwait 300\n' "$1" "$2"; }
# Pull-down tops on the 640-pixel screen.
FILE_Y=18; PICTURE_Y=18; MATERIAL_Y=18; START_Y=47; SIDE_Y=18; BOUNDARY_Y=47; RUN_Y=18
STEPS_Y=47; OUTPUT_Y=158; END_Y=58
# Entry i of a pull-down: x inside it, y of its row.
file_entry() { pick 60 "$(entry_y $FILE_Y "$1")"; }
picture_entry() { pick 100 "$(entry_y $PICTURE_Y "$1")"; }
material_entry() { pick 150 "$(entry_y $MATERIAL_Y "$1")"; }
start_entry() { pick 260 "$(entry_y $START_Y "$1")"; }
side_entry() { pick 340 "$(entry_y $SIDE_Y "$1")"; }
boundary_entry() { pick 430 "$(entry_y $BOUNDARY_Y "$1")"; }
run_entry() { pick 450 "$(entry_y $RUN_Y "$1")"; }
steps_entry() { pick 450 "$(entry_y $STEPS_Y "$1")"; }
output_entry() { pick 507 "$(entry_y $OUTPUT_Y "$1")"; }
end_entry() { pick 60 "$(entry_y $END_Y "$1")"; }
# Leaves experiment mode (which the program starts in) with the left button where the clamp
# was put at start-up, so the click does not move (and grip) the chain.
leave_experiment() { printf 'wait 300\nclick 350 240\nwait 300\n'; }
# Writes the value file NAME.dat ("Test" is the dialog's default, NAME is typed after it).
value_file() {
  open_title 7
  run_entry 10
  output_entry 1
  if [ -n "${1#Test}" ]; then printf 'type %s\n' "${1#Test}"; fi
  printf 'key return\nwait 300\n'
}
# Saves the configuration with variant 5, 6 or 7 of the Datei menu as Test<SUFFIX>.cfg.
save_config() {
  open_title 1
  file_entry "$1"
  if [ -n "${2:-}" ]; then printf 'type %s\n' "$2"; fi
  printf 'key return\nwait 300\n'
}
# Ends the program through Datei, ENDE, "Programm beenden".
end_program() { open_title 1; file_entry 9; end_entry 2; }

# cfg_is FILE OFFSET KIND VALUE WHAT: a field of a saved configuration; f32 fields are compared
# to a millionth of their value (the program forms them in extended precision).
cfg_is() {
  local got
  if ! got=$(cfg_field "$1" "$2" "$3" 2>&1); then fail "$5: $got"; return; fi
  if [ "$3" = f32 ]; then
    python3 -c "import sys; g=float('$got'); e=float('$4'); sys.exit(0 if abs(g-e) <= 1e-6*abs(e) else 1)" ||
      fail "$5: $got, expected $4"
  else
    [ "$got" = "$4" ] || fail "$5: $got, expected $4"
  fi
}
# cfg_formula FILE: the formula text of a configuration (without trailing blanks).
cfg_formula() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
n = data[2779]
print(data[2780:2780 + n].decode("cp437").rstrip())
PY
}
