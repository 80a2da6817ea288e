#!/usr/bin/env bash
# ./quorvane.sh play as root, through sudo and without, on a copy of the
# script in a checkout of its own, where the package install, cmake and the
# game are stand-ins that note who runs them. Under sudo only the install
# may run as root: the build and the game run as the user who called sudo
# when the checkout is theirs. Needs root to act as sudo does (CI runs as
# root); skipped otherwise.
#   quorvane-play-test.sh <source folder>
set -uo pipefail

source_root="$1"
if [[ "$(id -u)" -ne 0 ]]; then
    echo "SKIP: acting as sudo does needs root"
    exit 77
fi

player="$(getent passwd nobody)"
IFS=: read -r _ _ uid _ _ _ _ <<<"$player"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/bin"
# The stand-ins append "<who> <uid>" to the log; cmake makes what a configure
# and a build leave, the game included.
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $(id -u)" >>"$QUORVANE_TEST_LOG"
if [[ "$1" == --build ]]; then
    mkdir -p "$2/src/app"
    printf '#!/bin/sh\necho "game $(id -u)" >>"$QUORVANE_TEST_LOG"\n' >"$2/src/app/quorvane"
    chmod 755 "$2/src/app/quorvane"
else
    mkdir -p "$4" && touch "$4/CMakeCache.txt" "$4/build.ninja"
fi
EOF
chmod 755 "$work/bin/cmake"

failures=0

# expect <case> <checkout owner> <build folder owner or - for none yet> <expected log>
#        <stderr pattern or empty for none> [env assignments...]
expect() {
    local name="$1" owner="$2" build_owner="$3" expected="$4" stderr_pattern="$5"
    shift 5
    local checkout="$work/$name" log="$work/$name.log" err="$work/$name.err"
    mkdir -p "$checkout/tools"
    cp "$source_root/quorvane.sh" "$checkout/"
    cp "$source_root/tools/run-as-player.sh" "$checkout/tools/"
    printf '#!/bin/sh\necho "install $(id -u)" >>"$QUORVANE_TEST_LOG"\n' >"$checkout/tools/install-packages.sh"
    chmod 755 "$checkout/tools/install-packages.sh"
    chown -R "$owner" "$checkout"
    if [[ "$build_owner" != - ]]; then
        mkdir "$checkout/build" && touch "$checkout/build/CMakeCache.txt"
        chown -R "$build_owner" "$checkout/build"
    fi
    : >"$log" && chmod 666 "$log"

    env -u SUDO_USER -u QUORVANE_BUILD_DIR PATH="$work/bin:$PATH" QUORVANE_TEST_LOG="$log" "$@" \
        bash "$checkout/quorvane.sh" play </dev/null >/dev/null 2>"$err"
    local got
    got="$(tr '\n' ' ' <"$log")"
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL $name: ran '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
    if [[ -z "$stderr_pattern" ]]; then [[ ! -s "$err" ]]; else grep -q "$stderr_pattern" "$err"; fi
    if [[ $? -ne 0 ]]; then
        echo "FAIL $name: said '$(cat "$err")'"
        failures=$((failures + 1))
    fi
    # Nothing of another's in the checkout but what was there.
    local foreign
    foreign="$(find "$checkout" ! -user "$owner" ! -path "$checkout/build*" -print -quit)"
    [[ "$build_owner" != - ]] || foreign="$(find "$checkout" ! -user "$owner" -print -quit)"
    if [[ -n "$foreign" ]]; then
        echo "FAIL $name: $foreign is not $owner's"
        failures=$((failures + 1))
    fi
}

expect "through-sudo" nobody - "install 0 cmake $uid cmake $uid game $uid " "" SUDO_USER=nobody
# Root's own checkout: built as before; the game still goes to the caller.
expect "through-sudo-in-roots-checkout" root - "install 0 cmake 0 cmake 0 game $uid " "" SUDO_USER=nobody
# CI: root without sudo builds and plays as root, warned about the game.
expect "root-without-sudo" root - "install 0 cmake 0 cmake 0 game 0 " "running the game as root"
# A build an earlier sudo left to root: said, not built over.
expect "build-left-to-root" nobody root "install 0 " "holds files of another user's" SUDO_USER=nobody

exit $((failures > 0))
