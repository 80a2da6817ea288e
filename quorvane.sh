#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   ./quorvane.sh play   install what is missing, build, start the game (as the
#                        player: under sudo, build and game as the user who
#                        called it)
#   ./quorvane.sh test   install what is missing, build, run every test
#   ./quorvane.sh build  build only
#   ./quorvane.sh bench  build and run the benchmarks: the model's, optimised on one
#                        core, then the game window's under Xvfb
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${QUORVANE_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

build() {
    "$root/tools/install-packages.sh"
    check_build_owner
    as_builder cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    rerun_stale_automoc "$build_dir"
    as_builder cmake --build "$build_dir" -j"$jobs"
}

# Under sudo only the package install needs root: when the checkout is the
# calling user's, the build runs as that user, so that it holds no file of
# root's and their own later builds can replace every one.
builds_as_caller() {
    [[ "$(id -u)" -eq 0 && -n "${SUDO_USER:-}" && "$SUDO_USER" != root
        && "$(stat -c %U "$root")" == "$SUDO_USER" ]]
}

# A build folder an earlier build under sudo left to root cannot be built
# again by the player: said plainly rather than by a failing compiler.
check_build_owner() {
    local builder
    if builds_as_caller; then
        builder="$SUDO_USER"
    elif [[ "$(id -u)" -ne 0 ]]; then
        builder="$(id -un)"
    else
        return 0
    fi
    if [[ -n "$(find "$build_dir" "$build_dir/CMakeCache.txt" -maxdepth 0 ! -user "$builder" -print -quit \
        2>/dev/null)" ]]; then
        echo "quorvane: $build_dir holds files of another user's (a build under sudo used to leave them to" \
             "root), which $builder cannot replace. Remove them (sudo rm -rf '$build_dir') and run this again." >&2
        exit 1
    fi
}

as_builder() {
    if builds_as_caller; then
        "$root/tools/run-as-player.sh" "$@"
    else
        "$@"
    fi
}

# CMake 3.25's Ninja rules do not run a target's moc again when a new
# configure adds a source file to it: a QML type added then is left out of
# the build's type registrations, and the QML that names it fails to load.
# The configure rewrites a target's AutogenInfo.json only when its sources
# changed; a stamp older than that is dropped, so its moc runs again.
rerun_stale_automoc() {
    local info dir stamp
    while IFS= read -r info; do
        dir="$(dirname "$info")" # <folder>/CMakeFiles/<target>_autogen.dir
        stamp="$(dirname "$(dirname "$dir")")/$(basename "$dir" .dir)/timestamp"
        if [[ -f "$stamp" && "$info" -nt "$stamp" ]]; then
            rm -f "$stamp"
        fi
    done < <(find "$1" -path '*/CMakeFiles/*_autogen.dir/AutogenInfo.json')
}

# CI has no sound card: a PulseAudio null sink is the machine's output for the
# test that checks it (labelled real-sound-output); every other test plays into
# an output of its own and is the same with or without it.
start_null_sink() {
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR="$(mktemp -d)"
    chmod 700 "$XDG_RUNTIME_DIR"
    if pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=quorvane_null" \
        --load=module-native-protocol-unix >/dev/null 2>&1; then
        trap 'pulseaudio --kill >/dev/null 2>&1 || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
    else
        echo "quorvane: no PulseAudio null sink; sound tests will run without a device" >&2
    fi
}

# The model libraries and their tests once more, without Qt, under
# AddressSanitizer and UndefinedBehaviorSanitizer: any report fails its test.
run_sanitizer_tests() {
    local dir="${QUORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVANE_BUILD_GAME=OFF -DQUORVANE_BUILD_BENCHMARKS=OFF -DQUORVANE_SANITIZE=ON
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout $((5 * $(test_wait_seconds)))
}

# A short fuzz run of every reader (tests/fuzz): libFuzzer needs clang. Each
# target runs QUORVANE_FUZZ_SECONDS from its corpus; the README has the long run.
run_fuzz() {
    local dir="${QUORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DQUORVANE_BUILD_GAME=OFF -DQUORVANE_BUILD_BENCHMARKS=OFF -DQUORVANE_FUZZ=ON \
        -DQUORVANE_FUZZ_SECONDS="${QUORVANE_FUZZ_SECONDS:-20}"
    cmake --build "$dir" -j"$jobs" --target quorvane_fuzz_targets
    ctest --test-dir "$dir" -L fuzz --output-on-failure -j"$jobs" --timeout 600
}

# The benchmarks (bench/), in one run: first the model's, an optimised
# build of the model alone on one core; further arguments go to that
# executable, e.g. --benchmark_filter=Copy for a part. Then the game
# window's (bench/window), from the game build under Xvfb on
# QUORVANE_BENCH_WINDOW_CORES (the last four by default): Mesa's software
# renderer draws with every core it is given. QUORVANE_BENCH_PARTS picks
# "model", "window" or both. Each part ends with its goal lines
# ("goal <name>: ... met|missed"); they are held back and printed together
# at the very end, for a script to read.
run_benchmarks() {
    local parts="${QUORVANE_BENCH_PARTS:-model window}"
    local goals status=0
    goals="$(mktemp)"
    "$root/tools/install-packages.sh"
    if [[ "$parts" == *model* ]]; then
        local dir="${QUORVANE_BENCH_BUILD_DIR:-$root/build-release}"
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BUILD_GAME=OFF
        cmake --build "$dir" -j"$jobs" --target quorvane_benchmarks
        taskset -c "${QUORVANE_BENCH_CORE:-$((jobs - 1))}" "$dir/bench/quorvane_benchmarks" "$@" \
            | tee -a "$goals" | sed -u '/^goal /d' || status=1
    fi
    if [[ "$parts" == *window* ]]; then
        cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
        cmake --build "$build_dir" -j"$jobs" --target quorvane_window_benchmarks
        local cores="${QUORVANE_BENCH_WINDOW_CORES:-$((jobs > 4 ? jobs - 4 : 0))-$((jobs - 1))}"
        mkdir -p "$build_dir/bench/window/logs"
        taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1200x24" \
            "$build_dir/bench/window/quorvane_window_benchmarks" --log-dir "$build_dir/bench/window/logs" \
            | tee -a "$goals" | sed -u '/^goal /d' || status=1
    fi
    echo
    grep '^goal ' "$goals" || true
    rm -f "$goals"
    return "$status"
}

# The longest a test waits for one thing before it gives up (the tests read
# QUORVANE_TEST_WAIT_SECONDS themselves; tests/CMakeLists.txt scales the long
# tests' limits by it). A test without a limit of its own gets five of them.
test_wait_seconds() {
    local seconds="${QUORVANE_TEST_WAIT_SECONDS:-60}"
    [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || seconds=60
    echo "$seconds"
}

run_tests() {
    build
    start_null_sink
    # Quick 3D and shaders draw only on a real (virtual) display: each test
    # that opens a window starts an X server of its own (tools/on-own-display.sh),
    # and none reaches the desktop's.
    env -u DISPLAY -u WAYLAND_DISPLAY \
        ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout $((5 * $(test_wait_seconds)))
    run_sanitizer_tests
    run_fuzz
}

case "${1:-}" in
    play)  build; exec "$root/tools/run-as-player.sh" "$build_dir/src/app/quorvane" ;;
    test)  run_tests ;;
    build) build ;;
    bench) shift; run_benchmarks "$@" ;;
    *)     echo "usage: $0 play|test|build|bench" >&2; exit 2 ;;
esac
