#!/usr/bin/env bash
# The Debian package: built from the tree by scripts/make-deb, its files exactly those it must
# install, lintian without an error or a warning, the AppStream entry and the desktop entry
# accepted by their validators; then installed with apt into a fresh bare Debian 12 (an overlay
# over a debootstrap'ed minimal system, made as root in OUTDIR, its mounts undone on every exit),
# where the programs start, orvante-batch runs an installed lesson as the tree's program does,
# man finds the pages and the desktop menu's start fills ~/ORVANTE.
#   bash tests/package/deb.sh OUTDIR          (JOBS=N for the package's compile)
# The bare system is kept for the next run in ${ORVANTE_DEBIAN_CACHE:-~/.cache/orvante/debian-12-minbase}.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:?usage: $0 OUTDIR}")
# Mounts an earlier run could not undo (it was killed) go first; nothing is removed across them.
if [ -d "$out" ] && command -v findmnt > /dev/null; then
  findmnt -rn -o TARGET | awk -v o="$out/" 'index($0, o) == 1' | sort -r | xargs -r -n 1 umount -l
fi
rm -rf --one-file-system "$out"
mkdir -p "$out"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
finish() {
  if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed; the package and logs are in $out" >&2; exit 1; fi
  echo "passed"
  exit 0
}

