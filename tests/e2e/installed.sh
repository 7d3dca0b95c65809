#!/usr/bin/env bash
# After `make install` into any prefix: --help names the installed places, the installed README
# and pages link files that are there, the manual page names the prefix, and a teacher who starts
# the program as the desktop menu does (in the home folder, with --folder) opens a ready lesson
# from "Konfiguration laden", saves and makes a hard copy in the own folder ~/ORVANTE.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

build=$(dirname "$prog")
prefix=$out/prefix
cmake --install "$build" --prefix "$prefix" > "$out/install.txt" 2>&1 ||
  { fail "cmake --install failed: $(tail -3 "$out/install.txt")"; finish; }
prog=$prefix/bin/orvante
lessons=$prefix/share/orvante/lessons
docs=$prefix/share/doc/orvante

# ---- --help names the places of this installation, and they are there
for lang in de en fr; do
  help=$(cd / && ORVANTE_LANGUAGE=$lang HOME=/home/anna timeout 20 "$prog" --help) || fail "--help ($lang): exit code $?"
  grep -qF " $docs/README.md" <<< "$help" || fail "--help ($lang) does not name $docs/README.md: $(tail -4 <<< "$help")"
  grep -qF " $lessons" <<< "$help" || fail "--help ($lang) does not name $lessons"
  grep -qF " /home/anna/ORVANTE (--folder)" <<< "$help" || fail "--help ($lang) does not name the own folder"
  if grep -q '/usr/local' <<< "$help"; then fail "--help ($lang) names /usr/local"; fi
done
[ -f "$docs/README.md" ] || fail "no README at $docs"
[ "$(ls "$lessons"/*.cfg | wc -l)" -eq "$(ls "$here"/../../lessons/*.cfg | wc -l)" ] || fail "not every lesson installed"

# ---- every link of the installed documents leads to an installed file
msg=$(python3 - "$docs" <<'PY'
import pathlib, re, sys
docs = pathlib.Path(sys.argv[1])
bad = []
pages = sorted(docs.glob("*.md"))
for page in pages:
    for target in re.findall(r"\]\(([^)\s]+)\)", page.read_text(encoding="utf-8")):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue
        if not (page.parent / target.split("#")[0]).exists():
            bad.append(f"{page.name} -> {target}")
if len(pages) < 3:
    bad.append(f"only {len(pages)} pages installed")
print("; ".join(bad))
sys.exit(1 if bad else 0)
PY
) || fail "installed links lead nowhere: $msg"
grep -q '](lessons.md)' "$docs/README.md" || fail "the installed README does not link the teacher's sheet beside it"

# ---- the manual page names this prefix
page=$prefix/share/man/man1/orvante.1
grep -qF "$lessons/" "$page" || fail "the installed orvante.1 does not name $lessons/"
if grep -q '/usr/local' "$page"; then fail "the installed orvante.1 still names /usr/local"; fi

# ---- the desktop menu's start
grep -qx 'Exec=orvante --folder %F' "$prefix/share/applications/orvante.desktop" ||
  fail "the desktop entry does not start with --folder"
mkdir -p "$out/desktop"
home=$out/desktop
{
  leave_experiment
  open_title 1; file_entry 4
  pick 150 "$(entry_y 70 2)"
  printf 'wait 500\ntype x\nwait 300\nkey f12\nwait 300\n'
  save_config 5 M
} | script desktop
HOME=$home run desktop --folder
expect_rc 0 "the start from the desktop menu" desktop
own=$home/ORVANTE
[ -d "$own" ] || fail "no own folder $own"
for f in "$lessons"/*.cfg; do
  cmp -s "$f" "$own/$(basename "$f")" || fail "$(basename "$f") was not copied into $own"
done
[ -f "$own/ORV0001.png" ] || fail "F12 made no ORV0001.png in $own"
[ -s "$own/TestM.cfg" ] || fail "Konfiguration speichern wrote no TestM.cfg in $own"
[ -s "$out/desktop/stderr.txt" ] && fail "a warning: $(head -c 300 "$out/desktop/stderr.txt")"
# The saved experiment is a lesson opened from the list, not the program's start state.
{ leave_experiment; save_config 5 B; } | script baseline
run baseline /0
msg=$(python3 - "$own/TestM.cfg" "$out/baseline/TestB.cfg" "$lessons" <<'PY'
import pathlib, sys
saved, baseline = (open(p, "rb").read() for p in sys.argv[1:3])
def settings(d):   # steps, length, constants, material, mode, boundaries, style; the formula
    return d[5:25] + d[26:32] + d[39:41] + d[2779:2810]
found = [p.name for p in sorted(pathlib.Path(sys.argv[3]).glob("*.cfg")) if settings(p.read_bytes()) == settings(saved)]
if not found:
    print("the saved experiment is no lesson's"); sys.exit(1)
if settings(baseline) == settings(saved):
    print(f"the saved experiment ({found[0]}) is the start state"); sys.exit(1)
PY
) || fail "Konfiguration laden in the own folder: $msg"

finish
