#!/usr/bin/env bash
# The real program where no display can take its window: it must not run invisibly nor crash,
# but end with exit code 1 and one message in the message language that says what is missing
# and that ORVANTE_BACKEND=headless runs scripts without a display. Also with SDL_VIDEODRIVER=x11
# and no X server, which used to crash while cleaning up.
# Usage: no_display.sh PATH/TO/orvante OUTPUT_FOLDER
set -u

prog=${1:?usage: no_display.sh PATH/TO/orvante OUTPUT_FOLDER}
out=${2:?usage: no_display.sh PATH/TO/orvante OUTPUT_FOLDER}
fail() { echo "no-display test FAILED: $*" >&2; exit 1; }
[ -x "$prog" ] || fail "no program at $prog"
mkdir -p "$out" || fail "cannot create $out"

# language | SDL_VIDEODRIVER (empty: unset) | what stderr must say
cases=(
  "de||keine Anzeige für das Fenster (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt; SDL: "
  "en||no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL: "
  "fr||pas d'affichage pour la fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n'est défini; SDL: "
  "en|x11|no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL: x11 not available)."
)
hint_de="ORVANTE_BACKEND=headless führt Skripte ohne Anzeige aus."
hint_en="ORVANTE_BACKEND=headless runs scripts without a display."
hint_fr="ORVANTE_BACKEND=headless exécute des scripts sans affichage."
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r lang driver want <<<"$c"
  n=$((n + 1))
  err="$out/case$n.stderr"
  # The time limit only catches a program that keeps running (it should end at once).
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ORVANTE_BACKEND \
    ORVANTE_LANGUAGE="$lang" ${driver:+SDL_VIDEODRIVER=$driver} \
    timeout -s KILL 20 "$prog" /0 </dev/null >"$out/case$n.stdout" 2>"$err"
  code=$?
  what="$lang${driver:+, SDL_VIDEODRIVER=$driver}"
  [ "$code" = 137 ] && fail "$what: still running after 20 s (an invisible window?)"
  [ "$code" = 1 ] || fail "$what: exit code $code, not 1 (stderr: $(cat "$err"))"
  hint_var="hint_$lang"
  grep -qF -- "$want" "$err" || fail "$what: stderr lacks '$want': $(cat "$err")"
  grep -qF -- "${!hint_var}" "$err" || fail "$what: stderr lacks '${!hint_var}': $(cat "$err")"
  [ "$(grep -c ORVANTE "$err")" = 1 ] || fail "$what: not one message: $(cat "$err")"
  grep -q "free()\|Aborted\|core dumped" "$err" && fail "$what: crashed: $(cat "$err")"
  echo "$what: exit code 1, $(cat "$err")"
done
echo "no-display test passed"
