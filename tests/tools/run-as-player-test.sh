#!/usr/bin/env bash
# tools/run-as-player.sh as the play command uses it, with a program that
# reports who it runs as. Needs root for the sudo cases (CI runs as root);
# as another user only the plain case runs.
set -uo pipefail

script="$1"
failures=0
report='echo "$(id -u):$(id -g):$HOME:${XDG_CONFIG_HOME-none}:${XDG_DATA_HOME-none}:${DISPLAY-none}:$USER"'

# expect <case> <expected stdout> <stderr pattern or empty for none> [env's -u options, then assignments...]
expect() {
    local name="$1" expected="$2" stderr_pattern="$3"
    shift 3
    local out err
    err="$(mktemp)"
    out="$(env -u SUDO_USER "$@" "$script" sh -c "$report" 2>"$err")"
    if [[ "$out" != "$expected" ]]; then
        echo "FAIL $name: printed '$out', expected '$expected'"
        failures=$((failures + 1))
    fi
    local said_right
    if [[ -z "$stderr_pattern" ]]; then [[ ! -s "$err" ]]; else grep -q "$stderr_pattern" "$err"; fi
    said_right=$?
    if [[ $said_right -ne 0 ]]; then
        echo "FAIL $name: said '$(cat "$err")'"
        failures=$((failures + 1))
    fi
    rm -f "$err"
}

if [[ "$(id -u)" -ne 0 ]]; then
    me="$(id -u):$(id -g):$HOME:${XDG_CONFIG_HOME-none}:${XDG_DATA_HOME-none}:none:$USER"
    expect "not root" "$me" "" -u DISPLAY USER="$USER"
    exit $((failures > 0))
fi

player="$(getent passwd nobody)"
IFS=: read -r _ _ uid gid _ home _ <<<"$player"
# Root's folders are dropped; the display stays.
expect "root through sudo" "$uid:$gid:$home:none:none:ux:nobody" "" \
    SUDO_USER=nobody HOME=/root XDG_CONFIG_HOME=/root/.config XDG_DATA_HOME=/root/.local/share DISPLAY=ux USER=root
# Folders the player's own sudo -E passed on are theirs to keep.
expect "root through sudo -E" "$uid:$gid:$home:$home/conf:none:none:nobody" "" \
    -u XDG_DATA_HOME -u DISPLAY SUDO_USER=nobody XDG_CONFIG_HOME="$home/conf" USER=root
# Root without sudo: warned, then run as root.
expect "root without sudo" "0:0:/root:none:none:ux:root" "running the game as root" \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=/root DISPLAY=ux USER=root
expect "sudo from root itself" "0:0:/root:none:none:ux:root" "running the game as root" \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME SUDO_USER=root HOME=/root DISPLAY=ux USER=root

exit $((failures > 0))
