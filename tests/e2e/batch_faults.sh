#!/usr/bin/env bash
# orvante-batch at the edges: lessons that are no regular file or would make it wait for a key,
# outputs that are not regular files, too many pictures, a full disk, a run stopped by a signal,
# and the words it must refuse. Every run has a real-time limit: a run that blocks fails the test
# instead of hanging it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
batch="$(dirname "$prog")/orvante-batch"
[ -x "$batch" ] || { echo "no orvante-batch beside $prog" >&2; exit 1; }
lesson=$(realpath "$here/../../lessons/01fest.cfg")

# bt DIR ARGS...: orvante-batch in DIR (made if needed, with lesson.cfg) under a real-time
# limit; standard input a pipe from $stdin_from when set; exit code in $rc, output in
# DIR/out.txt and DIR/err.txt.
bt() {
  local dir=$out/$1
  shift
  mkdir -p "$dir"
  [ -e "$dir/lesson.cfg" ] || cp "$lesson" "$dir/lesson.cfg"
  rc=0
  (cd "$dir" && cat "${stdin_from:-/dev/null}" | timeout -k 5 60 "$batch" "$@" > out.txt 2> err.txt) || rc=$?
}
# maxrss_kb DIR ARGS...: the largest resident size of a batch run, in kB. In the sanitizer build
# freed memory waits in a quarantine first: a small one, so the figure is the program's own.
maxrss_kb() {
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=8 python3 - "$out/$1" "$batch" "${@:2}" <<'PY'
import resource, subprocess, sys
subprocess.run(["timeout", "-k", "5", "120"] + sys.argv[2:], cwd=sys.argv[1],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}
# whole_pngs DIR: every PNG in DIR ends with its IEND chunk (none cut off, none empty).
whole_pngs() {
  python3 - "$1" <<'PY'
import glob, os, sys
bad = [f for f in glob.glob(os.path.join(sys.argv[1], "*.png"))
       if not open(f, "rb").read().endswith(b"IEND\xaeB`\x82")]
sys.exit("cut off: " + " ".join(bad) if bad else 0)
PY
}

python3 - "$out/overflow.cfg" <<'PY'
import struct, sys
b = bytearray(2810)
b[0:3] = b"\x0b\x0b\x0b"
struct.pack_into("<hh", b, 5, 2, 80)
struct.pack_into("<ffff", b, 9, 0.01, 0.03, 0.01, 0.03)
struct.pack_into("<Bhh", b, 25, 1, 1000, 3)       # the own formula
b[30], b[31] = 1, 1
struct.pack_into("<h", b, 32, 100)
struct.pack_into("<hhh", b, 35, 1, 1, 1)
formula = b"(" * 19 + b"1"                          # nested deeper than the parser's stack
b[2779] = len(formula)
b[2780:2780 + len(formula)] = formula
open(sys.argv[1], "wb").write(bytes(b))
PY

# ---- one table: what is in the folder, the arguments, the exit code and the message
prepare() {   # KIND DIR
  local d=$out/$2
  mkdir -p "$d"
  case $1 in
    fifo) mkfifo "$d/pipe.cfg" ;;
    zero) ln -s /dev/zero "$d/zero.cfg" ;;
    stdin) ln -s /proc/self/fd/0 "$d/stdin.cfg" ;;
    overflow) cp "$out/overflow.cfg" "$d/" ;;
    huge) cp "$lesson" "$d/huge.cfg"; truncate -s 1G "$d/huge.cfg" ;;
    csvfifo) mkfifo "$d/out.csv" ;;
    oldstrip) printf 'old strip' > "$d/s.png" ;;
    stale) mkdir "$d/p"; touch "$d/p/ORV0009.png" "$d/p/ORV0001.png" "$d/p/ORV0003.png.tmpAb12Cd" ;;
    -) ;;
  esac
}
#  name      | prepare  | rc | stdin  | message on stderr                                   | arguments
cases=(
  "fifo       | fifo     | 1  | -      | pipe.cfg: Speicherfehler (keine gewöhnliche Datei)  | pipe.cfg --pictures 1"
  "stdin      | stdin    | 1  | lesson | stdin.cfg: Speicherfehler (keine gewöhnliche Datei) | stdin.cfg --pictures 1"
  "zero       | zero     | 1  | -      | zero.cfg: Speicherfehler (keine gewöhnliche Datei)  | zero.cfg --pictures 1"
  "missing    | -        | 1  | -      | missing.cfg: Speicherfehler (nicht gefunden)        | missing.cfg --pictures 1"
  "missing_fr | -        | 1  | -      | missing.cfg: Erreur mémoire (introuvable)           | missing.cfg --pictures 1 --lang en --lang fr"
  "overflow   | overflow | 0  | -      | Stack-Überlauf bei der Formelauswertung (Bild 1)    | overflow.cfg --pictures 3 --csv v.csv"
  "huge       | huge     | 0  | -      | -                                                   | huge.cfg --pictures 1 --csv v.csv"
  "csvfifo    | csvfifo  | 1  | -      | out.csv: nicht geschrieben (keine gewöhnliche Datei) | lesson.cfg --pictures 1 --csv out.csv"
  "striptall  | oldstrip | 2  | -      | 2238 Bilder ergäben 1000383 Zeilen                  | lesson.cfg --pictures 2238 --strip s.png"
  "nonechosen | oldstrip | 2  | -      | --every 5 wählt keines der 3 Bilder                 | lesson.cfg --pictures 3 --every 5 --strip s.png"
  "nopictures | oldstrip | 2  | -      | --every 1 wählt keines der 0 Bilder                 | lesson.cfg --pictures 0 --strip s.png"
  "infovalue  | -        | 2  | -      | '--info' nimmt keinen Wert                          | lesson.cfg --pictures 1 --info=no"
  "helpvalue  | -        | 2  | -      | '--help' nimmt keinen Wert                          | --help=please"
  "version    | -        | 0  | -      | -                                                   | --version"
  "stale      | stale    | 0  | -      | p: Bilder eines früheren Laufs liegen daneben (3): ORV0001.png, ORV0003.png.tmpAb12Cd, ORV0009.png | lesson.cfg --pictures 2 --every 2 --png p"
)
trim() { sed -E 's/^ +//; s/ +$//' <<<"$1"; }
for row in "${cases[@]}"; do
  IFS='|' read -r name kind want input msg args <<<"$row"
  name=$(trim "$name"); kind=$(trim "$kind"); want=$(trim "$want"); input=$(trim "$input"); msg=$(trim "$msg")
  prepare "$kind" "$name"
  stdin_from=
  [ "$input" = lesson ] && stdin_from=$lesson
  # shellcheck disable=SC2086
  bt "$name" $args
  [ "$rc" -eq "$want" ] || fail "$name: exit code $rc, expected $want ($(head -c 300 "$out/$name/err.txt"))"
  if [ "$msg" != - ]; then
    grep -qF -- "$msg" "$out/$name/err.txt" || fail "$name: no '$msg' in: $(cat "$out/$name/err.txt")"
  fi
  ! grep -qi 'taste\|press any key\|appuyer' "$out/$name/err.txt" || fail "$name: a command-line tool asks for a key"
