#!/usr/bin/env bash
# Builds the benchmarks in Release (the bench preset) and runs them all,
# printing one table: quorbel's start-up time and peak memory against a bare
# Qt window, the guess screen's input latency, and the core's throughput.
# Installs what is missing first, as scripts/bootstrap.sh does. Benchmarks
# are not tests: nothing here is part of the test suite.
#
#     bash bench/run.sh [RUNS]     RUNS start-ups of each program, 15 by default
#
# The programs run on xcb under a private Xvfb, as on a user's X display,
# with a session bus as a desktop has one; without Xvfb, or with
# QUORBEL_BENCH_PLATFORM=offscreen, on Qt's offscreen platform. The table
# says which. Where valgrind is installed, callgrind also counts the
# instructions each program runs up to its first frame: unlike the times,
# that count is the same from run to run.
set -euo pipefail

cd "$(dirname "$0")/.."

runs=${1:-15}
case "$runs" in
'' | *[!0-9]*)
    echo "usage: $0 [RUNS]" >&2
    exit 2
    ;;
esac

packages=(
    cmake ninja-build g++
    qt6-base-dev libbenchmark-dev
    fonts-arphic-uming # the screens' Chinese face: without it start-up looks for one in vain
    xvfb dbus-daemon valgrind
)

# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh

xvfb_pid=
bus_pid=
runtime_dir=
stop_servers() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "$bus_pid" ]; then
        kill "$bus_pid" 2>/dev/null || true
    fi
    if [ -n "$runtime_dir" ]; then
        rm -rf "$runtime_dir"
    fi
}
trap stop_servers EXIT

# Starts a private Xvfb and points DISPLAY at it; false when none comes up.
start_xvfb() {
    command -v Xvfb >/dev/null 2>&1 || return 1
    local display_file
    display_file=$(mktemp)
    # -displayfd picks a free display and writes its number once the server
    # accepts clients. -noreset: a desktop's X server has other clients (the
    # window manager, a panel) and does not reset when a program's short
    # connection ends, as a bare one would, and wait for it.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$display_file" ]; then
            DISPLAY=":$(tr -d '\n' <"$display_file")"
            export DISPLAY
            rm -f "$display_file"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$display_file"
    stop_servers
    xvfb_pid=
    return 1
}

# Without a session bus Qt tries to start one for every program it starts.
# Sets bus_note to what the programs get.
start_session_bus() {
    bus_note="the caller's session bus"
    [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
    bus_note="no session bus"
    command -v dbus-daemon >/dev/null 2>&1 || return 0
    local lines
    lines=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null) ||
        return 0
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$lines")
    bus_pid=$(sed -n 2p <<<"$lines")
    export DBUS_SESSION_BUS_ADDRESS
    bus_note="a private session bus"
}

# Prints the instructions the program runs with the probe preloaded, from
# its start to its first frame, where the probe ends it.
count_instructions() {
    LD_PRELOAD="$probe" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

print_instruction_rows() {
    command -v valgrind >/dev/null 2>&1 || return 0
    local quorbel_count bare_count
    quorbel_count=$(count_instructions "$quorbel")
    bare_count=$(count_instructions "$bare")
    [ -n "$quorbel_count" ] && [ -n "$bare_count" ] || return 0
    awk -v q="$quorbel_count" -v b="$bare_count" 'BEGIN {
        printf "| instructions to first frame, quorbel | %.1f M | callgrind, one run |\n", q / 1e6
        printf "| instructions to first frame, bare Qt window | %.1f M | callgrind, one run |\n", b / 1e6
        printf "| instructions, quorbel / bare | %.3f | repeatable where the times are not |\n", q / b
    }'
}

install_missing "${packages[@]}"
cmake --preset bench >&2
cmake --build --preset bench --parallel "$(nproc)" >&2
bin=build/bench/bench

# A desktop session has a runtime directory; without one Qt warns on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_dir
fi

platform_note="Qt's offscreen platform"
export QT_QPA_PLATFORM=offscreen
if [ "${QUORBEL_BENCH_PLATFORM:-xcb}" = xcb ] && start_xvfb; then
    export QT_QPA_PLATFORM=xcb
    platform_note="xcb on Xvfb $DISPLAY, no window manager"
fi
start_session_bus
probe=$PWD/$bin/libquorbel_first_frame_probe.so
quorbel=build/bench/app/quorbel
bare=$bin/quorbel_bare_window

echo
echo "quorbel benchmarks, Release build; windows on $platform_note; $bus_note"
echo
echo "| Measure | Result | Detail |"
echo "|---|---|---|"
"$bin/quorbel_startup_bench" "$runs" "$probe" "$quorbel" "$bare"
print_instruction_rows
"$bin/quorbel_input_latency"
"$bin/quorbel_core_bench" --benchmark_min_time=0.2
