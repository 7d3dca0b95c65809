#!/usr/bin/env bash
# The program's own options (--help, --version, an unknown --word, "--") beside the lesson's
# command line: for each argument list the exit code and what comes of it — an answer on the
# console, or the program with its title screen, caption screen or main screen.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

version=$(sed -n 's/^project(orvante VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }

# exit code | outcome | arguments (split at blanks)
#   help, version, unknown: the answer on the console, the program does not start
#   title, caption, main: the program starts with that screen
cases=(
  "0|help|--help"
  "0|help|/0 --help"
  "0|help|Wellen in --help Ketten"
  "0|help|--help --bogus"
  "0|version|--version"
  "0|version|demo.cfg --version"
  "2|unknown|--bogus"
  "2|unknown|--bogus --help"
  "2|unknown|--help=en"
  "2|unknown|/i ---"
  "0|caption|-- --help"
  "0|caption|-help"
  "0|caption|- /0"
  "0|caption|Wellen -- in"
  "0|title|--"
  "0|title|/i"
  "0|main|/0"
  "0|main|/0 --"
)

# The screen 1 s after the start: what the first picture shows.
screen_of() {
  local f=$1
  [ -s "$f" ] || { echo none; return; }
  if png at "$f" 10 10 15 >/dev/null 2>&1 && png at "$f" 2 2 0 >/dev/null 2>&1; then echo caption
  elif png at "$f" 100 440 1 >/dev/null 2>&1; then echo title
  elif png at "$f" 5 5 7 >/dev/null 2>&1 && png at "$f" 100 100 15,0 >/dev/null 2>&1; then echo main
  else echo unknown-picture
  fi
}

n=0
for row in "${cases[@]}"; do
  IFS='|' read -r want_rc want args <<< "$row"
  n=$((n + 1))
  name=case$n
  read -r -a argv <<< "$args"
  script "$name" <<END
wait 1000
shot OUT/first.png
END
  run "$name" "${argv[@]}"
  d=$out/$name
  [ "$args" != "-- --help" ] || ended=$d
  expect_rc "$want_rc" "'$args'" "$name"
  stdout=$(cat "$d/stdout.txt")
  stderr=$(cat "$d/stderr.txt")
  case $want in
    help|version|unknown)
      [ ! -e "$d/first.png" ] || fail "'$args': the program started, expected only an answer"
      ;;
    *)
      got=$(screen_of "$d/first.png")
      [ "$got" = "$want" ] || fail "'$args': the first screen is $got, expected $want"
      [ -z "$stderr" ] || fail "'$args': unexpected message: $stderr"
      ;;
  esac
  case $want in
    help)
      grep -q '^Aufruf: orvante ' <<< "$stdout" || fail "'$args': no German usage on stdout"
      for named in /0 /i .cfg --version ORVANTE_LANGUAGE README.md lessons; do
        grep -qF -- "$named" <<< "$stdout" || fail "'$args': the usage does not name $named"
      done
      [ -z "$stderr" ] || fail "'$args': help wrote to stderr: $stderr"
      ;;
    version)
      [ "$stdout" = "ORVANTE $version" ] || fail "'$args': version '$stdout', expected 'ORVANTE $version'"
      ;;
    unknown)
      bad=$(grep -o -- '--[^ ]*' <<< "$args" | head -1)
      [ -z "$stdout" ] || fail "'$args': an unknown option wrote to stdout"
      [ "$(wc -l < "$d/stderr.txt")" -eq 1 ] || fail "'$args': expected one line, got: $stderr"
      grep -qF -- "'$bad'" <<< "$stderr" || fail "'$args': the message does not name $bad: $stderr"
      grep -qF -- "orvante --help" <<< "$stderr" || fail "'$args': no hint to --help: $stderr"
      ;;
  esac
done

# ---- the caption word after "--" is shown: "-- --help" puts "--help" on the caption screen
count_at_least "$ended/first.png" 250 100 390 140 1 50 "'-- --help': the word is on the caption screen"

# ---- the answers come in the message language (no backend could start: a program that did
# not answer first would end with exit code 1)
for row in "de|^Aufruf: |unbekannte Option" "en|^Usage: |unknown option" "fr|^Usage : |option inconnue"; do
  IFS='|' read -r lang usage unknown <<< "$row"
  text=$(ORVANTE_BACKEND=none ORVANTE_LANGUAGE=$lang timeout 20 "$prog" --help) || fail "$lang: --help exit code $?"
  grep -q -- "$usage" <<< "$text" || fail "$lang: the usage does not begin with '$usage'"
  msg=$(ORVANTE_BACKEND=none ORVANTE_LANGUAGE=$lang timeout 20 "$prog" --frob 2>&1 >/dev/null) &&
    fail "$lang: --frob ended with 0"
  grep -qF -- "$unknown" <<< "$msg" || fail "$lang: '$msg' is not in the language"
done

# ---- without any display: the options answer before a window is tried
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ORVANTE_BACKEND=sdl timeout 20 "$prog" --version \
  > "$out/nodisplay.txt" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "--version without a display: exit code $rc ($(head -c 300 "$out/nodisplay.txt"))"
rc=0
ORVANTE_BACKEND=none timeout 20 "$prog" --help > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "--help with an unknown backend setting: exit code $rc"

finish
