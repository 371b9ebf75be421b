#!/usr/bin/env bash
# The README's short path with photos as a camera leaves them: pics/ of large photos (a PNG, an
# upper-case .JPG, a name with a space and an umlaut), then init, fit, build, check, and the
# real game plays a question showing the whole picture.
# Usage: madequiz.sh TOOL GAME-BINARY SAMPLE-PICS WORK-FOLDER SCREENSHOT.png
set -euo pipefail
tool=$1 game=$2 sample=$3 work=$4 shot=$5
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work/pics"
# 4:3 photos of 1600 x 1200 from the sample's pictures: fitted, each is 400 x 300.
photo() { # sample picture, photo name
    local w h
    w=$(identify -format %w "$sample/$1") h=$(identify -format %h "$sample/$1")
    # Padded with white to 4:3 first, so that no stretching shows.
    if [ $((w * 3)) -ge $((h * 4)) ]; then h=$((w * 3 / 4)); else w=$((h * 4 / 3)); fi
    convert "$sample/$1" -background white -gravity center -extent "${w}x${h}" \
        -resize '1600x1200!' -quality 95 "$work/pics/$2"
}
photo Rotfuchs.jpg Rotfuchs.jpg
photo Koenigstiger.jpg Königstiger.png
photo Europaeischer_Braunbaer.jpg "Europäischer Braunbär.JPG"
photo Fischotter.jpg Fischotter.jpeg

"$tool" init "$work"
"$tool" fit "$work"
"$tool" build "$work/animals.tsv" -o "$work/morvaskel.dat"
"$tool" check "$work"
"$here/smoke.sh" "$game" "$work" "$shot" whole
