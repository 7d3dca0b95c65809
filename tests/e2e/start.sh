#!/usr/bin/env bash
# Starting a lesson: the title screen, the command-line switches, caption words, the first
# experiment, the missing mouse.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

# ---- no arguments: the title screen, then experiment mode with the clamp at (350, 240)
script plain <<END
wait 1000
shot OUT/title.png
wait 4500
shot OUT/main.png
wait 1000
$(leave_experiment)
$(value_file Test)
$(end_program)
END
run plain
expect_rc 0 "no arguments" plain
d=$out/plain
at "$d/title.png" 100 440 1 "title: base block front face"
at "$d/title.png" 40 380 8 "title: side face of the pillar"
count_at_least "$d/title.png" 40 300 60 320 12 20 "title: dotted name block"
count_at_least "$d/title.png" 73 223 240 247 10 100 "title: ORVANTE in the name block"
count_at_least "$d/title.png" 73 273 160 280 10 20 "title: Version 1.2"
count_at_least "$d/title.png" 420 150 600 300 13 20 "title: dotted side panel"
count_at_least "$d/title.png" 428 404 580 411 15 30 "title: credit line in the side panel"
count_at_least "$d/title.png" 50 1 489 90 10 1 "title: squares in the animation strip"
at "$d/main.png" 5 5 7 "main: menu bar"
at "$d/main.png" 200 30 2 "main: mode title box"
at "$d/main.png" 100 100 15 "main: white simulation area"
at "$d/main.png" 347 228 13 "main: upper jaw of the clamp at (350, 240)"
at "$d/main.png" 346 246 13 "main: lower jaw of the clamp"
count_at_least "$d/main.png" 0 236 639 244 1 500 "main: the chain at rest"
# Until the pointer moves the clamp holds link 0 at 0: nothing moves, link 44 under the
# clamp is not pulled.
[ "$(links_in "$d/Test.dat")" = 80 ] || fail "value file: $(links_in "$d/Test.dat") links, expected 80"
for link in 1 40 44 80; do
  [ "$(value_of "$d/Test.dat" $link)" = 0 ] || fail "link $link moved without a pointer move"
done

# ---- "/0": no title screen
script nozero <<END
wait 300
shot OUT/first.png
END
run nozero /0
expect_rc 0 "/0" nozero
at "$out/nozero/first.png" 5 5 7 "/0: the main screen comes at once"
at "$out/nozero/first.png" 100 100 15 "/0: normal colours"

# ---- "/i": the title screen in normal colours, then the inverted main screen
script invert <<END
wait 1000
shot OUT/title.png
wait 4500
shot OUT/main.png
END
run invert /i
expect_rc 0 "/i" invert
at "$out/invert/title.png" 100 440 1 "/i: title screen in normal colours"
at "$out/invert/main.png" 100 100 0 "/i: inverted background"
count_at_least "$out/invert/main.png" 0 236 639 244 14 500 "/i: chain in the inverted colour"

# ---- "/I /0": inverted, no title
script invert0 <<END
wait 300
shot OUT/first.png
END
run invert0 /I /0
expect_rc 0 "/I /0" invert0
at "$out/invert0/first.png" 100 100 0 "/I /0: inverted at once"
at "$out/invert0/first.png" 5 5 7 "/I /0: menu bar"

# ---- caption words: DEMO.CFG in capitals is a word, not a configuration
script demo <<END
wait 300
shot OUT/caption.png
key return
wait 300
shot OUT/main.png
END
run demo DEMO.CFG
expect_rc 0 "DEMO.CFG" demo
c=$out/demo/caption.png
at "$c" 2 2 0 "caption: black margin"
at "$c" 10 10 15 "caption: white bar"
count_at_least "$c" 266 100 374 140 1 50 "caption: DEMO.CFG centred at x 266"
count_is "$c" 5 100 260 140 1 0 "caption: nothing left of the centred line"
count_at_least "$c" 400 445 639 474 1 20 "caption: start prompt at (400, 449)"
at "$out/demo/main.png" 5 5 7 "caption: the main screen after the key"

script three <<END
wait 300
shot OUT/caption.png
key return
END
run three Wellen in Ketten
expect_rc 0 "three words" three
c=$out/three/caption.png
count_at_least "$c" 266 100 374 140 1 50 "three words: 'Wellen in' at x 266"
count_at_least "$c" 278 180 362 220 1 40 "three words: 'Ketten ' at x 278"
count_is "$c" 5 250 634 360 1 0 "three words: lines 3 and 4 are blank"

script nine <<END
wait 300
shot OUT/caption.png
key return
END
run nine w1 w2 w3 w4 w5 w6 w7 w8 w9
expect_rc 0 "nine words" nine
c=$out/nine/caption.png
for y in 100 180 260 320; do
  count_at_least "$c" 290 "$y" 350 $((y + 35)) 1 20 "nine words: a line at y $y"
done

long=$(printf 'Schwingungen%.0s' 1 2 3 4 5)   # 60 characters
script long <<END
wait 300
shot OUT/caption.png
key return
END
run long "$long"
expect_rc 0 "long caption" long
count_at_least "$out/long/caption.png" 5 100 200 140 1 50 "a caption line over 53 characters starts at the left"

# ---- without a mouse driver: a message, a key, exit code 0
script nomouse <<END
wait 100
type x
END
ORVANTE_MOUSE=none run nomouse
expect_rc 0 "no mouse" nomouse
grep -q "Maus nicht (richtig) installiert" "$out/nomouse/stdout.txt" ||
  fail "no mouse: the message is missing from the console"

finish
