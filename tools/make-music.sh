#!/usr/bin/env bash
# Synthesises the game's music into assets/music/ with sox: two calm
# background pieces that take turns and the looped layer under a solved
# level. The OGG files are committed, so building never needs this; run it
# again only to change the music. Every piece is 22.05 kHz mono Vorbis, a
# whole number of bars long and faded at both ends so that it loops cleanly.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/music"
command -v sox >/dev/null || { echo "make-music: sox is missing (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

format=(-r 22050 -c 1 -b 16)

# melody <file> <seconds per note> <voice> <notes...>: one note after the
# other, each plucked or sung for the same length; "-" is a rest.
melody() {
    local file="$1" step="$2" voice="$3"
    shift 3
    local parts=() index=0
    for note in "$@"; do
        local part="$work/$file-$index.wav"
        if [[ "$note" == "-" ]]; then
            sox -n "${format[@]}" "$part" trim 0 "$step"
        else
            sox -n "${format[@]}" "$part" synth "$step" "$voice" "$note" fade q 0.01 "$step" 0.25
        fi
        parts+=("$part")
        index=$((index + 1))
    done
    sox "${parts[@]}" "$work/$file.wav"
}

# pad <file> <seconds> <notes...>: a soft sustained chord.
pad() {
    local file="$1" seconds="$2"
    shift 2
    local voices=()
    for note in "$@"; do
        voices+=(sine "$note")
    done
    sox -n "${format[@]}" "$work/$file.wav" synth "$seconds" "${voices[@]}" fade h 0.4 "$seconds" 0.6 vol 0.35
}

# chords <file> <seconds per chord> <chord...>: pads one after the other;
# a chord is its notes joined by ":".
chords() {
    local file="$1" step="$2"
    shift 2
    local parts=() index=0
    for chord in "$@"; do
        IFS=: read -r -a notes <<<"$chord"
        pad "$file-chord-$index" "$step" "${notes[@]}"
        parts+=("$work/$file-chord-$index.wav")
        index=$((index + 1))
    done
    sox "${parts[@]}" "$work/$file.wav"
}

# piece <name> <melody file> <pad file>: mixes, polishes and encodes. The
# fade's end is given in seconds: after the reverb, sox halves a length
# counted from the end.
piece() {
    local name="$1" tune="$2" bed="$3" seconds
    seconds="$(soxi -D "$work/$tune.wav")"
    sox -m "$work/$tune.wav" "$work/$bed.wav" "$work/$name.wav" \
        reverb 30 50 60 channels 1 fade q 0.02 "$seconds" 0.02 norm -4
    sox "$work/$name.wav" -C 2 "$out/$name.ogg"
}

# First background piece: A minor, gently rising, 8 s.
melody tune1 0.5 pluck A4 C5 E5 C5 G4 B4 D5 B4 F4 A4 C5 A4 E4 G4 B4 G4
chords bed1 2 A2:E3:A3 G2:D3:G3 F2:C3:F3 E2:B2:E3
piece DozodavUvavove tune1 bed1

# Second background piece: C major, a slower answer to the first, 8 s.
melody tune2 0.5 pluck E5 - G5 E5 D5 - C5 D5 E5 - A4 C5 D5 - G4 -
chords bed2 2 C3:G3:E4 A2:E3:C4 F2:C3:A3 G2:D3:B3
piece DozodavUvavove2 tune2 bed2

# Result layer: a bright, quiet arpeggio that loops under a solved level, 4 s.
melody tune3 0.25 sine A5 E5 C6 E5 A5 E5 B5 E5 G5 D5 B5 D5 G5 D5 A5 D5
chords bed3 2 A3:C4:E4 G3:B3:D4
piece chapter1_result_layer tune3 bed3

for name in DozodavUvavove DozodavUvavove2 chapter1_result_layer; do
    # soxi misreads the length of mono Vorbis files; decoding tells the truth.
    seconds="$(sox "$out/$name.ogg" -n stat 2>&1 | awk '/^Length/ {print $3}')"
    printf 'make-music: %-22s %s s, %s bytes\n' "$name" "$seconds" "$(stat -c %s "$out/$name.ogg")"
done
