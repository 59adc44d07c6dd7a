#!/usr/bin/env bash
# The display probe of bootstrap.sh, against displays that are not there and
# a Wayland socket that answers (a listening UNIX socket is all a client's
# connection needs).
#
# Usage: check_display_probe.sh PATH-TO-PROBE
set -uo pipefail

probe=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-probe.XXXXXX")
trap 'kill "${listener:-}" 2>/dev/null; rm -rf "$dir"' EXIT

failures=0
# expect STATUS LINE-PATTERN ENV...: runs the probe with only the given
# display variables and checks its status and that a line matches.
expect() {
    local status=$1 pattern=$2 out actual=0
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$@" "$probe") || actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -Eq -- "$pattern" <<<"$out"; then
        echo "FAIL: with $*: status $actual (expected $status), said: ${out//$'\n'/ | }"
        failures=$((failures + 1))
    fi
}

expect 1 '^X11: DISPLAY is not set$'
expect 1 '^Wayland: WAYLAND_DISPLAY is not set$'
# A display number no X server here has.
expect 1 '^X11: no server answers at DISPLAY=:65000$' DISPLAY=:65000
expect 1 "^Wayland: nothing answers at $dir/wayland-9\$" WAYLAND_DISPLAY=wayland-9 \
    XDG_RUNTIME_DIR="$dir"
expect 1 '^Wayland: WAYLAND_DISPLAY=wayland-9, but XDG_RUNTIME_DIR is not set$' \
    WAYLAND_DISPLAY=wayland-9

if command -v python3 >/dev/null 2>&1; then
    python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(4)
time.sleep(60)' "$dir/wayland-1" &
    listener=$!
    deadline=$((SECONDS + 10))
    until [ -S "$dir/wayland-1" ] || [ "$SECONDS" -gt "$deadline" ]; do
        sleep 0.05
    done
    expect 0 "^Wayland: a compositor answers at $dir/wayland-1\$" WAYLAND_DISPLAY=wayland-1 \
        XDG_RUNTIME_DIR="$dir"
    expect 0 "^Wayland: a compositor answers at $dir/wayland-1\$" \
        WAYLAND_DISPLAY="$dir/wayland-1"
else
    echo "note: python3 is not installed, the answering Wayland socket is not tried"
fi

[ "$failures" -eq 0 ] && echo "PASS: the display probe tells every display it was shown"
[ "$failures" -eq 0 ]
