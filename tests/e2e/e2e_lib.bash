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
  rm -rf "$out"
  mkdir -p "$out"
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
run() {
  local name=$1
  shift
  rc=0
  (cd "$out/$name" && ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$out/$name/script.txt" \
     ORVANTE_TONE_LOG="$out/$name/tones.txt" "$prog" "$@" \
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
  n=$(png count "$1" "$2" "$3" "$4" "$5" "$6")
  [ "$n" -ge "$7" ] || fail "$8: $n pixels of colour $6 in ($2,$3)-($4,$5), expected at least $7"
}

# count_is FILE X1 Y1 X2 Y2 COLOUR N WHAT
count_is() {
  local n
  n=$(png count "$1" "$2" "$3" "$4" "$5" "$6")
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

# The world-to-screen mapping of the chain view on the 640x480 screen: x of link i and y of a
# displacement, as the program rounds them (nearest, ties to even).
link_x() { python3 -c "i=$1; s=639/128; print(round(i*s - 0.5*s))"; }
pointer_value() {
  # Displacement the clamp holds with the pointer at screen row y.
  python3 -c "y=$1; s=415/44.5e6; print(round((21.5e6*s - (y-40))/s))"
}

# Pointer positions of the menu titles (centre of each title on the bar) and pull-down rows.
title_x() { local l=(0 28 89 166 263 352 445 562 634); echo "${l[$1]}"; }
# Row y of entry i of a pull-down whose top is y1.
entry_y() { echo $(($1 + 16 * $2 - 6)); }