done
stdin_from=
# What each of them left.
[ "$(wc -l < "$out/overflow/v.csv")" = 5 ] || fail "overflow: the run did not go on to picture 3"
[ "$(grep -c 'Stack-Überlauf' "$out/overflow/err.txt")" = 1 ] || fail "overflow: the message once a run"
[ "$(wc -l < "$out/huge/v.csv")" = 3 ] || fail "huge: a lesson with a long tail is read as the program reads it"
[ -p "$out/csvfifo/out.csv" ] || fail "csvfifo: the FIFO was replaced"
for name in striptall nonechosen nopictures; do
  [ "$(cat "$out/$name/s.png")" = "old strip" ] || fail "$name: the old strip was touched"
done
grep -q '^ORVANTE\|^orvante-batch: ORVANTE [0-9]' "$out/version/out.txt" || fail "--version: $(cat "$out/version/out.txt")"
[ -f "$out/stale/p/ORV0002.png" ] && [ -f "$out/stale/p/ORV0009.png" ] || fail "stale: $(ls "$out/stale/p")"
bt stale lesson.cfg --pictures 2 --every 2 --png p --clean
[ "$(ls "$out/stale/p" | tr '\n' ' ')" = "ORV0002.png " ] || fail "--clean: $(ls "$out/stale/p" | tr '\n' ' ')"

# ---- memory: a lesson of 1 GiB is read no further than a lesson goes; a film strip of many
# pictures is written as it grows, never held whole
small=$(maxrss_kb huge huge.cfg --pictures 1)
[ "$small" -lt 200000 ] || fail "a lesson of 1 GiB took $small kB"
few=$(maxrss_kb huge lesson.cfg --pictures 10 --steps 1 --strip few.png)
many=$(maxrss_kb huge lesson.cfg --pictures 300 --steps 1 --strip many.png)
[ $((many - few)) -lt 40000 ] || fail "a strip of 300 pictures took $many kB against $few kB for 10"
python3 - "$out/huge/many.png" "$here" <<'PY' || fail "the strip of 300 pictures is not 300 tiles"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import Image
im = Image(sys.argv[1])
assert (im.width, im.height) == (640, 300 * 444 + 299 * 3), (im.width, im.height)
PY

# ---- standard output: --csv - writes the rows there and no file named "-"
bt stdout lesson.cfg --pictures 2 --csv -
[ "$rc" -eq 0 ] || fail "--csv -: exit code $rc"
[ "$(wc -l < "$out/stdout/out.txt")" = 4 ] && head -1 "$out/stdout/out.txt" | grep -q '^Bild,Zeitschritt,Glied 1,' ||
  fail "--csv -: $(head -c 200 "$out/stdout/out.txt")"
