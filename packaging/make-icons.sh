#!/usr/bin/env bash
# Renders the hicolor PNG icons and the Windows .ico from the SVG (Debian packages librsvg2-bin,
# imagemagick). Run after changing it.
set -euo pipefail
cd "$(dirname "$0")/icons"
for id in io.github.morvaskel.Morvaskel io.github.morvaskel.Editor; do
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "hicolor/${size}x${size}/apps"
        rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
    done
done
id=io.github.morvaskel.Morvaskel
# Windows takes them as one .ico (ImageMagick).
convert hicolor/{16x16,32x32,48x48,64x64,256x256}/apps/$id.png ../morvaskel.ico
