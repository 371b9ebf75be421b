#!/usr/bin/env bash
# Unpacks the .deb into a scratch root, checks what it installs, and starts the installed game
# under Xvfb as the menu would: the program of the entry's Exec in the folder of its Path.
# Usage: package.sh PACKAGE.deb SCRATCH VERSION SMOKE-SCRIPT
set -euo pipefail
deb=$1 scratch=$2 version=$3 smoke=$4
here=$(dirname "$0")
rm -rf "$scratch"
mkdir -p "$scratch"
dpkg-deb -I "$deb"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no Qt in Depends"; exit 1; }
# What reads the phones' and cameras' formats: the plugins by name, libheif from the linking.
for needed in qt6-image-formats-plugins libheif1 libheif-plugin-libde265; do
    dpkg-deb -f "$deb" Depends | grep -q "$needed" || { echo "FAIL: no $needed in Depends"; exit 1; }
done
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n ||
    { echo "FAIL: Qt's translations not recommended"; exit 1; }
dpkg -x "$deb" "$scratch/root"
for program in usr/games/morvaskel usr/games/morvaskel-catalogue; do
    file "$scratch/root/$program" | grep -q ', stripped' || { echo "FAIL: $program not stripped"; exit 1; }
done
"$here/installed.sh" "$scratch/root" /usr "$version"

entry="$scratch/root/usr/share/applications/io.github.morvaskel.Morvaskel.desktop"
program=$(sed -n 's/^Exec=//p' "$entry")
path=$(sed -n 's/^Path=//p' "$entry")
"$smoke" "$scratch/root$program" "$scratch/root$path" "$scratch/installed-window.png"
