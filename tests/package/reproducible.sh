#!/usr/bin/env bash
# Two builds of the package in the same folder, the second from a cleaned tree, make the same
# bytes: every time stamp is the last commit's.
# Usage: reproducible.sh SOURCE-FOLDER SCRATCH
set -euo pipefail
source=$1 scratch=$2
build=$scratch/build
rm -rf "$scratch"
mkdir -p "$scratch"
first=$("$source/packaging/build-deb.sh" "$source" "$build" | tail -n1)
cp "$first" "$scratch/first.deb"
cmake --build "$build" --target clean >/dev/null
sleep 1 # a second later, so that a time stamp of the build would differ
second=$("$source/packaging/build-deb.sh" "$source" "$build" | tail -n1)
if ! cmp "$scratch/first.deb" "$second"; then
    command -v diffoscope >/dev/null && diffoscope "$scratch/first.deb" "$second" | head -n 40
    echo "FAIL: the two builds differ"
    exit 1
fi
echo "the same $(stat -c %s "$second") bytes twice: $(sha256sum <"$second" | cut -d' ' -f1)"
