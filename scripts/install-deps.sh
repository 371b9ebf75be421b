#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and only those missing.
set -euo pipefail

# clang and its sanitizer run-time: the tests' sanitizer build and the fuzz targets use clang.
# MinGW-w64 and Wine: the Windows build of the plain C++ parts and its tests.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev make qt6-base-dev libgl-dev libqt6svg6
          fonts-dejavu-core xvfb xauth x11-utils xdotool imagemagick
          g++-mingw-w64-x86-64-posix wine64 wine libbenchmark-dev)
# Photos from phones and cameras: WebP and TIFF through Qt's plugins, HEIC and AVIF through
# libheif (Debian 13 keeps its decoders in plugin packages, added below), svgz through zlib;
# libheif-examples' heif-enc and ImageMagick make the tests' photos.
packages+=(qt6-image-formats-plugins libheif-dev libheif-examples zlib1g-dev)
# Qt's German texts; the package: dpkg-dev (shlibdeps), lintian, and the AppStream and
# desktop entry validators.
packages+=(qt6-translations-l10n dpkg-dev file lintian appstream desktop-file-utils)
# The catalogue tool's own German: lupdate and lrelease, and CMake's module for them.
packages+=(qt6-l10n-tools qt6-tools-dev)
# The tests read the worksheet's PDF back with poppler's tools.
packages+=(poppler-utils)
# The accessibility tests: the AT-SPI bus and a listener on it, weston and Qt's Wayland platform
# for the app_id, and the high-contrast style the feedback colour is measured on. (Orca, for
# tests/a11y/orca-speech.sh by hand: orca speech-dispatcher.)
packages+=(at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus weston qt6-wayland adwaita-qt6)

# Where the release splits libheif's decoders out (Debian 13), HEIC and AVIF need them.
if apt-cache show libheif-plugin-libde265 >/dev/null 2>&1; then
    packages+=(libheif-plugin-libde265 libheif-plugin-dav1d)
fi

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
