#!/usr/bin/env bash
# The pictures of the teacher's sheet: every lesson opened from the command line in the headless
# backend, its picture taken where the lesson's picture script says.
#   make_pictures.sh ORVANTE MAKE_LESSONS LESSONS_DIR OUT_DIR
set -euo pipefail
prog=$(realpath "$1")
make_lessons=$(realpath "$2")
lessons=$(realpath "$3")
mkdir -p "$4"
out=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in $("$make_lessons" --list); do
  mkdir -p "$work/$name"
  cp "$lessons/$name.cfg" "$work/$name/"
  "$make_lessons" --picture-script "$name" | sed "s|PICTURE|$out/$name.png|" > "$work/$name/script.txt"
  rm -f "$out/$name.png"
  if ! (cd "$work/$name" && ORVANTE_BACKEND=headless ORVANTE_SCRIPT="$work/$name/script.txt" \
        "$prog" "$name.cfg" > "$work/$name/out.txt" 2>&1); then
    echo "make_pictures: $name.cfg did not run: $(head -c 300 "$work/$name/out.txt")" >&2
    exit 1
  fi
  [ -s "$out/$name.png" ] || { echo "make_pictures: no picture of $name" >&2; exit 1; }
done
