#!/usr/bin/env bash
# What a class does to the program: thousands of random clicks and keys, damaged or foreign
# configuration files (from the command line and from the menu), a folder where a file should
# go, very long and non-ASCII caption words. The program must neither crash nor hang, and must
# still answer afterwards: each run ends by writing a value file through the menus.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# alive NAME LINKS WHAT: the run ended with 0 and wrote its final value file of LINKS links.
alive() {
  expect_rc 0 "$3" "$1"
  local n
  n=$(stat -c %s "$out/$1/TestR.dat" 2>/dev/null || echo none)
  [ "$n" = $((15 * $2)) ] || fail "$3: the program no longer answers (final value file: $n bytes)"
}
# Past the messages of a faulty file: a menu load reads it three times, and a file that cannot
# be opened shows its box and then waits for one more key, so up to six keys.
way_out() { for _ in 1 2 3 4 5 6; do printf 'wait 300\nkey return\n'; done; printf 'wait 300\nkey esc\n'; leave_experiment; }

# ---- random clicking and typing, three seeds on the three adapters
for row in "1 vga /0" "2 ega /i" "3 herc /0"; do
  read -r seed ad arg <<<"$row"
  { python3 "$here/accept_random.py" "$seed" 3000; value_file TestR; } | script "random$seed"
  ORVANTE_ADAPTER=$ad run "random$seed" "$arg"
  n=$(stat -c %s "$out/random$seed/TestR.dat" 2>/dev/null || echo 0)
  case $n in 960 | 1200 | 1920) ;; *) fail "random $seed ($ad): no value file after the run ($n bytes)" ;; esac
  expect_rc 0 "random $seed ($ad)" "random$seed"
done

# ---- damaged and foreign configuration files
mkdir -p "$out/files"
python3 - "$out/files" <<'PY'
import random, struct, sys
d = sys.argv[1]
good = bytearray(2810)
good[0:3] = b"\x0b\x0b\x0b"
struct.pack_into("<hh", good, 5, 10, 80)
struct.pack_into("<ffff", good, 9, 0.01, 0.03, 0.01, 0.03)
struct.pack_into("<Bhh", good, 25, 1, 1000, 1)
good[30], good[31] = 1, 2
struct.pack_into("<h", good, 39, 1)
files = {"trunc": good[:100], "three": good[:3], "empty": b"", "wrongid": b"\x0c" + good[1:]}
r = random.Random(7)
files["random"] = b"\x0b\x00\x0b" + bytes(r.randrange(256) for _ in range(2807))
wild = bytearray(good)
struct.pack_into("<hh", wild, 5, -3, 32000)          # steps, chain length
struct.pack_into("<hh", wild, 26, -5, 77)            # material index, mode
wild[30], wild[31] = 200, 0                          # boundary kinds
struct.pack_into("<hBhhh", wild, 32, 0, 0, -32768, 32767, 9)   # period, phases, style
wild[41], wild[42] = 1, 7                            # zoomed, mono
struct.pack_into("<hh", wild, 43, 32767, -32768)     # pulse counters
for k in range(133):
    struct.pack_into("<i", wild, 2099 + 4 * k, 2**31 - 1 if k % 2 else -2**31)
    struct.pack_into("<i", wild, 1419 + 4 * k, -2**31 if k % 2 else 2**31 - 1)
wild[2779] = 255
files["wild"] = wild
nan = bytearray(good)
struct.pack_into("<ffff", nan, 9, 1e30, float("nan"), float("inf"), -1.0)
files["nan"] = nan
for name, data in files.items():
    open(f"{d}/{name}.cfg", "wb").write(bytes(data))
PY
mkdir -p "$out/files/folder.cfg"
for f in trunc three empty wrongid random wild nan folder; do
  # from the command line, then pictures forward and back
  mkdir -p "$out/cli_$f"
  cp -r "$out/files/$f.cfg" "$out/cli_$f/"
  { way_out; printf 'type +\nwait 100\ntype -\nwait 100\n'; value_file TestR; } | script "cli_$f"
  run "cli_$f" "$f.cfg"
  expect_rc 0 "$f.cfg from the command line" "cli_$f"
  [ -s "$out/cli_$f/TestR.dat" ] || fail "$f.cfg from the command line: the program no longer answers"
  # from the menu's file list (the only file there)
  mkdir -p "$out/menu_$f"
  cp -r "$out/files/$f.cfg" "$out/menu_$f/"
  {
    leave_experiment
    open_title 1; file_entry 4; pick 150 "$(entry_y 70 2)"
    way_out; printf 'type +\nwait 100\n'; value_file TestR
  } | script "menu_$f"
  run "menu_$f" /0
  expect_rc 0 "$f.cfg from the menu" "menu_$f"
  [ -s "$out/menu_$f/TestR.dat" ] || fail "$f.cfg from the menu: the program no longer answers"
done

# ---- a folder where the value file and the configuration should go: message, program goes on
mkdir -p "$out/blocked/Test.dat" "$out/blocked/Test.cfg"
{
  leave_experiment
  value_file Test; printf 'shot OUT/dat.png\nkey return\nwait 300\n'
  save_config 5; printf 'shot OUT/cfg.png\nkey return\nwait 300\n'
  value_file TestR
} | script blocked
run blocked /0
alive blocked 80 "a folder in the way"
count_at_least "$out/blocked/dat.png" 120 120 380 127 0 60 "value file blocked: the file-error message"
count_at_least "$out/blocked/cfg.png" 120 120 380 127 0 60 "configuration blocked: the file-error message"

# ---- caption words: very long, non-ASCII, bytes that are not UTF-8, more than eight
long=$(printf 'W%.0s' $(seq 300))
i=0
for words in "$long kurz" "Wärme Öl Übung Straße äöü ß" $'\xff\xfe\x80 x' "a b c d e f g h i j"; do
  i=$((i + 1))
  { printf 'wait 300\nshot OUT/caption.png\nkey return\n'; leave_experiment; value_file TestR; } | script "caption$i"
  # shellcheck disable=SC2086
  run "caption$i" $words
  alive "caption$i" 80 "caption words '${words:0:20}'"
  count_at_least "$out/caption$i/caption.png" 300 440 600 470 1 20 "caption '${words:0:20}': the start prompt"
done

finish
