#!/usr/bin/env bash
# Checks an installation as a desktop sees it: the menu entry validates and names a program and
# a game folder that exist, the icons have their sizes, the AppStream metainfo validates, the
# manual pages read without warnings.
# Usage: installed.sh ROOT PREFIX VERSION   (files lie in ROOT/PREFIX, the entry names PREFIX)
set -euo pipefail
root=$1 prefix=$2 version=$3
id=io.github.morvaskel.Morvaskel
share="$root$prefix/share"
fail() { echo "FAIL: $*"; exit 1; }

entry="$share/applications/$id.desktop"
[ -f "$entry" ] || fail "no menu entry $entry"
hints=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate says: $hints"
value() { sed -n "s/^$1=//p" "$entry"; }

# Exec is a command line: a quoted program has " ` $ \ escaped, and every \ doubled once more.
exec_program() { # the Exec line
    local program=${1//\\\\/\\}
    if [[ $program == \"*\" ]]; then
        program=${program:1:-1}
        program=$(sed 's/\\\(.\)/\1/g' <<<"$program")
    fi
    echo "$program"
}
program=$(exec_program "$(value Exec)")
path=$(value Path)
path=${path//\\\\/\\}
echo "Exec: $program"
echo "Path: $path"
[ -x "$root$program" ] || fail "Exec names $program, which is not an installed program"
[ -f "$root$path/morvaskel.dat" ] && [ -d "$root$path/pics" ] || fail "Path $path is no game folder"
[ "$(value Icon)" = "$id" ] || fail "Icon is not $id"
[ "$(value Categories)" = "Game;KidsGame;" ] || fail "Categories: $(value Categories)"

# The quiz editor's entry: its own icon, the editor installed beside the game.
editor_entry="$share/applications/io.github.morvaskel.Editor.desktop"
[ -f "$editor_entry" ] || fail "no menu entry $editor_entry"
hints=$(desktop-file-validate "$editor_entry" 2>&1) || fail "desktop-file-validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate says: $hints"
editor_program=$(exec_program "$(sed -n 's/^Exec=//p' "$editor_entry")")
[ -x "$root$editor_program" ] || fail "the editor's Exec names $editor_program, not an installed program"
[ "$(dirname "$editor_program")" = "$(dirname "$program")" ] || fail "the editor is not beside the game"
[ "$(sed -n 's/^Icon=//p' "$editor_entry")" = io.github.morvaskel.Editor ] || fail "editor icon"

for icon_id in "$id" io.github.morvaskel.Editor; do
    for size in 16 22 24 32 48 64 128 256; do
        icon="$share/icons/hicolor/${size}x${size}/apps/$icon_id.png"
        [ -f "$icon" ] || fail "no $icon"
        got=$(identify -format '%wx%h' "$icon")
        [ "$got" = "${size}x${size}" ] || fail "$icon is $got"
    done
    [ -f "$share/icons/hicolor/scalable/apps/$icon_id.svg" ] || fail "no scalable icon $icon_id"
done

metainfo="$share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
[ "$released" = "$version" ] || fail "the metainfo's newest release is $released, not $version"

for page in man6/morvaskel.6 man1/morvaskel-catalogue.1 man1/morvaskel-editor.1 de/man6/morvaskel.6 \
    de/man1/morvaskel-catalogue.1; do
    file="$share/man/$page.gz"
    gzip -t "$file" || fail "$file is not gzip"
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done
zcat "$share/man/man6/morvaskel.6.gz" | grep -qF "$path" || fail "morvaskel(6) does not name $path"
zcat "$share/man/de/man6/morvaskel.6.gz" | grep -qF "$path" ||
    fail "the German morvaskel(6) does not name $path"
[ -f "$share/doc/morvaskel/copyright" ] || fail "no copyright file"
head=$(zcat "$share/doc/morvaskel/changelog.gz" | head -n1)
[[ $head == "morvaskel ($version) "* ]] || fail "changelog starts: $head"
echo "installation in $root$prefix: all well"
