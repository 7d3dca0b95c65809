#!/usr/bin/env bash
# Faults at the edges: printers that cannot take the listing (a pipe whose reader leaves, a pipe
# nobody reads, a spooler that refuses the job, one that never answers, a full device), lesson
# files that are not regular files (on the command line and in the load list), a nonstop run
# whose formula overflows at every step, and scripts and shots the headless backend cannot use.
# Every run has a real-time limit: a program that blocks fails instead of hanging the test.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
run_timeout=60

# alive NAME WHAT: the run ended with 0 and still wrote its final value file of 80 links.
alive() {
  expect_rc 0 "$2" "$1"
  local n
  n=$(stat -c %s "$out/$1/TestR.dat" 2>/dev/null || echo none)
  [ "$n" = 1200 ] || fail "$2: the program no longer answers (final value file: $n bytes)"
}
# box_shows FILE TEXT WHAT: the file-operation message box of TEXT at (100, 100): white fill,
# black frame at its right edge (8 pixels a character plus 40), black text on its first line.
box_shows() {
  # Characters, not bytes, whatever the locale the tests run in.
  local n
  n=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$2")
  local x2=$((100 + 8 * n + 40))
  at "$1" $((x2 - 1)) 150 15 "$3: the box's fill reaches x $((x2 - 1))"
  at "$1" "$x2" 150 0 "$3: the box's frame at x $x2"
  count_at_least "$1" 120 120 $((x2 - 20)) 127 0 $((3 * n)) "$3: the message text"
}
# no_box FILE WHAT: no box's left frame edge at x 100 (the picture there is white).
no_box() { count_is "$1" 100 100 100 160 0 0 "$2: no message box"; }
print_values() { open_title 7; run_entry 10; output_entry 2; }

not_ready="Drucker nicht bereit!  Stornieren mit <ESC> "
refused="Drucker: lp: Error - no default destination available."

# ---- printers that cannot take the listing: the box, Esc, and the program goes on
mkdir -p "$out/bin-refuse" "$out/bin-silent"
cat > "$out/bin-refuse/lp" <<'SH'
#!/bin/sh
echo "lp: Error - no default destination available." >&2
exit 1
SH
cat > "$out/bin-silent/lp" <<SH
#!/bin/sh
echo \$\$ > "$out/silent-lp.pid"
exec sleep 600
SH
chmod +x "$out/bin-refuse/lp" "$out/bin-silent/lp"
# A reader that holds the pipe full and leaves while the program waits to write into it.
leaving_reader() {
  python3 - "$1" <<'PY' &
import fcntl, os, sys, time
fifo = os.path.realpath(sys.argv[1])
r = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
w = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
fcntl.fcntl(w, 1031, 4096)   # F_SETPIPE_SZ: a small pipe, quickly full
try:
    while True:
        os.write(w, b"x" * 4096)
except BlockingIOError:
    pass
os.close(w)
open(sys.argv[1] + ".ready", "w").close()
me, deadline = os.getpid(), time.time() + 50
def writer_open():
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == me:
            continue
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == fifo:
                    return True
        except OSError:
            pass
    return False
while time.time() < deadline:
    if writer_open():
        open(sys.argv[1] + ".seen", "w").close()
        break
    time.sleep(0.02)
time.sleep(0.3)   # the program is waiting for room in the pipe now
os.close(r)
PY
  for _ in $(seq 100); do [ -e "$1.ready" ] && return; sleep 0.05; done
  fail "the pipe's reader did not start"
}
#  name          ORVANTE_PRINTER        PATH first       message
faults=(
  "reader_leaves FIFO                   -                not_ready"
  "no_reader     FIFO                   -                not_ready"
  "refusing      -                      bin-refuse       refused"
  "silent        -                      bin-silent       not_ready"
  "full_device   /dev/full              -                not_ready"
)
for row in "${faults[@]}"; do
  read -r name device bin message <<<"$row"
  { leave_experiment; print_values; printf 'wait 300\nshot OUT/box.png\nkey esc\nwait 300\n'; value_file TestR; } |
    script "printer_$name"
  dir="$out/printer_$name"
  printer=
  if [ "$device" = FIFO ]; then
    mkfifo "$dir/lpt1"
    printer="$dir/lpt1"
    if [ "$name" = reader_leaves ]; then leaving_reader "$dir/lpt1"; fi
  elif [ "$device" != - ]; then
    printer=$device
  fi
  path=$PATH
  if [ "$bin" != - ]; then path="$out/$bin:$PATH"; fi
  ORVANTE_PRINTER="$printer" PATH="$path" run "printer_$name" /0
  wait
  if [ "$name" = reader_leaves ] && [ ! -e "$dir/lpt1.seen" ]; then
    fail "printer reader_leaves: the program never had the pipe open"
  fi
  alive "printer_$name" "printer $name"
  box_shows "$dir/box.png" "${!message}" "printer $name"
