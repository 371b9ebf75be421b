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

# Qt's German texts make its own dialogs and context menus German too. Photos from phones and
# cameras: WebP and TIFF through Qt's plugins, HEIC and AVIF through libheif, svgz through zlib.
# Qt Linguist's tools and CMake's module for them build the catalogue tool's German.
play=(cmake ninja-build g++ make qt6-base-dev libgl-dev libqt6svg6 fonts-dejavu-core
      qt6-translations-l10n qt6-image-formats-plugins pkg-config libheif-dev zlib1g-dev
      qt6-l10n-tools qt6-tools-dev)
# Where the release splits libheif's decoders out (Debian 13), HEIC and AVIF need them.
if apt-cache show libheif-plugin-libde265 >/dev/null 2>&1; then
    play+=(libheif-plugin-libde265 libheif-plugin-dav1d)
fi
# The benchmarks build and run once in the tests; the real window under Xvfb; libheif-examples'
# heif-enc and ImageMagick make the tests' photos; poppler's tools read the worksheet back; the
# AT-SPI bus and a listener on it, weston and Qt's Wayland platform for the app_id, and the
# high-contrast style the feedback colour is measured on. (Orca, for tests/a11y/orca-speech.sh
# by hand: orca speech-dispatcher.)
check=("${play[@]}" libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick libheif-examples
       poppler-utils at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus weston qt6-wayland
       adwaita-qt6)
# The tests' HEIC and AVIF photos: where the release splits libheif's encoders out (Debian 13).
if apt-cache show libheif-plugin-x265 >/dev/null 2>&1; then
    check+=(libheif-plugin-x265 libheif-plugin-aomenc)
fi
# clang-tidy looks for unchecked results in the clang build.
clang=(clang libclang-rt-dev clang-tidy)
# The package: dpkg-dev (shlibdeps), lintian, and the AppStream and desktop entry validators;
# MinGW-w64 and Wine: the Windows build of the plain C++ parts.
test=("${check[@]}" "${clang[@]}" dpkg-dev file lintian appstream desktop-file-utils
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