# ---- the package
bash "$root/scripts/make-deb" "$out" || { fail "make-deb failed"; finish; }
version=$(sed -n 's/^project(orvante VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb=$out/orvante_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { fail "no $deb"; finish; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $(dpkg-deb -f "$deb" Depends)"

# ---- its files: exactly these
{
  printf '%s\n' usr/bin/orvante usr/bin/orvante-batch usr/share/applications/orvante.desktop \
    usr/share/icons/hicolor/scalable/apps/orvante.svg usr/share/metainfo/org.orvante.orvante.metainfo.xml \
    usr/share/doc/orvante/README.md usr/share/doc/orvante/lessons.md usr/share/doc/orvante/main-screen.png \
    usr/share/doc/orvante/copyright usr/share/doc/orvante/changelog.gz
  for s in 16 22 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${s}x$s/apps/orvante.png"; done
  for f in "$root"/lessons/*.cfg; do
    echo "usr/share/orvante/lessons/$(basename "$f")"
    echo "usr/share/doc/orvante/lessons/$(basename "$f" .cfg).png"
  done
  for f in "$root"/docs/*.md; do [ "$(basename "$f")" = lessons.md ] || echo "usr/share/doc/orvante/$(basename "$f")"; done
  for f in "$root"/docs/man/*.1; do echo "usr/share/man/man1/$(basename "$f").gz"; done
} | sort > "$out/files.expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort > "$out/files.packaged"
if ! diff "$out/files.expected" "$out/files.packaged" > "$out/files.diff"; then
  fail "the package's files differ from the list (< missing, > not expected): $(grep '^[<>]' "$out/files.diff" | tr '\n' ' ')"
fi
[ "$(dpkg-deb --fsys-tarfile "$deb" | tar -tv ./usr/bin/orvante | cut -c1-10)" = "-rwxr-xr-x" ] ||
  fail "usr/bin/orvante is not an executable for all"
# The dependencies are computed from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libgif7 zlib1g libc6 libstdc++6; do
  grep -q "\b$lib\b" <<< "$depends" || fail "Depends lacks $lib: $depends"
done

# ---- lintian and the two validators
lintian --fail-on error,warning --display-info "$deb" > "$out/lintian.txt" 2>&1 ||
  fail "lintian: $(grep -E '^(E|W):' "$out/lintian.txt" | head -5 | tr '\n' ' ')"
echo "lintian: $(grep -cE '^E:' "$out/lintian.txt") errors, $(grep -cE '^W:' "$out/lintian.txt") warnings, $(grep -cE '^I:' "$out/lintian.txt") infos"
mkdir -p "$out/unpacked"
dpkg-deb -x "$deb" "$out/unpacked"
metainfo=$out/unpacked/usr/share/metainfo/org.orvante.orvante.metainfo.xml
appstreamcli validate --no-net "$metainfo" > "$out/appstream.txt" 2>&1 ||
  fail "appstreamcli validate: $(tr '\n' ' ' < "$out/appstream.txt")"
# The entry together with the desktop entry and the icon it names, as the package lays them out.
appstreamcli validate-tree --no-net "$out/unpacked" > "$out/appstream-tree.txt" 2>&1 ||
  fail "appstreamcli validate-tree: $(tr '\n' ' ' < "$out/appstream-tree.txt")"
msg=$(python3 - "$metainfo" <<'PY'
import sys
import xml.etree.ElementTree as ET
c = ET.parse(sys.argv[1]).getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
bad = []
for tag in ("summary", "description/p"):
    langs = {e.get(lang, "en") for e in c.findall(tag)}
    if not {"en", "de", "fr"} <= langs:
        bad.append(f"{tag} in {sorted(langs)}")
cats = {e.text for e in c.findall("categories/category")}
if not {"Education", "Physics"} <= cats:
    bad.append(f"categories {sorted(cats)}")
if c.find("content_rating[@type='oars-1.1']") is None:
    bad.append("no content rating")
if not [e for e in c.findall("screenshots/screenshot/image") if (e.text or "").startswith("http")]:
    bad.append("no screenshot")
if c.findtext("launchable") != "orvante.desktop":
    bad.append("not launched by orvante.desktop")
print("; ".join(bad))
sys.exit(1 if bad else 0)
PY
) || fail "the AppStream entry: $msg"
desktop-file-validate "$out/unpacked/usr/share/applications/orvante.desktop" > "$out/desktop.txt" 2>&1 ||
  fail "desktop-file-validate: $(tr '\n' ' ' < "$out/desktop.txt")"

# ---- installed with apt into a fresh bare Debian 12
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap > /dev/null; then
  echo "the install into a bare Debian 12 needs root and debootstrap (scripts/install-deps): left out"
  finish
fi
cache=${ORVANTE_DEBIAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvante/debian-12-minbase}
mirror=$(grep -rhE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -oE 'https?://[^ ]*' | grep -v security | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
mkdir -p "$(dirname "$cache")"
(
  flock 9
  if [ ! -x "$cache/usr/bin/apt-get" ]; then
    echo "making a bare Debian 12 in $cache (once) ..."
    rm -rf "$cache.part"
    debootstrap --variant=minbase bookworm "$cache.part" "$mirror" > "$out/debootstrap.log" 2>&1 &&
      rm -rf "$cache" && mv "$cache.part" "$cache"
  fi
) 9> "$cache.lock"
[ -x "$cache/usr/bin/apt-get" ] || { fail "debootstrap failed: $(tail -3 "$out/debootstrap.log" 2>/dev/null)"; finish; }

ov=$out/overlay
sys=$ov/root
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
  rm -rf --one-file-system "$ov"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -p "$ov"
# The overlay's writable layer on a tmpfs of its own: an overlay cannot write onto an overlay,
# which is what / is when this runs inside a bare system itself.
mount -t tmpfs -o size=4g orvante-deb-test "$ov" && mounted+=("$ov") || { fail "no tmpfs at $ov"; finish; }
mkdir -p "$ov/up" "$ov/work" "$sys"
mount -t overlay overlay -o "lowerdir=$cache,upperdir=$ov/up,workdir=$ov/work" "$sys" && mounted+=("$sys") ||
  { fail "the overlay over $cache cannot be mounted"; finish; }
# Its own /proc; /dev keeps the device files debootstrap made, nothing of this machine's is bound in.
mount -t proc proc "$sys/proc" && mounted+=("$sys/proc") || fail "no /proc in the bare system"
cp /etc/resolv.conf "$sys/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$sys/tmp/"
inside() {
  chroot "$sys" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

start=$(date +%s)
if ! inside bash -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb") man-db" \
     > "$out/apt.txt" 2>&1; then
  fail "apt cannot install the package: $(tail -5 "$out/apt.txt" | tr '\n' ' ')"
  finish
fi
echo "installed into the bare Debian 12 with apt in $(( $(date +%s) - start )) s:" \
     "$(grep -c '^Setting up' "$out/apt.txt") packages set up"

got=$(inside orvante --version 2>&1) || fail "orvante --version: exit code $?: $got"
[ "$got" = "ORVANTE $version" ] || fail "orvante --version says '$got'"
help=$(inside env ORVANTE_LANGUAGE=en orvante --help 2>&1) || fail "orvante --help: exit code $?"
for place in /usr/share/doc/orvante/README.md /usr/share/orvante/lessons; do
  grep -qF " $place" <<< "$help" || fail "orvante --help does not name $place"
  [ -e "$sys$place" ] || fail "$place is not there"
done
inside orvante-batch /usr/share/orvante/lessons/01fest.cfg --pictures 3 --png /tmp/pictures --csv /tmp/values.csv \
  > "$out/batch.txt" 2>&1 || fail "orvante-batch on an installed lesson: $(head -c 300 "$out/batch.txt")"
[ -s "$sys/tmp/pictures/ORV0003.png" ] || fail "orvante-batch wrote no ORV0003.png"
[ "$(wc -l < "$sys/tmp/values.csv")" -eq 5 ] || fail "orvante-batch wrote no header, the loaded state and three pictures' values"
# The same as the tree's own program, bit for bit, where the tree is built.
if [ -x "$root/build/orvante-batch" ]; then
  (cd "$out" && env -u ORVANTE_LANGUAGE -u ORVANTE_MENUS -u ORVANTE_ADAPTER \
     "$root/build/orvante-batch" "$root/lessons/01fest.cfg" --pictures 3 --png "$out/tree-pictures" \
     --csv "$out/tree-values.csv" > /dev/null 2>&1) || fail "the tree's orvante-batch failed"
  cmp -s "$sys/tmp/values.csv" "$out/tree-values.csv" || fail "the package's values differ from the tree's"
  cmp -s "$sys/tmp/pictures/ORV0003.png" "$out/tree-pictures/ORV0003.png" || fail "the package's picture differs from the tree's"
fi
for page in orvante orvante-batch; do
  got=$(inside man -w "$page" 2>&1) || fail "man -w $page: $got"
  [ "$got" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page says '$got'"
done
# The desktop menu's start: the own folder with the lessons, a hard copy in it.
printf 'wait 300\nclick 350 240\nwait 300\nkey f12\nwait 300\n' > "$sys/tmp/desktop.script"
mkdir -p "$sys/home/anna"
inside env HOME=/home/anna ORVANTE_BACKEND=headless ORVANTE_SCRIPT=/tmp/desktop.script \
  bash -c 'cd /home/anna && timeout 60 orvante --folder' > "$out/desktop-start.txt" 2>&1 ||
  fail "the desktop menu's start: $(head -c 300 "$out/desktop-start.txt")"
[ "$(ls "$sys/home/anna/ORVANTE/"*.cfg 2>/dev/null | wc -l)" -eq "$(ls "$root"/lessons/*.cfg | wc -l)" ] ||
  fail "~/ORVANTE does not hold the lessons"
[ -s "$sys/home/anna/ORVANTE/ORV0001.png" ] || fail "F12 made no hard copy in ~/ORVANTE"
inside apt-get purge -y -qq orvante > "$out/purge.txt" 2>&1 || fail "apt-get purge orvante: $(tail -3 "$out/purge.txt")"
[ ! -e "$sys/usr/bin/orvante" ] && [ ! -e "$sys/usr/share/orvante" ] || fail "files left after apt-get purge"

finish
