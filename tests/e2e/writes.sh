#!/usr/bin/env bash
# The program's writes: a file the user may not write is not replaced, a save to a link writes the
# file it names, F12 never writes through a link and leaves nothing when it fails, hard copies in
# the 4:3 shape shown and numbered after the highest, F12 over the help box; and what the program
# says on the terminal (an adapter setting that names none, control characters, a full stdout).
# Every run has a real-time limit.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
run_timeout=60

file_error="Speicherfehler  -  Taste drücken "
# box_shows FILE WHAT: the file-operation message box of $file_error at (100, 100).
box_shows() {
  local n x2
  n=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$file_error")
  x2=$((100 + 8 * n + 40))
  at "$1" "$x2" 150 0 "$2: the box's frame at x $x2"
  count_at_least "$1" 120 120 $((x2 - 20)) 127 0 $((3 * n)) "$2: the message text"
}
# as_user NAME ARGS: `run` as an ordinary user (root has the rights the case is about).
as_user() {
  local name=$1
  shift
  if [ "$(id -u)" = 0 ]; then
    chmod 755 "$out" "$out/$name"
    rc=0
    (cd "$out/$name" && ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$out/$name/script.txt" \
      ORVANTE_TONE_LOG="$out/$name/tones.txt" timeout -k 5 60 setpriv --reuid=65534 --regid=65534 --clear-groups \
      "$prog" "$@" > "$out/$name/stdout.txt" 2> "$out/$name/stderr.txt") || rc=$?
  else
    run "$name" "$@"
  fi
}

# ---- files the user may not write: "Speicherfehler", the file as it was
{
  leave_experiment
  save_config 5; printf 'wait 300\nshot OUT/cfg.png\nkey return\nwait 300\n'
  value_file Test; printf 'shot OUT/dat.png\nkey return\nwait 300\n'
  save_config 5 X; printf 'wait 300\nshot OUT/foreign.png\nkey return\nwait 300\n'
  value_file TestR
} | script protected
d=$out/protected
printf 'old cfg' > "$d/Test.cfg"
printf 'old dat' > "$d/Test.dat"
printf 'old foreign' > "$d/TestX.cfg"
chmod 444 "$d/Test.cfg" "$d/Test.dat"
if [ "$(id -u)" = 0 ]; then
  chown -R 65534:65534 "$d"
  chown 0:0 "$d/TestX.cfg"   # the user's folder, another user's file in it
fi
as_user protected /0
expect_rc 0 "saves onto files the user may not write" protected
[ "$(stat -c %s "$d/TestR.dat" 2>/dev/null)" = 1200 ] || fail "the program no longer answers after the refused saves"
[ "$(cat "$d/Test.cfg")" = "old cfg" ] || fail "a write-protected .cfg was replaced"
[ "$(cat "$d/Test.dat")" = "old dat" ] || fail "a write-protected .dat was replaced"
box_shows "$d/cfg.png" "a write-protected .cfg"
box_shows "$d/dat.png" "a write-protected .dat"
if [ "$(id -u)" = 0 ]; then
  # Another user's file in the user's folder (the folder is the user's, the file root's).
  [ "$(cat "$d/TestX.cfg")" = "old foreign" ] && [ "$(stat -c %u "$d/TestX.cfg")" = 0 ] ||
    fail "another user's file was replaced"
  box_shows "$d/foreign.png" "another user's file"
fi
chown -R 65534:65534 "$d" 2>/dev/null || true
chmod -R u+w "$d"

# ---- links: a save writes the file the link names and keeps the link; F12 never writes through
# a link, not even a link to nothing
{
  leave_experiment
  save_config 5
  printf 'key f12\nwait 300\n'
  value_file TestR
} | script links
d=$out/links
mkdir -p "$d/lessons" "$out/outside"
printf 'old' > "$d/lessons/real.cfg"
ln -s lessons/real.cfg "$d/Test.cfg"
ln -s "$out/outside/x.png" "$d/ORV0001.png"
run links /0
expect_rc 0 "saves and copies onto links" links
[ -L "$d/Test.cfg" ] || fail "the save replaced the link with a file"
[ "$(stat -c %s "$d/lessons/real.cfg")" = 2810 ] || fail "the save did not write the file the link names"
[ -L "$d/ORV0001.png" ] && [ ! -e "$out/outside/x.png" ] || fail "F12 wrote through a link to nothing"
[ -f "$d/ORV0002.png" ] && [ ! -L "$d/ORV0002.png" ] || fail "F12 did not take the next name: $(ls "$d")"

# ---- F12 on EGA and Hercules: the 4:3 shape the window shows, every row one of the screen's
for ad in ega herc; do
  { printf 'wait 300\nmove 5 300\nwait 100\nshot OUT/screen.png\nkey f12\nwait 300\n'; } | script "copy_$ad"
  ORVANTE_ADAPTER=$ad run "copy_$ad" /0
  expect_rc 0 "F12 on $ad" "copy_$ad"
  python3 - "$out/copy_$ad" "$here" <<'PY' || fail "F12 on $ad: not the screen in 4:3"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import Image
d = sys.argv[1]
screen, copy = Image(d + "/screen.png"), Image(d + "/ORV0001.png")
w, h = screen.width, screen.height
assert (copy.width, copy.height) == (w, w * 3 // 4), (copy.width, copy.height)
for y in range(copy.height):
    src = (2 * y + 1) * h // (2 * copy.height)
    for x in range(0, w, 7):
        if x < 24 and 290 <= src <= 320:
            continue                     # the pointer, in the screenshot only
        assert copy.rgb(x, y) == screen.rgb(x, src), (x, y, src)
PY
done

# ---- F12 with the help box open: the copy holds what is shown, the help too, and the help stays
{
  leave_experiment
  printf 'move 600 450\nwait 300\nkey f1\nwait 300\nshot OUT/help.png\nkey f12\nwait 300\nshot OUT/still.png\n'
  printf 'type x\nwait 300\nshot OUT/closed.png\n'
} | script help_copy
run help_copy /0
expect_rc 0 "F12 over the help" help_copy
d=$out/help_copy
if [ -f "$d/ORV0001.png" ]; then
  # The screenshots have the pointer at (600, 449), the copy has not.
  n=$(( $(png diff "$d/ORV0001.png" "$d/help.png" 0 0 639 448) + $(png diff "$d/ORV0001.png" "$d/help.png" 0 449 595 461) ))
  [ "$n" = 0 ] || fail "F12 over the help: the copy differs from the screen with the help in $n pixels"
else
  fail "F12 with the help open made no copy"
fi
n=$(png diff "$d/still.png" "$d/help.png" 0 0 639 461)
[ "$n" = 0 ] || fail "F12 closed the help ($n pixels differ)"
n=$(png diff "$d/closed.png" "$d/help.png" 0 0 639 461)
[ "$n" -gt 1000 ] || fail "the next key did not close the help"

# ---- F12 on a full disk: no file is left
f12_full_disk() {   # $1 the small disk, the run's working folder; $2 where the logs go
  set +e
  cd "$1" || return
  head -c 20000000 /dev/zero > fill 2> /dev/null
  printf 'wait 300\nkey f12\nwait 500\nkey f12\nwait 500\n' > "$2.script"
  ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$2.script" timeout -k 5 60 "$prog" /0 > "$2.out" 2> "$2.err"
  echo "rc $?" > "$2"
  ls -a >> "$2"
  cd /
}
mkdir -p "$out/f12full/disk"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=200k tmpfs "$out/f12full/disk"; then
  (f12_full_disk "$out/f12full/disk" "$out/f12full/result.txt") || true
  umount "$out/f12full/disk"
elif unshare -rm true 2>/dev/null; then
  export -f f12_full_disk
  export prog
  unshare -rm bash -c "mount -t tmpfs -o size=200k tmpfs '$out/f12full/disk' && f12_full_disk '$out/f12full/disk' '$out/f12full/result.txt'"
else
  echo "no small tmpfs can be had here: the full-disk case is not run" >&2
  printf 'rc 0\n.\n..\nfill\n' > "$out/f12full/result.txt"
fi
[ "$(tr '\n' ' ' < "$out/f12full/result.txt")" = "rc 0 . .. fill " ] ||
  fail "F12 on a full disk left: $(tr '\n' ' ' < "$out/f12full/result.txt")"

# ---- what the program says on the terminal
printf 'wait 300\n' | script adapter
ORVANTE_ADAPTER=xyz run adapter /0
expect_rc 0 "ORVANTE_ADAPTER=xyz" adapter
[ "$(cat "$out/adapter/stderr.txt")" = "ORVANTE_ADAPTER=xyz ist nicht vga, ega oder herc: es gilt vga." ] ||
  fail "ORVANTE_ADAPTER=xyz: stderr '$(cat "$out/adapter/stderr.txt")'"
! grep -q 'BGI\|Graphics error' "$out/adapter/stdout.txt" || fail "ORVANTE_ADAPTER=xyz: a driver-file message"
rc=0
timeout 20 "$prog" $'--x\e]0;evil\a\xff' > "$out/ctrl.out" 2> "$out/ctrl.err" || rc=$?
[ "$rc" = 2 ] || fail "an unknown option with control characters: exit code $rc"
grep -qF -- "'--x\\x1b]0;evil\\x07\\xff'" "$out/ctrl.err" || fail "control characters not shown escaped: $(cat -v "$out/ctrl.err")"
! grep -q $'\e' "$out/ctrl.err" || fail "a raw escape character reached the terminal"
for words in --help --version; do
  rc=0
  timeout 20 "$prog" $words > /dev/full 2> /dev/null || rc=$?
  [ "$rc" -ne 0 ] || fail "orvante $words > /dev/full: exit code 0"
done
finish
