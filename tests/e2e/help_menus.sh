#!/usr/bin/env bash
# Menus in three languages and the F1 help box in the real program: the German screen is the
# same whether ORVANTE_MENUS is unset or de; F1 opens the box over the picture and any key puts
# the picture back exactly; English and French screens show their own menus and help.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# The same round in every language: experiment mode with help, the main screen with help, the
# Datei menu open, a nonstop run with help.
round() {
  printf 'wait 300\nkey f1\nwait 300\nshot OUT/experiment-help.png\ntype x\nwait 300\n'
  leave_experiment
  printf 'move 600 450\nwait 300\nshot OUT/main.png\nkey f1\nwait 300\nshot OUT/help.png\n'
  printf 'type x\nwait 300\nshot OUT/after.png\n'
  open_title 1
  printf 'shot OUT/menu.png\nkey esc\nwait 300\n'
  open_title 7
  run_entry 2
  printf 'wait 300\nkey f1\nwait 300\nshot OUT/nonstop-help.png\ntype x\nwait 300\ntype x\nwait 300\nshot OUT/stopped.png\n'
}

for lang in de unset en fr; do
  round | script "$lang"
done
run unset /0
expect_rc 0 "German screen, ORVANTE_MENUS unset" unset
ORVANTE_MENUS=de run de /0
expect_rc 0 "German screen, ORVANTE_MENUS=de" de
ORVANTE_MENUS=en ORVANTE_LANGUAGE=en run en /0
expect_rc 0 "English screen" en
ORVANTE_MENUS=fr ORVANTE_LANGUAGE=fr run fr /0
expect_rc 0 "French screen" fr

same() {
  local n
  n=$(png diff "$1" "$2" 0 0 639 479) || { fail "$3: $n"; return; }
  [ "$n" -eq 0 ] || fail "$3: $n pixels differ"
}
differs() {
  local n
  n=$(png diff "$1" "$2" "$3" "$4" "$5" "$6") || { fail "$8: $n"; return; }
  [ "$n" -ge "$7" ] || fail "$8: only $n pixels differ"
}

for shot in main help after menu nonstop-help stopped; do
  same "$out/unset/$shot.png" "$out/de/$shot.png" "ORVANTE_MENUS=de changes nothing ($shot)"
done
for lang in de en fr; do
  d=$out/$lang
  same "$d/main.png" "$d/after.png" "$lang: the picture after the help box is the one before"
  differs "$d/main.png" "$d/help.png" 40 60 600 420 20000 "$lang: F1 shows the help box"
  differs "$d/main.png" "$d/experiment-help.png" 40 60 600 420 20000 "$lang: F1 in experiment mode"
  differs "$d/main.png" "$d/nonstop-help.png" 40 100 600 400 10000 "$lang: F1 in a nonstop run"
  # ... and it is the run's own help, not that of experiment mode or the main screen (the unit
  # test HelpBox.F1WhileTheChainRunsShowsThatPlacesOwnHelp compares it pixel for pixel).
  differs "$d/experiment-help.png" "$d/nonstop-help.png" 40 100 600 400 1000 "$lang: the nonstop help is not experiment mode's"
  differs "$d/help.png" "$d/nonstop-help.png" 40 100 600 400 1000 "$lang: the nonstop help is not the main screen's"
  # The box: frame in the menu frame colour around the menu fill colour.
  count_at_least "$d/help.png" 60 100 580 380 7 50000 "$lang: the help box is filled like a menu"
  count_at_least "$d/menu.png" 4 20 200 160 7 10000 "$lang: the Datei menu opens"
done
# The menu bar and the open menu speak the menu language; the status line mentions F1 only
# with a menu language chosen.
for lang in en fr; do
  differs "$out/de/main.png" "$out/$lang/main.png" 0 1 639 16 100 "$lang: the menu bar is translated"
  differs "$out/de/menu.png" "$out/$lang/menu.png" 2 18 230 170 300 "$lang: the Datei menu is translated"
  differs "$out/de/help.png" "$out/$lang/help.png" 40 60 600 420 1000 "$lang: the help is in the message language"
done
count_at_least "$out/en/main.png" 520 463 598 478 14 20 "en: the status line ends with the F1 hint"
count_is "$out/de/main.png" 540 463 598 478 14 0 "de: the status line is the program's own"
finish
