#!/usr/bin/env bash
# From a folder of photos to a played quiz with the editor alone, under Xvfb, driven by the
# keyboard as a user would: photos as phones and the web give them (a HEIC, a large JPEG, one
# stored on its side with an EXIF orientation, a PNG with transparency, names with umlauts and
# spaces),
# opened in the editor, made into animals, edited (a short name, a rename, a level), saved; then
# the saved folder is checked by the tool and played by the real game, started by Play.
# Usage: endtoend.sh EDITOR GAME TOOL SAMPLE-PICS SMOKE-SCRIPT WORK-FOLDER SCREENSHOT.png
set -euo pipefail
editor=$1 game=$2 tool=$3 sample=$4 smoke=$5 work=$6 shot=$7
fail() { echo "FAIL: $*"; exit 1; }
for program in Xvfb xwininfo xdotool import convert identify heif-enc; do
    command -v "$program" >/dev/null || fail "missing $program (make deps installs it)"
done

# ImageMagick 7 (Debian 13) is "magick"; its "convert" prints a stray "list" before an -fx result.
im=convert
command -v magick >/dev/null && im=magick

rm -rf "$work"
quiz="$work/Mein Quiz"
mkdir -p "$quiz"
# The EXIF orientation 6 (turn 90° clockwise to show) that a phone held upright writes.
exif_turned() { # in out
    { head -c 2 "$1"
      printf '\xFF\xE1\x00\x22Exif\x00\x00MM\x00\x2A\x00\x00\x00\x08\x00\x01'
      printf '\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
      tail -c +3 "$1"; } >"$2"
}
convert "$sample/Rotfuchs.jpg" -resize '1600x1200!' -quality 95 "$quiz/Rotfuchs.jpg"
# Stored turned a quarter to the left, as the sensor saw it: upright only by its EXIF data.
convert "$sample/Europaeischer_Braunbaer.jpg" -resize '1600x1200!' -rotate -90 -quality 95 \
    "$work/side.jpg"
exif_turned "$work/side.jpg" "$quiz/Europäischer Braunbär.JPG"
# Every photo 4:3, so that the game shows each with plain bands above and below (smoke.sh whole).
convert "$sample/Koenigstiger.jpg" -resize '1200x900!' -alpha set -fuzz 12% -transparent white \
    "$quiz/Königstiger.png"
convert "$sample/Fischotter.jpg" -resize '1024x768!' "$quiz/Fischotter.jpeg"
# What a phone saves, written by libheif's encoder (ImageMagick 7 of Debian 13 writes no HEIC).
convert "$sample/Dingo.jpg" -resize '1600x1200!' "$work/Dingo.png"
heif-enc -q 90 -o "$quiz/Dingo.heic" "$work/Dingo.png" >/dev/null

unset QT_QPA_PLATFORM LANGUAGE
export LANG=C.UTF-8 XDG_RUNTIME_DIR XDG_CONFIG_HOME="$work/config"
XDG_RUNTIME_DIR=$(mktemp -d)
scratch=$(mktemp -d)
editor_pid="" xvfb_pid=""
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    # The game Play started, by the window it opened.
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
exec 3>"$scratch/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$scratch/display")"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

"$editor" "$quiz" >"$scratch/editor.log" 2>&1 &
editor_pid=$!
window() { # a name pattern: the id of its window, waiting for it
    local id=""
    for _ in $(seq 150); do
        kill -0 "$editor_pid" 2>/dev/null || { cat "$scratch/editor.log"; fail "the editor ended"; }
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "no window named $1"
}
key() { # keys, to the window that has the focus
    xdotool key --delay 60 "$@"
    sleep 0.4
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.3
}

# Step 1: the folder holds photos and no quiz: the editor offers to make an animal of each.
main=$(window "Mein Quiz.*Morvaskel Quiz Editor")
box=$(window "^Morvaskel Quiz Editor$")
xdotool windowfocus --sync "$box" 2>/dev/null || true
sleep 0.5
key Return
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 1
# Rows in name order: Dingo, Europäischer Braunbär, Fischotter, Königstiger, Rotfuchs; the last
# one's name is current.
# Step 2: a short name for the fox: Right to Short name, Return, type, Return.
key Right Return
type_text "Fuchs"
key Return
# Step 3: rename the otter (two rows up): Ctrl+R, type the new name, Return.
key Left Up Up ctrl+r ctrl+a
type_text "Eurasischer Fischotter"
key Return
# Step 4: the tiger off level 1: down to its row, right to Level 1, Return ticks it off.
key Down Right Right Return
# Step 5: save.
key ctrl+s
sleep 1
import -window "$main" "$shot"

table=$(cat "$quiz/animals.tsv")
expected=$(printf 'Name\tKurzname\tLevel\tUmlaut\nDingo\t\t1234\t\nEuropäischer Braunbär\t\t1234\t\nEurasischer Fischotter\t\t1234\t\nKönigstiger\t\t234\t\nRotfuchs\tFuchs\t1234\t')
[ "$table" = "$expected" ] || { printf '%s\n' "$table"; fail "the saved table is not the edited one"; }
for picture in Dingo Europäischer_Braunbär Eurasischer_Fischotter Königstiger Rotfuchs; do
    [ -f "$quiz/pics/$picture.jpg" ] || fail "no pics/$picture.jpg"
done
size() { identify -format '%wx%h' "$quiz/pics/$1.jpg"; }
[ "$(size Rotfuchs)" = 400x300 ] || fail "Rotfuchs is $(size Rotfuchs)"
[ "$(size Dingo)" = 400x300 ] || fail "the HEIC photo became $(size Dingo)"
# Upright from its EXIF data: wider than tall, as the photo was taken (stored, it is 1200 x 1600).
[ "$(size Europäischer_Braunbär)" = 400x300 ] || fail "the bear is $(size Europäischer_Braunbär)"
[ "$(size Königstiger)" = 400x300 ] || fail "the tiger is $(size Königstiger)"
# Where the PNG was see-through, the JPEG is white.
corner=$("$im" "$quiz/pics/Königstiger.jpg" -crop 4x4+0+0 +repage -format '%[fx:mean]' info:)
awk "BEGIN { exit !($corner > 0.93) }" || fail "the tiger's transparent corner came out $corner"
# The photos themselves are left as they were.
[ -f "$quiz/Königstiger.png" ] && [ -f "$quiz/Europäischer Braunbär.JPG" ] &&
    [ -f "$quiz/Dingo.heic" ] || fail "a photo is gone"
"$tool" check "$quiz" || fail "check finds problems in the saved quiz"

# Step 6: Play starts the game beside the editor on the folder.
key F5
game_window=""
for _ in $(seq 150); do
    game_window=$(xwininfo -name Morvaskel 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$game_window" ] && break
    sleep 0.1
done
[ -n "$game_window" ] || fail "Play started no game window"
game_pid=$(xdotool getwindowpid "$game_window" 2>/dev/null || true)
sleep 1
import -window "$game_window" "${shot%.png}-game.png"
[ -n "$game_pid" ] && kill "$game_pid" && game_pid=""
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
editor_pid=""
echo "editor: done"

# The saved folder played by the real game: a question shows a whole picture.
"$smoke" "$game" "$quiz" "${shot%.png}-played.png" whole argument
