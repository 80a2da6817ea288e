#!/usr/bin/env bash
# Runs a program (the game) as the player rather than as root.
#   tools/run-as-player.sh <program> [arguments...]
# Started through sudo, it runs as the user who called sudo (SUDO_USER), with
# that user's home, XDG folders and session (runtime folder, so their sound
# server and bus), keeping the display: the game's progress and preferences
# land in their folders, owned by them. Started as root without sudo, it says
# why that is unwise and goes on as root. Otherwise it simply runs it.
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: $0 program [arguments...]" >&2
    exit 2
fi

if [[ "$(id -u)" -ne 0 ]]; then
    exec "$@"
fi

user="${SUDO_USER:-}"
entry=""
if [[ -n "$user" && "$user" != root ]]; then
    entry="$(getent passwd "$user" || true)"
fi
if [[ -z "$entry" ]]; then
    echo "quorvane: running the game as root. Its progress and preferences would go to root's home, out of" \
         "reach of your own account, and a game has no need of root's power over every file. Start it as your" \
         "own user (or through sudo, which hands it back to you)." >&2
    exec "$@"
fi

IFS=: read -r _ _ uid gid _ home _ <<<"$entry"
unset_vars=()
# Root's own folders are not the player's; theirs are kept as sudo -E passed them.
for variable in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR; do
    value="${!variable:-}"
    if [[ -n "$value" && "$value" != "$home"/* && "$value" != "/run/user/$uid" ]]; then
        unset_vars+=(-u "$variable")
    fi
done
set_vars=(HOME="$home" USER="$user" LOGNAME="$user")
if [[ -d "/run/user/$uid" ]]; then
    set_vars+=(XDG_RUNTIME_DIR="/run/user/$uid")
fi
exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- env "${unset_vars[@]}" "${set_vars[@]}" "$@"
