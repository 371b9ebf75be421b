#!/usr/bin/env bash
# morvaskel-editor's --help and --version with no display, in English and, on a German desktop,
# in German; and every text of the editor translated.
# Usage: cli.sh EDITOR VERSION LUPDATE EDITOR-SOURCES SCRATCH
set -euo pipefail
editor=$1 version=$2 lupdate=$3 sources=$4 scratch=$5
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
rm -rf "$scratch" && mkdir -p "$scratch"

out=$(env -u LANGUAGE LANG=C.UTF-8 LC_ALL= "$editor" --version)
[ "$out" = "morvaskel-editor $version" ] || fail "--version: $out"
out=$(env -u LANGUAGE LANG=C.UTF-8 LC_ALL= "$editor" --help)
grep -q '^Usage: morvaskel-editor \[options\] \[FOLDER\]' <<<"$out" || fail "--help: $out"
grep -q 'Show this help.' <<<"$out" || fail "--help in English: $out"
out=$(env -u LC_ALL LANGUAGE=de LANG=de_DE.UTF-8 "$editor" --help)
grep -q 'Zeigt diese Hilfe.' <<<"$out" || fail "--help on a German desktop: $out"
grep -q 'Macht aus Fotos ein Morvaskel-Quiz' <<<"$out" || fail "--help on a German desktop: $out"
# German only when it comes first.
out=$(env -u LC_ALL LANGUAGE=en:de LANG=de_DE.UTF-8 "$editor" --help)
grep -q 'Show this help.' <<<"$out" || fail "--help with English first: $out"
status=0
"$editor" one two >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" = 2 ] && grep -q "Only one FOLDER" "$scratch/err" || fail "two folders: $status $(cat "$scratch/err")"

# The translation is complete: every source text of the sources now has a finished German one.
cp "$sources/translations/morvaskel-editor_de.ts" "$scratch/de.ts"
"$lupdate" -silent -locations none "$sources" -ts "$scratch/de.ts" >/dev/null
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$scratch/de.ts"; then
    fail "texts without a finished German translation (run the target update_translations)"
fi
echo "all well"
