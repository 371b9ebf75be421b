#!/usr/bin/env bash
# Regenerates every picture in pics/ from the Tux Paint stamps of Debian's tuxpaint-stamps-default.
#
# sources.tsv names, for every animal of animals.tsv, the stamp it is made from (a path below
# the stamps' animals folder). Each stamp is flattened onto white, scaled to fill 380 x 380 (the
# game shows pictures unscaled in a 400 x 400 box; most stamps are much smaller; proportions
# kept) and written, without metadata, as a baseline JPEG of quality 88 to
# pics/<Name, trimmed, spaces as _>.jpg. Safe to run again: the same stamps give the same files.
#
# Usage: ./make-pics.sh      (STAMPS=<folder> picks another copy of the animals stamps)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
stamps=${STAMPS:-/usr/share/tuxpaint/stamps/animals}
table=$here/animals.tsv
sources=$here/sources.tsv
pics=$here/pics

need_packages() {
    echo "make-pics.sh: $1" >&2
    echo "make-pics.sh: install them with: apt-get install imagemagick tuxpaint-stamps-default" >&2
    exit 1
}
convert -version 2>/dev/null | grep -q '^Version: ImageMagick' ||
    need_packages "ImageMagick's convert is missing"
[ -d "$stamps" ] || need_packages "the Tux Paint stamps are missing ($stamps)"

# The picture name of a catalogue name: trimmed, each space an underscore.
picture_name() {
    local name=$1
    name=${name#"${name%%[![:space:]]*}"}
    name=${name%"${name##*[![:space:]]}"}
    printf '%s.jpg' "${name// /_}"
}

# The names of the table (first field; no comments, no header) and of sources.tsv must agree.
table_names=$(awk -F'\t' 'NR > 1 && !/^#/ && NF { print $1 }' "$table" | LC_ALL=C sort)
source_names=$(awk -F'\t' 'NR > 1 && !/^#/ && NF { print $1 }' "$sources" | LC_ALL=C sort)
if [ "$table_names" != "$source_names" ]; then
    echo "make-pics.sh: animals.tsv and sources.tsv do not name the same animals:" >&2
    diff <(echo "$table_names") <(echo "$source_names") >&2 || true
    exit 1
fi
dups=$(echo "$source_names" | uniq -d)
[ -z "$dups" ] || { echo "make-pics.sh: named twice in sources.tsv: $dups" >&2; exit 1; }

mkdir -p "$pics"
made=()
while IFS=$'\t' read -r name stamp _; do
    case $name in '' | '#'*) continue ;; esac
    src=$stamps/$stamp
    [ -f "$src" ] || need_packages "stamp not found: $src"
    out=$(picture_name "$name")
    case $out in */* | .* ) echo "make-pics.sh: bad name: $name" >&2; exit 1 ;; esac
    convert "$src" -background white -alpha remove -alpha off \
        -filter Lanczos -resize '380x380' -colorspace sRGB -type TrueColor \
        -strip -interlace none -quality 88 "jpg:$pics/$out.tmp"
    mv -f "$pics/$out.tmp" "$pics/$out"
    made+=("$out")
    echo "$out  <-  $stamp ($(identify -format '%wx%h' "$pics/$out"))"
done < <(tail -n +2 "$sources")

# Pictures that no animal uses any longer are only reported, never deleted.
for f in "$pics"/*.jpg; do
    [ -e "$f" ] || continue
    base=${f##*/}
    printf '%s\n' "${made[@]}" | grep -qxF -- "$base" ||
        echo "make-pics.sh: note: pics/$base belongs to no animal of animals.tsv" >&2
done
echo "${#made[@]} pictures in pics/"
