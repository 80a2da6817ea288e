#!/usr/bin/env bash
# Synthesises the game's sound effects into assets/sound/ with sox. The WAV
# files are committed, so building never needs this; run it again only to
# change a sound. Every sound is 44.1 kHz, 16-bit mono and peaks near -3 dBFS.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sound"
command -v sox >/dev/null || { echo "make-sounds: sox is missing (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

format=(-r 44100 -c 1 -b 16)

# tone <file> <seconds> <synth arguments...>: one mono voice.
tone() {
    local file="$1" seconds="$2"
    shift 2
    sox -n "${format[@]}" "$work/$file" synth "$seconds" "$@"
}

# A block clicks into a socket: a bright two-note pluck over a tiny click.
tone snap-a.wav 0.09 pluck G6
tone snap-b.wav 0.09 pluck D7
tone snap-click.wav 0.012 whitenoise
sox -m "$work/snap-a.wav" "$work/snap-b.wav" "$work/snap-click.wav" "${format[@]}" "$out/snap.wav" \
    highpass 400 fade q 0.001 0.09 0.07 norm -3

# A block comes out of a socket: a short downward sweep.
tone pop.wav 0.1 sine 950:280
sox "$work/pop.wav" "${format[@]}" "$out/pop.wav" fade q 0.002 0.1 0.07 norm -3

# A block lands on the canvas: a soft, low thud.
tone hit-body.wav 0.32 sine 130:48
tone hit-air.wav 0.06 brownnoise
sox -m "$work/hit-body.wav" "$work/hit-air.wav" "${format[@]}" "$out/low_hit.wav" \
    lowpass 900 fade q 0.003 0.32 0.26 norm -3

# The first chapter is solved: a rising A-minor arpeggio that rings out.
notes=(A3 C4 E4 A4 C5)
mix=()
for index in "${!notes[@]}"; do
    delay="$(printf '0.%02d' $((index * 9)))"
    tone "sting-$index.wav" 2.2 pluck "${notes[$index]}"
    sox "$work/sting-$index.wav" "$work/sting-delayed-$index.wav" pad "$delay" 0
    mix+=("$work/sting-delayed-$index.wav")
done
sox -V1 -m "${mix[@]}" "${format[@]}" "$out/chapter1_sting.wav" \
    reverb 45 50 80 trim 0 2.5 fade q 0.005 2.5 1.3 norm -3

for sound in snap pop low_hit chapter1_sting; do
    printf 'make-sounds: %-16s %s s\n' "$sound" "$(soxi -D "$out/$sound.wav")"
done
