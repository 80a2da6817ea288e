#!/usr/bin/env bash
# Synthesises the start-up story video into assets/video/ with ffmpeg: four
# seconds of a grid of light resolving out of noise over a slow hum. WebM
# (VP8 video, Vorbis audio) plays through GStreamer's base and good plugins,
# so the game needs no H.264 decoder. The file is committed, so building never
# needs this; run it again only to change the video.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/video"
command -v ffmpeg >/dev/null || { echo "make-video: ffmpeg is missing (apt-get install ffmpeg)" >&2; exit 1; }
mkdir -p "$out"

seconds=4
ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=0x04140a:s=640x360:r=24:d=${seconds}" \
    -f lavfi -i "sine=frequency=110:sample_rate=44100:duration=${seconds}" \
    -filter_complex "\
[0:v]noise=alls=25:allf=t,\
drawgrid=w=40:h=40:t=1:c=0x2cff6f@0.55,\
drawbox=x=300:y=160:w=40:h=40:c=0x2cff6f@0.9:t=fill,\
fade=t=in:st=0:d=1,fade=t=out:st=3:d=1,format=yuv420p[v];\
[1:a]volume=0.4,afade=t=in:st=0:d=1,afade=t=out:st=3:d=1[a]" \
    -map "[v]" -map "[a]" \
    -c:v libvpx -b:v 180k -maxrate 220k -bufsize 300k -deadline good -cpu-used 4 \
    -c:a libvorbis -q:a 2 -ac 1 \
    "$out/mnemonic.webm"

size=$(stat -c %s "$out/mnemonic.webm")
echo "make-video: wrote assets/video/mnemonic.webm ($size bytes)"
