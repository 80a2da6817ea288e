#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   ./quorvane.sh play   install what is missing, build, start the game
#   ./quorvane.sh test   install what is missing, build, run every test
#   ./quorvane.sh build  build only
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${QUORVANE_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

build() {
    "$root/tools/install-packages.sh"
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir" -j"$jobs"
}

# CI has no sound card: a PulseAudio null sink lets sound effects finish.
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

run_tests() {
    build
    start_null_sink
    # One X server around all of ctest: Quick 3D and shaders draw only on a
    # real (virtual) display.
    xvfb-run -a -s "-screen 0 1600x1200x24" \
        ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 300
}

case "${1:-}" in
    play)  build; exec "$build_dir/src/app/quorvane" ;;
    test)  run_tests ;;
    build) build ;;
    *)     echo "usage: $0 play|test|build" >&2; exit 2 ;;
esac
