#!/usr/bin/env bash
# A lesson as a link to the page: orvante-batch --link carries every ready lesson byte for byte
# (raw deflate, base64url, in the fragment; the settings words in the query); a wrong file gets
# the program's message; and a damaged link (ORVANTE_LINK_FAULT, which the page sets) shows the
# program's own "Falsche Konfigurationsdatei!" box, then the title screen.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"
batch="$(dirname "$prog")/orvante-batch"
[ -x "$batch" ] || { echo "no orvante-batch beside $prog" >&2; exit 1; }
lessons=$(cd "$here/../../lessons" && pwd)

# ---- every ready lesson: the link decodes to the file; the lengths for the closing note
base=https://school.example/orvante/index.html
for f in "$lessons"/*.cfg; do
  link=$("$batch" "$f" --link "$base") || { fail "$(basename "$f"): exit code $?"; continue; }
  python3 - "$f" "$link" "$base" <<'PY' || fail "$(basename "$f"): the link does not carry the file ($link)"
import base64, sys, zlib
f, link, base = sys.argv[1:4]
assert link.startswith(base + "#cfg="), link[:80]
packed = link[len(base) + 5:]
assert "=" not in packed and "+" not in packed and "/" not in packed
data = zlib.decompress(base64.urlsafe_b64decode(packed + "=" * (-len(packed) % 4)), -15)
assert data == open(f, "rb").read()
print(f"     {f.rsplit('/', 1)[1]}: link {len(link)} characters, fragment data {len(packed)}")
PY
done

# ---- the settings words; the link alone needs no --pictures; with --pictures both are done
link=$(cd "$out" && "$batch" "$lessons/01fest.cfg" --link "https://s.example/o/?/0" --lang en --menus fr --adapter ega)
case "$link" in
  "https://s.example/o/?/0&lang=en&menus=fr&adapter=ega#cfg="*) ;;
  *) fail "settings words in the query: $link" ;;
esac
(cd "$out" && "$batch" "$lessons/01fest.cfg" --link "$base" --pictures 2 --csv both.csv > both.txt) ||
  fail "--link with --pictures: exit code $?"
grep -q "^$base#cfg=" "$out/both.txt" && [ "$(wc -l < "$out/both.csv")" -eq 4 ] ||
  fail "--link with --pictures prints the link and runs the pictures"

# ---- wrong arguments and files
{ printf '\x0c'; tail -c +2 "$lessons/01fest.cfg"; } > "$out/wrong.cfg"
rc=0; (cd "$out" && "$batch" wrong.cfg --link "$base" > w.out 2> w.err) || rc=$?
[ "$rc" -eq 1 ] && grep -qF "wrong.cfg: Falsche Konfigurationsdatei!" "$out/w.err" && [ ! -s "$out/w.out" ] ||
  fail "a wrong file: exit code $rc, $(cat "$out/w.err"), no link"
rc=0; (cd "$out" && "$batch" "$lessons/01fest.cfg" --link > n.out 2> n.err) || rc=$?
[ "$rc" -eq 2 ] && grep -qF "'--link' braucht einen Wert" "$out/n.err" || fail "--link without a value: exit code $rc"

# ---- a damaged link in the page: the program's box, as for a wrong file on the command line,
# then the title screen (not the main screen a command-line file leads to)
mkdir -p "$out/file"
cp "$out/wrong.cfg" "$out/file/"
script file <<'END'
wait 800
shot OUT/box.png
quit
END
run file wrong.cfg
script fault <<'END'
wait 800
shot OUT/box.png
type x
wait 1200
shot OUT/title.png
quit
END
ORVANTE_LINK_FAULT=1 run fault
n=$(png diff "$out/file/box.png" "$out/fault/box.png" 0 0 639 479) || fail "box: $n"
[ "$n" -eq 0 ] || fail "the damaged link's box differs from the wrong file's ($n pixels)"
count_at_least "$out/fault/box.png" 100 100 400 140 15 500 "the message box at (100, 100)"
at "$out/fault/title.png" 100 440 1 "after the box: the title screen's base block"
count_at_least "$out/fault/title.png" 73 223 240 247 10 100 "after the box: ORVANTE in the name block"
finish
