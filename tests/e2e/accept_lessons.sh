#!/usr/bin/env bash
# Lessons as a teacher runs them, each compared link by link with an independent model of the
# chain (accept_model.py): a bell on 128 links, a pulse into a stiffer second material, heat flow
# from a driven end, pictures backwards, a chain made shorter and longer again, and the formula
# mode against the wave mode.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

model() { python3 "$here/accept_model.py" "$@"; }
plus() { for _ in $(seq "$1"); do printf 'type +\nwait 100\n'; done; }
minus() { for _ in $(seq "$1"); do printf 'type -\nwait 100\n'; done; }
bell_at() { printf 'move %s 240\nwait 300\nclick %s 240\nwait 300\n' "$1" "$1"; }
# same_values NAME WHAT: the program's value file equals the model's, or the first differences.
same_values() {
  model run "$1" "$out/$1/expected.dat"
  cmp -s "$out/$1/expected.dat" "$out/$1/Test$1.dat" && return
  fail "$2: value file differs from the model: $(python3 - "$out/$1/Test$1.dat" "$out/$1/expected.dat" <<'PY'
import sys
def vals(p):
    try:
        return [int(f) for f in open(p, encoding="ascii").read().split(",") if f.strip()]
    except OSError:
        return None
got, exp = vals(sys.argv[1]), vals(sys.argv[2])
if got is None:
    print("no value file")
else:
    d = [f"link {i + 1}: {g} not {e}" for i, (g, e) in enumerate(zip(got, exp)) if g != e]
    print(f"{len(got)} links (expected {len(exp)}); " + "; ".join(d[:4]))
PY
)"
}

# (a) 128 links, a bell where the pointer is (x = 320), 20 pictures of 10 steps.
{
  leave_experiment
  open_title 2; picture_entry 1
  open_title 4; start_entry 1; bell_at 320
  plus 20
  value_file Testa
} | script a
run a /0
expect_rc 0 "lesson a" a
same_values a "128 links, bell, 20 pictures"

# (b) deviation II, absorbing right end, pulse from the left, 15 pictures; saved (variant I).
{
  leave_experiment
  open_title 3; material_entry 8
  open_title 5; side_entry 2; boundary_entry 1
  open_title 4; start_entry 2
  plus 15
  value_file Testb
  save_config 5 b
} | script b
run b /0
expect_rc 0 "lesson b" b
same_values b "deviation II, pulse from the left"
model cfg b "$out/b/expected.cfg"
python3 - "$out/b/Testb.cfg" "$out/b/expected.cfg" <<'PY' || fail "lesson b: the configuration file differs from the model"
import sys
got, exp = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
if len(got) != 2810:
    sys.exit(print(f"{len(got)} bytes"))
# Fields 0..50 (the reserved word at 3, byte at 34 and 50..58 hold zeros after a fresh start),
# the first 532 bytes of each buffer block and the formula.
spans = [(0, 59)] + [(59 + 680 * k, 59 + 680 * k + 532) for k in range(4)] + [(2779, 2810)]
for a, b in spans:
    for i in range(a, b):
        if got[i] != exp[i]:
            sys.exit(print(f"first difference at offset {i}: {got[i]} not {exp[i]}"))
PY
# ... loaded again from the command line: 5 more pictures continue the same motion.
mkdir -p "$out/b5"
cp "$out/b/Testb.cfg" "$out/b5/lesson.cfg"
{ printf 'wait 300\n'; plus 5; value_file Testb5; } | script b5
run b5 lesson.cfg
expect_rc 0 "lesson b, loaded from the command line" b5
same_values b5 "lesson b continued after a load from the command line"
# ... and from the menu list.
mkdir -p "$out/b5m"
cp "$out/b/Testb.cfg" "$out/b5m/lesson.cfg"
{
  leave_experiment
  open_title 1; file_entry 4; pick 150 "$(entry_y 70 2)"
  printf 'wait 300\n'
  plus 5; value_file Testb5m
} | script b5m
run b5m /0
expect_rc 0 "lesson b, loaded from the menu" b5m
model run b5 "$out/b5m/expected.dat"
cmp -s "$out/b5m/expected.dat" "$out/b5m/Testb5m.dat" || fail "lesson b continued after a load from the menu"

# (c) heat flow with a periodic left end (T klein: 300 steps in heat flow), 12 pictures.
{
  leave_experiment
  open_title 7; run_entry 6
  open_title 5; side_entry 1; boundary_entry 8
  plus 12
  value_file Testc
} | script c
run c /0
expect_rc 0 "lesson c" c
same_values c "heat flow with a periodic left end"

# (c2) heat flow through two materials (deviation I), bell at 40, 10 pictures.
{
  leave_experiment
  open_title 3; material_entry 7
  open_title 7; run_entry 6
  open_title 4; start_entry 1; bell_at "$(link_x 40)"
  plus 10
  value_file Testc2
} | script c2
run c2 /0
expect_rc 0 "lesson c2" c2
same_values c2 "heat flow through two materials"

# (e) a bell, 5 pictures forward, 3 back with "-".
{
  leave_experiment
  open_title 4; start_entry 1; bell_at "$(link_x 40)"
  plus 5; minus 3
  value_file Teste
} | script e
run e /0
expect_rc 0 "lesson e" e
same_values e "5 pictures forward, 3 back"

# (g) 128 links with a bell at 100; 64 links for 3 pictures; 128 again: links 65..128 as before.
{
  leave_experiment
  open_title 2; picture_entry 1
  open_title 4; start_entry 1; bell_at "$(link_x 100 128)"
  open_title 2; picture_entry 3
  plus 3
  open_title 2; picture_entry 1
  value_file Testg
} | script g
run g /0
expect_rc 0 "lesson g" g
same_values g "chain shortened and lengthened again"

# (d) the default formula typed in the form runs like the wave rule: 30 single steps.
{
  leave_experiment
  open_title 4; start_entry 1; bell_at "$(link_x 40)"
  open_title 7; run_entry 8; printf 'wait 200\nkey return\nwait 300\n'
  plus 30
  value_file Testd
} | script d
run d /0
expect_rc 0 "lesson d" d
same_values d "the default formula"

# (d2) "0,5*" typed in front of it: the formula y - ya + k*(dr-dl).
{
  leave_experiment
  open_title 4; start_entry 1; bell_at "$(link_x 40)"
  open_title 7; run_entry 8; printf 'wait 200\ntype 0,5*\nkey return\nwait 300\n'
  plus 30
  value_file Testd2
} | script d2
run d2 /0
expect_rc 0 "lesson d2" d2
same_values d2 "a formula typed with a comma"

finish
