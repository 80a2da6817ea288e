#!/usr/bin/env bash
# Draws the title screen's cover and title and the application icon with
# ffmpeg: a dark grid of lit cells (the game's pictures are grids of cubes)
# and the game's name in DejaVu Sans Bold. The files are committed, so
# building never needs this; run it again only to change the artwork.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
images="$root/assets/images"
icons="$root/assets/icons"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v ffmpeg >/dev/null || { echo "make-artwork: ffmpeg is missing (apt-get install ffmpeg)" >&2; exit 1; }
[ -f "$font" ] || { echo "make-artwork: $font is missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
mkdir -p "$images" "$icons"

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

# The cover: 1600 x 1000, deep blue to black, a faint grid, the picture to the right.
ff -f lavfi -i "gradients=s=1600x1000:c0=0x0b1f33:c1=0x02050a:x0=0:y0=0:x1=0:y1=1000:d=1,format=rgb24" \
   -vf "drawgrid=w=40:h=40:t=1:c=0x2cff6f@0.08,$(cells 36 1000 300)" -frames:v 1 "$images/cover.png"

# The title: the name in green on a transparent strip.
ff -f lavfi -i "color=c=black@0.0:s=1200x240,format=rgba" \
   -vf "drawtext=fontfile=$font:text=QUORVANE:fontsize=170:fontcolor=0x2cff6f:x=(w-text_w)/2:y=(h-text_h)/2:shadowcolor=0x000000@0.6:shadowx=4:shadowy=6" \
   -frames:v 1 "$images/project_title.png"

# The icon: the picture's cells on a dark tile, drawn large and scaled down.
ff -f lavfi -i "color=c=0x0b1f33:s=512x512,format=rgb24" \
   -vf "drawbox=x=0:y=0:w=512:h=512:c=0x2cff6f@0.9:t=12,$(cells 30 16 16)" -frames:v 1 "$icons/quorvane-512.png"
for size in 16 24 32 48 64 128 256; do
    ff -i "$icons/quorvane-512.png" -vf "scale=${size}:${size}:flags=lanczos" -frames:v 1 "$icons/quorvane-$size.png"
done
echo "make-artwork: wrote assets/images/{cover,project_title}.png and assets/icons/quorvane-*.png"
