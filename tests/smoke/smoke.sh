#!/usr/bin/env bash
# Starts the real game in a game folder under Xvfb, waits for its window, takes a screenshot,
# checks that it shows something, plays one question with the mouse, and ends the game.
# Usage: smoke.sh GAME-BINARY GAME-FOLDER SCREENSHOT.png [whole] [argument]
# With "whole", every picture is known to be smaller than the box (fitted to 400 x 300), so the
# question must show it with plain bands above and below: not cut. SCREENSHOT-question.png then
# keeps the window as the question shows.
# With "argument" the game starts elsewhere and is given the folder on its command line.
set -euo pipefail
game=$1 folder=$2 shot=$3
shift 3
whole="" how=""
for mode in "$@"; do
    case $mode in
    whole) whole=whole ;;
    argument) how=argument ;;
    *) echo "unknown mode $mode"; exit 2 ;;
    esac
done

for tool in Xvfb xwininfo xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (make deps installs it)"; exit 1; }
done
# ImageMagick 7 (Debian 13) is "magick"; its "convert" prints a stray "list" before an -fx result.
im=convert
command -v magick >/dev/null && im=magick

unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
work=$(mktemp -d)
game_pid="" xvfb_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# Let Xvfb choose a free display and tell us its number. Without -noreset it resets when its
# last client leaves, and a client that comes just then finds no display.
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# A client must get in before the game starts: once, on a loaded machine, the game found no
# display although Xvfb had named it.
answers=""
for _ in $(seq 50); do
    xwininfo -root >/dev/null 2>&1 && { answers=yes; break; }
    sleep 0.1
done
[ -n "$answers" ] || { echo "Xvfb does not answer on $DISPLAY"; cat "$work/xvfb.log"; exit 1; }

if [ "$how" = argument ]; then
    (cd / && exec "$game" "$folder") >"$work/game.log" 2>&1 &
else
    (cd "$folder" && exec "$game") >"$work/game.log" 2>&1 &
fi
game_pid=$!

# The error report is titled "Morvaskel" too; the game's window is the one of the designed width.
info=""
for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || {
        echo "the game ended early"
        cat "$work/game.log" "$work/xvfb.log"
        exit 1
    }
    info=$(xwininfo -name Morvaskel 2>/dev/null || true)
    width=$(sed -n 's/^ *Width: //p' <<<"$info")
    [ "${width:-0}" -ge 723 ] && break
    info=""
    sleep 0.1
done
[ -n "$info" ] || { echo "no window titled Morvaskel of width 723 appeared"; exit 1; }
id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
echo "window $id: ${width} x ${height}"
[ "$height" -ge 421 ] || { echo "window too low: $height"; exit 1; }

sleep 1 # let it paint
import -window "$id" "$shot"
colours=$($im "$shot" -format %k info:)
echo "screenshot $shot: $colours colours"
[ "$colours" -ge 16 ] || { echo "the window looks blank"; exit 1; }

# Client coordinates of the designed window lie below the menu bar.
menu=$((height - 421))
click() { # x y in client coordinates
    xdotool mousemove --window "$id" "$1" $((menu + $2)) click 1
    sleep 0.7
}
# Colours in a client rectangle: x y w h
region_colours() { $im "$shot" -crop "$3x$4+$1+$((menu + $2))" +repage -format %k info:; }
# Pixels of a clearly red font colour in a client rectangle
red_pixels() {
    $im "$shot" -crop "$3x$4+$1+$((menu + $2))" +repage \
        -fx '(r>0.7 && g<0.35 && b<0.35)' -format '%[fx:round(mean*w*h)]' info:
}

before=$(region_colours 10 10 400 400)
click 665 394 # "Start": the first question's picture
import -window "$id" "$shot"
after=$(region_colours 10 10 400 400)
echo "picture box: $before colours before Start, $after after"
[ "$after" -ge 64 ] && [ "$before" -le 4 ] || { echo "Start showed no picture"; exit 1; }
if [ "$whole" = whole ]; then
    top=$(region_colours 10 10 400 45) bottom=$(region_colours 10 365 400 45)
    echo "picture box: $top colours in the band above the picture, $bottom below"
    [ "$top" -le 4 ] && [ "$bottom" -le 4 ] || { echo "the picture fills the box: cut"; exit 1; }
    cp "$shot" "${shot%.png}-question.png"
fi

click 665 394 # "Antwort" with "-Keine Antwort-" selected: wrong, in red
import -window "$id" "$shot"
red=$(red_pixels 424 200 288 31)
echo "answer field: $red red pixels"
[ "$red" -ge 20 ] || { echo "the wrong answer was not shown in red"; exit 1; }

kill -TERM "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "game ended"
