#!/usr/bin/env bash
# Installs a build twice, as a user and as a packager would, with a prefix given only now, and
# checks that each installation names its own paths.
# Usage: install-layout.sh BUILD-FOLDER SCRATCH VERSION
set -euo pipefail
build=$1 scratch=$2 version=$3
here=$(dirname "$0")
rm -rf "$scratch"

# A prefix with a space, chosen at install time.
prefix="$scratch/my games/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null
"$here/installed.sh" "" "$prefix" "$version"

# Into a staging root: the entry names the prefix, not the staging folder.
DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/morvaskel >/dev/null
"$here/installed.sh" "$scratch/root" /opt/morvaskel "$version"
! grep -rq "$scratch/root" "$scratch/root/opt/morvaskel/share/applications" ||
    { echo "FAIL: the entry names the staging folder"; exit 1; }
