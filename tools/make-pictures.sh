#!/usr/bin/env bash
# Makes the game's pictures from their sources and keeps them in assets/:
#   assets/story/source/*.svg     -> assets/story/*.png     (story illustrations)
#   assets/tutorial/source/*.svg  -> assets/tutorial/*.png  (tutorial pictures)
#   assets/app/source/*.svg       -> assets/app/*.png       (cover, title, background)
# The chapter-2 illustrations' sources are written by make-voxel-illustrations.py.
# With a build folder, the tutorial's block pictures are drawn by the game's own
# block views too (needs Xvfb):
#   tools/make-pictures.sh [build-folder]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v rsvg-convert >/dev/null || { echo "make-pictures: rsvg-convert is missing (package librsvg2-bin)" >&2; exit 1; }

python3 "$root/tools/make-voxel-illustrations.py"

# rasterise <folder> <width> <height>: every source SVG of the folder at that size;
# 0 keeps the drawing's own size.
rasterise() {
    local folder="$root/assets/$1" size=()
    [[ "$2" -gt 0 ]] && size=(--width "$2" --height "$3")
    for source in "$folder"/source/*.svg; do
        rsvg-convert "${size[@]}" --format png --output "$folder/$(basename "${source%.svg}").png" "$source"
    done
}

# Illustrations are shown at most 200 points high: twice that for high-density screens.
rasterise story 400 400
rasterise tutorial 0 0
rasterise app 0 0

if [[ $# -ge 1 ]]; then
    build="$(cd "$1" && pwd)"
    cmake --build "$build" --target quorvane_tutorial_block_pictures
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    (cd "$scratch" && xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$build/tools/tutorial-block-pictures/quorvane_tutorial_block_pictures" "$root/assets/tutorial")
fi
