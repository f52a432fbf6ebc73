#!/usr/bin/env bash
# Draws the application icon (an alarm clock) at the sizes the desktop asks for.
# Needs ImageMagick. Run from the repository root: res/tools/make-app-icon.sh
set -euo pipefail
out=res/icons
mkdir -p "$out"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 256x256 xc:none \
  -fill '#c0392b' -stroke '#7b241c' -strokewidth 6 \
  -draw 'circle 62,52 62,18' -draw 'circle 194,52 194,18' \
  -stroke '#555555' -strokewidth 14 -draw 'line 70,218 46,244' -draw 'line 186,218 210,244' \
  -fill '#e74c3c' -stroke '#922b21' -strokewidth 8 -draw 'circle 128,140 128,44' \
  -fill '#fdfefe' -stroke '#922b21' -strokewidth 4 -draw 'circle 128,140 128,62' \
  -stroke '#2c3e50' -strokewidth 10 -draw 'line 128,140 128,86' \
  -stroke '#2c3e50' -strokewidth 8 -draw 'line 128,140 166,158' \
  -fill '#2c3e50' -stroke none -draw 'circle 128,140 128,130' \
  "$master"
for size in 16 24 32 48 64 128 256; do
  convert "$master" -resize ${size}x${size} "$out/tockwell-$size.png"
done
