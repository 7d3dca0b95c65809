#!/usr/bin/env bash
# orvante-batch: its pictures and values against the program driven by a script (hard copies
# after each "+", value files), the film strip, and its answers to wrong arguments and files.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
batch="$(dirname "$prog")/orvante-batch"
[ -x "$batch" ] || { echo "no orvante-batch beside $prog" >&2; exit 1; }

# ---- a lesson: a bell at link 30, the left end fixed at 0, large coupling
{
  leave_experiment
  open_title 4; start_entry 1
  printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$(link_x 30)" "$(link_x 30)"
  open_title 5; side_entry 1; boundary_entry 3
  open_title 3; material_entry 4
  save_config 5 L
} | script save
run save /0
expect_rc 0 "saving the lesson" save
lesson=$out/save/TestL.cfg
[ "$(stat -c %s "$lesson" 2>/dev/null)" = 2810 ] || fail "the lesson was not saved"

# ---- the program with the lesson on its command line: "+", a hard copy, a value file, four times
mkdir -p "$out/live"
cp "$lesson" "$out/live/lesson.cfg"
{
  printf 'wait 500\n'
  for k in 1 2 3 4; do
    printf 'type +\nwait 200\nkey f12\nwait 200\n'
    value_file "Test$k"
  done
} | script live
run live lesson.cfg
expect_rc 0 "the scripted run" live

# ---- the same lesson in the batch program
mkdir -p "$out/batch"
cp "$lesson" "$out/batch/lesson.cfg"
(cd "$out/batch" && "$batch" lesson.cfg --pictures 4 --png all --csv values.csv > stdout.txt 2> stderr.txt) ||
  fail "batch run: exit code $? ($(head -c 300 "$out/batch/stderr.txt"))"
(cd "$out/batch" && "$batch" lesson.cfg --pictures 4 --png even --every 2 --strip strip.png 2>> stderr.txt) ||
  fail "batch run with --every: exit code $?"
for k in 1 2 3 4; do
  f=$(printf 'ORV%04d.png' "$k")
  [ -f "$out/live/$f" ] || { fail "no hard copy $f in the scripted run"; continue; }
  n=$(png diff "$out/live/$f" "$out/batch/all/$f" 0 0 639 479) || { fail "picture $k: $n"; continue; }
  [ "$n" -eq 0 ] || fail "picture $k: $n pixels differ from the program's own picture"
done
[ -f "$out/batch/even/ORV0002.png" ] && [ -f "$out/batch/even/ORV0004.png" ] &&
  [ ! -e "$out/batch/even/ORV0001.png" ] && [ ! -e "$out/batch/even/ORV0003.png" ] ||
  fail "--every 2 writes pictures 2 and 4 only: $(ls "$out/batch/even" 2>&1 | tr '\n' ' ')"
python3 - "$out" <<'PY' || fail "the CSV values differ from the program's value files"
import sys
out = sys.argv[1]
rows = [line.rstrip("\n").split(",") for line in open(f"{out}/batch/values.csv", encoding="utf-8")]
header, data = rows[0], rows[1:]
assert header[:2] == ["Bild", "Zeitschritt"] and header[2] == "Glied 1", header[:3]
assert len(header) == 2 + 80, len(header)
assert [int(r[0]) for r in data] == [0, 1, 2, 3, 4], [r[0] for r in data]
assert [int(r[1]) for r in data] == [0, 10, 20, 30, 40], [r[1] for r in data]
for k in range(1, 5):
    dat = [int(f) for f in open(f"{out}/live/Test{k}.dat", encoding="ascii").read().split(",") if f.strip()]
    csv = [int(v) for v in data[k][2:]]
    assert dat == csv, (k, [(i + 1, a, b) for i, (a, b) in enumerate(zip(dat, csv)) if a != b][:5])
PY
python3 - "$out" "$here" <<'PY' || fail "the film strip is not pictures 2 and 4 one below the other"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import Image
out = sys.argv[1]
strip = Image(f"{out}/batch/strip.png")
tile = 461 - 18 + 1   # the simulation area, rows 18 .. MaxY - 18
assert (strip.width, strip.height) == (640, 2 * tile + 3), (strip.width, strip.height)
for n, k in enumerate((2, 4)):
    pic = Image(f"{out}/live/ORV000{k}.png")
    top = n * (tile + 3)
    for y in range(tile):
        for x in range(0, 640, 3):
            assert strip.rgb(x, top + y) == pic.rgb(x, 18 + y), (k, x, y)
PY

# ---- wrong arguments: exit code 2 and a message naming the fault
cp "$lesson" "$out/lesson.cfg"
check_args() {   # EXPECTED_RC TEXT ARGS...
  local want=$1 text=$2 rc=0
  shift 2
  (cd "$out" && "$batch" "$@" > args.out 2> args.err) || rc=$?
  [ "$rc" -eq "$want" ] || fail "orvante-batch $*: exit code $rc, expected $want"
  grep -qF -- "$text" "$out/args.err" "$out/args.out" || fail "orvante-batch $*: no '$text' in: $(cat "$out/args.err")"
}
check_args 2 "keine Konfigurationsdatei" --pictures 3
check_args 2 "--pictures N fehlt" lesson.cfg
check_args 2 "'--pictures' braucht einen Wert" lesson.cfg --pictures
check_args 2 "'x' ist keine gültige Zahl für --pictures" lesson.cfg --pictures x
check_args 2 "'-1' ist keine gültige Zahl für --pictures" lesson.cfg --pictures -1
check_args 2 "'0' ist keine gültige Zahl für --steps" lesson.cfg --pictures 3 --steps 0
check_args 2 "'2x' ist keine gültige Zahl für --every" lesson.cfg --pictures 3 --every=2x
check_args 2 "unbekannte Option '--bogus'" lesson.cfg --pictures 3 --bogus
check_args 2 "'cga' ist für --adapter nicht möglich" lesson.cfg --pictures 3 --adapter cga
check_args 2 "'it' ist für --menus nicht möglich" lesson.cfg --pictures 3 --menus it
check_args 2 "(.cfg)" lesson.txt --pictures 3
check_args 2 "nur eine Konfigurationsdatei" lesson.cfg other.cfg --pictures 1
check_args 2 "unknown option '--bogus'" lesson.cfg --pictures 3 --bogus --lang en
check_args 2 "option inconnue '--bogus'" --lang=fr lesson.cfg --pictures 3 --bogus
check_args 0 "Aufruf: orvante-batch" --help
check_args 0 "Usage: orvante-batch" --help --lang en

# ---- wrong and damaged lessons: the program's messages, exit code 1, nothing written
head -c 1000 "$lesson" > "$out/short.cfg"
{ printf '\x0c'; tail -c +2 "$lesson"; } > "$out/wrong.cfg"
check_args 1 "missing.cfg: Speicherfehler (nicht gefunden)" missing.cfg --pictures 1 --csv m.csv
check_args 1 "wrong.cfg: Falsche Konfigurationsdatei!" wrong.cfg --pictures 1 --csv w.csv
check_args 1 "wrong.cfg: Wrong file format!" wrong.cfg --pictures 1 --lang en
check_args 1 "short.cfg: Speicherfehler" short.cfg --pictures 1 --csv s.csv
[ ! -e "$out/m.csv" ] && [ ! -e "$out/w.csv" ] && [ ! -e "$out/s.csv" ] || fail "a bad lesson still wrote a CSV file"
check_args 1 "not written" lesson.cfg --pictures 1 --png /proc/orvante --lang en
finish