[ ! -e "$out/stdout/-" ] || fail "--csv - wrote a file named '-'"
(cd "$out/stdout" && timeout -k 5 60 "$batch" lesson.cfg --pictures 3000 --csv - 2> epipe.txt | head -c 10 > /dev/null) || true
grep -q 'Standardausgabe: nicht geschrieben' "$out/stdout/epipe.txt" || fail "a reader that leaves: $(cat "$out/stdout/epipe.txt")"

# ---- picture numbers: more than 9999 pictures widen every number, so name order is picture order
bt wide lesson.cfg --pictures 10001 --every 2500 --steps 1 --png p
[ "$(ls "$out/wide/p" | tr '\n' ' ')" = "ORV02500.png ORV05000.png ORV07500.png ORV10000.png " ] ||
  fail "wide numbers: $(ls "$out/wide/p" | tr '\n' ' ')"

# ---- --help and --version into a full device: no success
for words in --help --version; do
  rc=0
  "$batch" $words > /dev/full 2> /dev/null || rc=$?
  [ "$rc" -ne 0 ] || fail "orvante-batch $words > /dev/full: exit code 0"
done

# ---- a stop signal in the middle: the files of that name are whole or the old ones
mkdir -p "$out/term"
cp "$lesson" "$out/term/lesson.cfg"
for sig in TERM KILL; do
  d=$out/term/$sig
  mkdir -p "$d"
  printf 'old,values\n' > "$d/v.csv"
  printf 'old strip' > "$d/s.png"
  (cd "$d" && exec "$batch" ../lesson.cfg --pictures 2000 --steps 1 --png p --csv v.csv --strip s.png 2> err.txt) &
  pid=$!
  for _ in $(seq 400); do [ -e "$d/p/ORV0020.png" ] && break; sleep 0.05; done
  kill -"$sig" "$pid"
  # The real-time limit of this run: 30 s for the signal to end it.
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "SIG$sig: the run did not end"
    kill -KILL "$pid"
  fi
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  [ "$sig" = KILL ] || [ "$rc" = 143 ] || fail "SIG$sig: exit code $rc, expected 143"
  [ "$sig" = KILL ] || [ "$(cat "$d/err.txt")" = "orvante-batch: abgebrochen (Signal 15): was fertig war, ist ganz; die übrigen Dateien sind wie zuvor" ] ||
    fail "SIG$sig: the run says more than that it was stopped: $(cat "$d/err.txt")"
  [ "$(cat "$d/v.csv")" = "old,values" ] || fail "SIG$sig: the CSV is not the old one: $(head -c 80 "$d/v.csv")"
  [ "$(cat "$d/s.png")" = "old strip" ] || fail "SIG$sig: the old strip was touched"
  msg=$(whole_pngs "$d/p" 2>&1) || fail "SIG$sig: $msg"
  n=$(ls "$d/p" | grep -c '^ORV[0-9]*\.png$' || true)
  [ "$n" -ge 20 ] && [ "$n" -lt 2000 ] || fail "SIG$sig: $n pictures; the signal came too late or too early"
done
[ "$(ls "$out/term/TERM" "$out/term/TERM/p" | grep -c tmp)" = 0 ] || fail "SIGTERM left temporary files"
grep -q 'abgebrochen (Signal 15)' "$out/term/TERM/err.txt" || fail "SIGTERM: $(cat "$out/term/TERM/err.txt")"

# ---- a full disk: the complete CSV of an earlier run stays, no empty or cut-off picture is left
full_disk_run() {   # runs inside the folder $1, a small tmpfs; what is wrong goes into $2
  set +e
  cd "$1" || return
  cp "$lesson" lesson.cfg
  "$batch" lesson.cfg --pictures 2 --csv v.csv || echo "the first run failed" >> "$2"
  cp v.csv v.first
  timeout -k 5 60 "$batch" lesson.cfg --pictures 3000 --steps 1 --csv v.csv --png p 2> "$2.err"
  echo "rc $?" >> "$2"
  cmp -s v.csv v.first || echo "the complete CSV was replaced" >> "$2"
  whole_pngs p >> "$2" 2>&1 || true
  if find p -name '*.tmp*' | grep -q .; then echo "temporary files left" >> "$2"; fi
  grep -q 'Schreibfehler' "$2.err" || echo "no message: $(head -c 200 "$2.err")" >> "$2"
  cd /
}
mkdir -p "$out/full/disk"
: > "$out/full/result.txt"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=600k tmpfs "$out/full/disk"; then
  (full_disk_run "$out/full/disk" "$out/full/result.txt") || true
  umount "$out/full/disk"
elif unshare -rm true 2>/dev/null; then
  export -f full_disk_run whole_pngs
  export batch lesson
  unshare -rm bash -c "mount -t tmpfs -o size=600k tmpfs '$out/full/disk' && full_disk_run '$out/full/disk' '$out/full/result.txt'"
else
  echo "no small tmpfs can be had here: the full-disk case is not run" >&2
  echo "rc 1" > "$out/full/result.txt"
fi
[ "$(cat "$out/full/result.txt")" = "rc 1" ] || fail "full disk: $(cat "$out/full/result.txt")"
finish
