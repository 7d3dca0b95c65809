#!/usr/bin/env bash
# The message language through the real program: a setting in capitals or as a locale is that
# language, anything else is German with a warning (never a program without texts); and the
# texts the user meets in the dialogs and boxes follow it: the continue prompt of a message box,
# the file-name prompts of "Konfiguration speichern" and "Werte ausdrucken", the warning about
# an unknown ORVANTE_MENUS.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# One run a setting: the main screen, the F1 help, the formula form.
screens() {
  leave_experiment
  printf 'shot OUT/main.png\nkey f1\nwait 300\nshot OUT/help.png\nkey return\nwait 300\n'
  open_title 7; run_entry 8
  printf 'wait 300\nshot OUT/form.png\nkey esc\nwait 300\n'
}

# ---- the setting: value, the language it is, whether it is reported
while read -r name value lang warned; do
  screens | script "set_$name"
  ORVANTE_LANGUAGE=$value run "set_$name" /0
  expect_rc 0 "ORVANTE_LANGUAGE=$value" "set_$name"
  if [ "$warned" = yes ]; then
    grep -q "^ORVANTE_LANGUAGE=$value ist nicht de, en oder fr" "$out/set_$name/stderr.txt" ||
      fail "ORVANTE_LANGUAGE=$value: no warning on stderr"
  else
    [ ! -s "$out/set_$name/stderr.txt" ] || fail "ORVANTE_LANGUAGE=$value: $(cat "$out/set_$name/stderr.txt")"
  fi
  echo "$name $lang" >> "$out/settings.txt"
done <<'END'
de de de no
en en en no
fr fr fr no
EN EN en no
en_US en_US.UTF-8 en no
Fr Fr fr no
de_DE de_DE.UTF-8 de no
fr_CA fr_CA fr no
english english de yes
C C de yes
END
while read -r name lang; do
  for shot in main help form; do
    n=$(png diff "$out/set_$lang/$shot.png" "$out/set_$name/$shot.png" 0 0 639 479)
    [ "$n" = 0 ] || fail "ORVANTE_LANGUAGE as $name: the $shot screen is not the $lang one ($n pixels differ)"
  done
done < "$out/settings.txt"
# The texts are there: a mode title, a help box, a formula form.
for lang in de en fr; do
  count_at_least "$out/set_$lang/main.png" 202 22 408 37 2 40 "$lang: the mode title"
  count_at_least "$out/set_$lang/help.png" 100 150 540 330 7 20000 "$lang: the help box"
  at "$out/set_$lang/form.png" 40 60 7 "$lang: the formula form"
done

# ---- a message box's continue prompt, and the two file-name prompts
for lang in de en fr; do
  mkdir -p "$out/box_$lang/Test.cfg"     # a folder in the way: the configuration cannot be written
  {
    leave_experiment
    open_title 1; file_entry 5
    printf 'shot OUT/save_prompt.png\nkey return\nwait 300\nshot OUT/box.png\nkey return\nwait 300\n'
    open_title 7; run_entry 10; output_entry 1
    printf 'shot OUT/value_prompt.png\nkey esc\nwait 300\n'
  } | script "box_$lang"
  ORVANTE_LANGUAGE=$lang run "box_$lang" /0
  expect_rc 0 "the boxes ($lang)" "box_$lang"
done
for lang in en fr; do
  # The continue prompt at (120, 145), the dialogs' prompt in row 136.
  n=$(png diff "$out/box_de/box.png" "$out/box_$lang/box.png" 120 145 330 152)
  [ "$n" -gt 40 ] || fail "$lang: the message box's continue prompt is the German one"
  for p in save_prompt value_prompt; do
    n=$(png diff "$out/box_de/$p.png" "$out/box_$lang/$p.png" 110 136 330 143)
    [ "$n" -gt 40 ] || fail "$lang: the $p is the German one"
  done
done
n=$(png diff "$out/box_en/save_prompt.png" "$out/box_fr/save_prompt.png" 110 136 330 143)
[ "$n" -gt 40 ] || fail "fr: the file-name prompt is the English one"
# The English prompt "Press button to continue!" is longer than "Wrong file format!": the box of
# a short message grows to hold it. Here: "Memory error  -  press any key! " (32 characters).
at "$out/box_en/box.png" $((8 * 32 + 140)) 130 0 "en: the box's right frame at its message's width"

# ---- the low-memory warning of a refused pull-down: in the message language, and whole: it
# reaches past the file menu's box (x 2..223), where the box's edge used to cut it
for lang in de en fr; do
  {
    leave_experiment
    printf 'move 600 300\nwait 300\nshot OUT/before.png\n'
    open_title 1
    printf 'wait 300\nshot OUT/warning.png\nwait 2500\nmove 600 300\nwait 300\n'
  } | script "memory_$lang"
  ORVANTE_LANGUAGE=$lang ORVANTE_FREE_MEMORY=3000 run "memory_$lang" /0
  expect_rc 0 "a pull-down without memory ($lang)" "memory_$lang"
  n=$(png diff "$out/memory_$lang/before.png" "$out/memory_$lang/warning.png" 240 110 639 130)
  [ "$n" -gt 20 ] || fail "$lang: the low-memory warning is cut at the menu's box ($n pixels beyond it)"
done
for lang in en fr; do
  n=$(png diff "$out/memory_de/warning.png" "$out/memory_$lang/warning.png" 0 110 639 130)
  [ "$n" -gt 50 ] || fail "$lang: the low-memory warning is the German one"
done

# ---- an unknown ORVANTE_MENUS is reported in the message language
while read -r lang words; do
  printf 'wait 300\n' | script "menus_$lang"
  ORVANTE_LANGUAGE=$lang ORVANTE_MENUS=xx run "menus_$lang" /0
  expect_rc 0 "ORVANTE_MENUS=xx ($lang)" "menus_$lang"
  grep -qF "ORVANTE_MENUS=xx $words" "$out/menus_$lang/stderr.txt" ||
    fail "ORVANTE_MENUS=xx with $lang messages: '$(cat "$out/menus_$lang/stderr.txt")'"
done <<'END'
de ist nicht de, en oder fr: die Menüs bleiben deutsch.
en is not de, en or fr: the menus stay German.
fr n'est pas de, en ou fr : les menus restent en allemand.
END
finish
