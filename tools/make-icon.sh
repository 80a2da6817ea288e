#!/usr/bin/env bash
# Draws the application icon with ffmpeg: lit cells of a 16 x 16 picture on a
# dark tile (the game's pictures are grids of cubes), at every size a desktop
# asks for. The files are committed, so building never needs this; run it
# again only to change the icon.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$root/assets/icons"
command -v ffmpeg >/dev/null || { echo "make-icon: ffmpeg is missing (apt-get install ffmpeg)" >&2; exit 1; }
mkdir -p "$icons"

ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

# Lit cells of a 16 x 16 picture: a diagonal band and a ring, as drawbox calls.
cells() {
    local size=$1 origin_x=$2 origin_y=$3 boxes="" x y colour
    for y in $(seq 0 15); do
        for x in $(seq 0 15); do
            colour=""
            if [ $(( (x - y) * (x - y) )) -le 1 ]; then colour=0x2cff6f
            elif [ $(( (x - 8) * (x - 8) + (y - 8) * (y - 8) )) -ge 30 ] && [ $(( (x - 8) * (x - 8) + (y - 8) * (y - 8) )) -le 48 ]; then colour=0x3aa0ff
            fi
            [ -n "$colour" ] && boxes+="drawbox=x=$((origin_x + x * size + 1)):y=$((origin_y + y * size + 1)):w=$((size - 2)):h=$((size - 2)):c=${colour}@0.85:t=fill,"
        done
    done
    printf '%s' "${boxes%,}"
}

# The icon: the picture's cells on a dark tile, drawn large and scaled down.
ff -f lavfi -i "color=c=0x0b1f33:s=512x512,format=rgb24" \
   -vf "drawbox=x=0:y=0:w=512:h=512:c=0x2cff6f@0.9:t=12,$(cells 30 16 16)" -frames:v 1 "$icons/quorvane-512.png"
for size in 16 24 32 48 64 128 256; do
    ff -i "$icons/quorvane-512.png" -vf "scale=${size}:${size}:flags=lanczos" -frames:v 1 "$icons/quorvane-$size.png"
done
echo "make-icon: wrote assets/icons/quorvane-*.png"
