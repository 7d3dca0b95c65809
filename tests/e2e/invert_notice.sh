#!/usr/bin/env bash
# "Farben invertieren" and /i where black and white cannot show them (the two-colour adapter,
# the Mono scheme) say so on the status line; in colour they invert and say nothing.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# status_differs A B WHAT: the status lines of two screenshots differ (a notice stands in one).
status_line() { local h; h=$(png size "$1" | cut -d' ' -f2); echo "0 $((h - 16)) $(($(png size "$1" | cut -d' ' -f1) - 1)) $((h - 2))"; }
differ() {
  local n
  # shellcheck disable=SC2046
  n=$(png diff "$1" "$2" $(status_line "$1"))
  if [ "$3" = yes ]; then [ "$n" -gt 100 ] || fail "$4 ($n pixels differ)"; else [ "$n" -eq 0 ] || fail "$4 ($n pixels differ)"; fi
}

# ---- /i at the start: on Hercules a notice over the experiment hint, in colour none
for ad in herc vga; do
  for sw in plain inverted; do
    printf 'wait 500\nshot OUT/start.png\nwait 5000\nshot OUT/later.png\n' | script "${ad}_$sw"
    if [ $sw = inverted ]; then ORVANTE_ADAPTER=$ad run "${ad}_$sw" /0 /i; else ORVANTE_ADAPTER=$ad run "${ad}_$sw" /0; fi
    expect_rc 0 "$ad $sw" "${ad}_$sw"
  done
done
differ "$out/herc_plain/start.png" "$out/herc_inverted/start.png" yes "herc /i: a notice on the status line"
differ "$out/herc_plain/later.png" "$out/herc_inverted/later.png" no "herc /i: the notice is gone after a few seconds"
differ "$out/vga_plain/start.png" "$out/vga_inverted/start.png" no "vga /i: the colours invert and nothing is said"

# ---- the menu entry in the Mono scheme, in each message language
for lang in de en fr; do
  {
    leave_experiment
    open_title 2; picture_entry 10          # Mono / Color: black and white
    printf 'wait 300\nshot OUT/mono.png\n'
    open_title 2; picture_entry 9           # Farben invertieren
    printf 'wait 300\nshot OUT/invert.png\n'
  } | script "mono_$lang"
  ORVANTE_LANGUAGE=$lang run "mono_$lang" /0
  expect_rc 0 "mono $lang" "mono_$lang"
  differ "$out/mono_$lang/mono.png" "$out/mono_$lang/invert.png" yes "mono, $lang: \"Farben invertieren\" is answered"
done
n=$(png diff "$out/mono_de/invert.png" "$out/mono_en/invert.png" 0 464 639 478)
[ "$n" -gt 100 ] || fail "mono: the notice follows the message language ($n pixels differ)"
finish