done
if [ -s "$out/silent-lp.pid" ] && kill -0 "$(cat "$out/silent-lp.pid")" 2>/dev/null; then
  fail "printer silent: Esc did not give the spooler job up"
  kill "$(cat "$out/silent-lp.pid")"
fi

# ---- lesson files and value files that are not regular files: the file-error message at once
# On the command line: the box, then the load waits for one more key; the program goes on.
# In the load list: a folder is listed and chosen, FIFOs, devices and the leftovers of an
# interrupted save are not listed, so the row the test picks is empty and nothing is loaded.
file_error="Speicherfehler  -  Taste drücken "
# Past the messages: a menu load reads a file three times, each with its box and a further key.
way_out() { for _ in 1 2 3 4 5 6; do printf 'wait 300\nkey return\n'; done; printf 'wait 300\nkey esc\n'; leave_experiment; }
make_special() {
  case $2 in
    fifo) mkfifo "$1" ;;
    folder) mkdir "$1" ;;
    device) ln -s /dev/zero "$1" ;;
    leftover) head -c 2810 /dev/zero > "$1" ;;
  esac
}
#  kind      name                   listed
specials=(
  "fifo     pipe.cfg               no"
  "folder   folder.cfg             yes"
  "device   device.cfg             no"
  "leftover Test.cfg.tmpAb12Cd     no"
)
for row in "${specials[@]}"; do
  read -r kind name listed <<<"$row"
  if [ "$kind" != leftover ]; then
    { printf 'wait 300\nshot OUT/box.png\n'; way_out; value_file TestR; } | script "cli_$kind"
    make_special "$out/cli_$kind/$name" "$kind"
    run "cli_$kind" "$name"
    alive "cli_$kind" "$kind $name on the command line"
    box_shows "$out/cli_$kind/box.png" "$file_error" "$kind $name on the command line"
  fi
  {
    leave_experiment
    open_title 1; file_entry 4; pick 150 "$(entry_y 70 2)"
    printf 'wait 300\nshot OUT/box.png\n'
    way_out; value_file TestR
  } | script "list_$kind"
  make_special "$out/list_$kind/$name" "$kind"
  run "list_$kind" /0
  alive "list_$kind" "$kind $name in the load list"
  if [ "$listed" = yes ]; then
    box_shows "$out/list_$kind/box.png" "$file_error" "$kind $name chosen from the load list"
  else
    no_box "$out/list_$kind/box.png" "$kind $name is not in the load list"
  fi
done

# The value file's name taken by a FIFO, a folder or a device: the file-error message at once,
# and the thing in the way stays what it was.
for kind in fifo folder device; do
  { leave_experiment; value_file Test; printf 'shot OUT/box.png\nkey return\nwait 300\n'; value_file TestR; } |
    script "dat_$kind"
  make_special "$out/dat_$kind/Test.dat" "$kind"
  run "dat_$kind" /0
  alive "dat_$kind" "a $kind as the value file"
  box_shows "$out/dat_$kind/box.png" "$file_error" "a $kind as the value file"
  case $kind in
    fifo) [ -p "$out/dat_$kind/Test.dat" ] ;;
    folder) [ -d "$out/dat_$kind/Test.dat" ] && [ ! -L "$out/dat_$kind/Test.dat" ] ;;
    device) [ -L "$out/dat_$kind/Test.dat" ] ;;
  esac || fail "a $kind as the value file: it was replaced"
done

# ---- a save after an interrupted one takes the leftover away and keeps the old file until then
{ leave_experiment; save_config 5; value_file TestR; } | script leftover_save
printf 'old' > "$out/leftover_save/Test.cfg"
printf 'half' > "$out/leftover_save/Test.cfg.tmpQ1w2E3"
run leftover_save /0
alive leftover_save "save after an interrupted one"
[ "$(stat -c %s "$out/leftover_save/Test.cfg")" = 2810 ] || fail "the save did not replace Test.cfg"
[ ! -e "$out/leftover_save/Test.cfg.tmpQ1w2E3" ] || fail "the leftover of the interrupted save is still there"
[ -z "$(ls "$out/leftover_save" | grep '\.tmp')" ] || fail "the save left a temporary file: $(ls "$out/leftover_save")"

