#!/usr/bin/env bash
# Installs the Debian packages of a group, and only those missing:
#   play   building and playing the game (make play)
#   check  play, and what the quick tests need besides (make check)
#   test   check, and the sanitizer build, the real window, the package and the Windows check
#          (make test; the default)
#   fuzz   play, and clang with its sanitizer run-time (make fuzz)
# The names are ones that Debian 12 and Debian 13 both have.
set -euo pipefail

group=${1:-test}

# Qt's German texts make its own dialogs and context menus German too.
play=(cmake ninja-build g++ make qt6-base-dev libgl-dev libqt6svg6 fonts-dejavu-core
      qt6-translations-l10n)
# The benchmarks build and run once in the tests.
check=("${play[@]}" libbenchmark-dev)
clang=(clang libclang-rt-dev)
# The real window under Xvfb; the package: dpkg-dev (shlibdeps), lintian, and the AppStream and
# desktop entry validators; MinGW-w64 and Wine: the Windows build of the plain C++ parts.
test=("${check[@]}" "${clang[@]}" xvfb xauth x11-utils xdotool imagemagick
      dpkg-dev file lintian appstream desktop-file-utils
      g++-mingw-w64-x86-64-posix wine64 wine)
fuzz=("${play[@]}" "${clang[@]}")

case $group in
play) packages=("${play[@]}") ;;
check) packages=("${check[@]}") ;;
test) packages=("${test[@]}") ;;
fuzz) packages=("${fuzz[@]}") ;;
*)
    echo "usage: $0 [play|check|test|fuzz]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
