#!/usr/bin/env bash
# Runs a program on a virtual X server of its own, gone when the program ends.
#   tools/on-own-display.sh [--screen WxHxDEPTH] <program> [arguments...]
# Windows that share an X server take its keyboard from one another: with no
# window manager the keyboard goes to the window under the pointer, so a test
# window shown later takes it from one that is pressing keys, whose focused
# control is then none. Xvfb picks a free display itself (-displayfd), so any
# number of these may start at once, unlike `xvfb-run -a`, whose guesses can
# meet.
set -euo pipefail

screen="1600x1200x24"
if [[ "${1:-}" == --screen ]]; then
    screen="${2:?--screen needs a size such as 1024x700x24}"
    shift 2
fi
if [[ $# -eq 0 ]]; then
    echo "usage: $0 [--screen WxHxDEPTH] program [arguments...]" >&2
    exit 2
fi
if ! command -v Xvfb >/dev/null; then
    echo "$0: Xvfb is not installed (Debian package xvfb)" >&2
    exit 2
fi

coproc xvfb { exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset 2>/dev/null; }
server="$xvfb_PID"
stop_server() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 143' TERM INT

# Xvfb writes the display's number once it takes connections.
number=""
if ! read -r -t "${QUORVANE_TEST_WAIT_SECONDS:-60}" number <&"${xvfb[0]}" || [[ ! "$number" =~ ^[0-9]+$ ]]; then
    echo "$0: Xvfb did not start a display" >&2
    exit 1
fi

status=0
DISPLAY=":$number" XAUTHORITY=/dev/null "$@" || status=$?
exit "$status"
