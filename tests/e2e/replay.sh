#!/usr/bin/env bash
# Runs the program twice with the same headless script and compares the screenshots and tone
# logs byte for byte. $1: the orvante program, $2: an output folder.
set -euo pipefail
prog=${1:?usage: replay.sh ORVANTE OUTDIR}
out=${2:?usage: replay.sh ORVANTE OUTDIR}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"

run() {
  local dir=$out/$1
  mkdir -p "$dir"
  sed "s|OUT/|$dir/|g" "$here/replay.script" > "$dir/script.txt"
  local rc=0
  ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$dir/script.txt" ORVANTE_TONE_LOG="$dir/tones.txt" \
    "$prog" > "$dir/stdout.txt" 2> "$dir/stderr.txt" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "run $1 ended with exit code $rc" >&2
    cat "$dir/stderr.txt" >&2
    exit 1
  fi
}

run a
run b
status=0
for f in first.png second.png third.png tones.txt; do
  if [ ! -s "$out/a/$f" ]; then
    echo "missing or empty: $out/a/$f" >&2
    status=1
  elif ! cmp -s "$out/a/$f" "$out/b/$f"; then
    echo "differs between the two runs: $f" >&2
    status=1
  fi
done
# The picture must change with the input, or the comparison proves nothing.
if cmp -s "$out/a/first.png" "$out/a/third.png"; then
  echo "the screenshots do not follow the input" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "replay identical"
exit "$status"
