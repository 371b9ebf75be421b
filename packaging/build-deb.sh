#!/usr/bin/env bash
# Builds the Debian package in its own build folder: a release build with Debian's hardening
# flags, the game in /usr/games as Debian wants games. Prints the package's path last.
# Usage: build-deb.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
source=$1 build=$2
# Every time stamp in the package is the last commit's, so that two builds make the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_INSTALL_BINDIR=games \
      "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection" \
      "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build "$build" --target package >/dev/null
ls "$build"/morvaskel_*.deb