# ---- a nonstop run whose formula overflows at every step, started by its file (variant III):
# the message once, its key answers it, and the next key or click ends the run.
python3 - "$out/overflow.cfg" <<'PY'
import struct, sys
b = bytearray(2810)
b[0:3] = b"\x0b\x0b\x0b"
struct.pack_into("<hh", b, 5, 2, 80)
struct.pack_into("<ffff", b, 9, 0.01, 0.03, 0.01, 0.03)
struct.pack_into("<Bhh", b, 25, 1, 1000, 3)
b[30], b[31] = 1, 1
struct.pack_into("<h", b, 32, 100)              # period
struct.pack_into("<hhh", b, 35, 1, 1, 1)        # left and right phase, circles
b[49] = 1                                       # start a nonstop run
formula = b"(" * 19 + b"1"
b[2779] = len(formula)
b[2780:2780 + len(formula)] = formula
open(sys.argv[1], "wb").write(bytes(b))
PY
stops=("key type x" "click click 300 300")
for row in "${stops[@]}"; do
  read -r how stop <<<"$row"
  {
    printf 'wait 1500\nshot OUT/message.png\ntype a\nwait 1000\nshot OUT/running.png\n%s\nwait 500\n' "$stop"
    printf 'shot OUT/stopped.png\n'
    value_file TestR
  } | script "nonstop_$how"
  cp "$out/overflow.cfg" "$out/nonstop_$how/"
  run "nonstop_$how" overflow.cfg
  alive "nonstop_$how" "nonstop run with an overflowing formula, stopped by a $how"
  n=$(grep -c '^1000 500$' "$out/nonstop_$how/tones.txt" 2>/dev/null || true)
  [ "$n" = 1 ] || fail "nonstop ($how): the overflow message $n times, expected once for the run"
  count_at_least "$out/nonstop_$how/message.png" 8 472 300 478 7 300 "nonstop ($how): the overflow message on the last row"
  count_is "$out/nonstop_$how/running.png" 8 472 300 478 7 0 "nonstop ($how): the row put back after the key"
done

# ---- experiment mode with the same formula (the file's variant II): the message once for the
# mode, its key answers it, and Esc then leaves the mode.
python3 - "$out/overflow.cfg" "$out/overflow_exp.cfg" <<'PY'
import sys
b = bytearray(open(sys.argv[1], "rb").read())
b[47], b[48], b[49] = 1, 1, 0
open(sys.argv[2], "wb").write(bytes(b))
PY
{
  printf 'wait 1500\nshot OUT/message.png\ntype a\nwait 1000\nshot OUT/running.png\nkey esc\nwait 500\n'
  value_file TestR
} | script experiment_overflow
cp "$out/overflow_exp.cfg" "$out/experiment_overflow/"
run experiment_overflow overflow_exp.cfg
alive experiment_overflow "experiment mode with an overflowing formula, left with Esc"
n=$(grep -c '^1000 500$' "$out/experiment_overflow/tones.txt" 2>/dev/null || true)
[ "$n" = 1 ] || fail "experiment mode: the overflow message $n times, expected once for the mode"
count_at_least "$out/experiment_overflow/message.png" 8 472 300 478 7 300 "experiment mode: the overflow message on the last row"

# ---- what the headless backend cannot use: exit code 2 and the reason
mkdir -p "$out/script_folder/folder.txt"
rc=0
(cd "$out/script_folder" && ORVANTE_BACKEND=headless ORVANTE_SCRIPT=folder.txt timeout 20 "$prog" /0 \
  > stdout.txt 2> stderr.txt) || rc=$?
expect_rc 2 "a folder as the script" script_folder
grep -q 'folder.txt: Is a directory' "$out/script_folder/stderr.txt" || fail "a folder as the script: no reason given"
printf 'wait 300\nshot OUT/no/such/folder/x.png\n' | script shot_folder
run shot_folder /0
expect_rc 2 "a shot into a missing folder" shot_folder
[ ! -e "$out/shot_folder/no" ] || fail "a shot made folders"
grep -q 'No such file or directory' "$out/shot_folder/stderr.txt" || fail "a shot into a missing folder: no reason given"

finish
