#!/usr/bin/env bash
# Where quorbel starts, against a bare Qt Widgets program that only shows a
# window, on real servers of the test's own: X servers as they are often
# set up (ending with their last client, abstract socket only and resetting,
# cookie-protected, over TCP, with one screen asked for its second) and a
# headless Wayland compositor, found by libwayland's default name or handed
# over as a connected socket. Where the bare program shows its window,
# quorbel shows its own; where Qt can start neither, quorbel says why in
# one line and exits with status 1, before any window. And quorbel makes
# one connection to the X server, Qt's.
#
# Each row prints what both did, then whether quorbel did what was
# expected.
#
# Usage: display.sh PATH-TO-QUORBEL PATH-TO-BARE-WINDOW
# Exit status 77 (skipped) when no X server can be started, or when the X
# rows passed and weston or Qt's Wayland platform is not installed for the
# rest.
set -uo pipefail

program=$1
bare=$2
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"

for tool in Xvfb xdotool xauth python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-display.XXXXXX")
trap 'servers_stop; rm -rf "$dir"' EXIT
mkdir -m 0700 "$dir/runtime"
mkdir "$dir/home"

failures=0
row_failed() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The servers of one row, started afresh for each program: a server that
# ends or resets with its last client is not the same server twice.
X_PID=
X_PAUSED=
WESTON_PID=
servers_stop() {
    local pid
    for pid in $X_PID $WESTON_PID; do
        kill "$pid" 2>/dev/null
        kill -CONT "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    X_PID=
    X_PAUSED=
    WESTON_PID=
}

# Starts Xvfb on a free display with the arguments given; sets X_NUMBER.
# -displayfd writes the number once the server takes connections, without
# a client of the test's connecting to it.
xvfb_start() {
    rm -f "$dir/display"
    Xvfb -displayfd 9 -screen 0 640x480x24 "$@" 9>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    X_PID=$!
    xvfb_ready() { [ -s "$dir/display" ] || ! kill -0 "$X_PID" 2>/dev/null; }
    wait_until xvfb_ready && [ -s "$dir/display" ] || return 1
    X_NUMBER=$(head -n 1 "$dir/display")
}

# Starts weston, headless, on wayland-0 of the test's runtime directory,
# with its debug protocol, through which its scene graph names the windows
# and the processes they are of.
weston_start() {
    local backend
    rm -f "$dir/runtime/wayland-0"
    # Weston 10 names its backends by module, later ones by name as well.
    for backend in headless-backend.so headless; do
        XDG_RUNTIME_DIR=$dir/runtime weston --backend="$backend" --socket=wayland-0 \
            --idle-time=0 --debug >"$dir/weston.log" 2>&1 &
        WESTON_PID=$!
        weston_ready() { [ -S "$dir/runtime/wayland-0" ] || ! kill -0 "$WESTON_PID" 2>/dev/null; }
        wait_until weston_ready
        [ -S "$dir/runtime/wayland-0" ] && return 0
        wait "$WESTON_PID" 2>/dev/null
    done
    WESTON_PID=
    return 1
}

# The cookie of the cookie-protected server, and the files a client may
# read it from: the right one, another server's, and none at all.
cookie=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
other_cookie=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
# xauth warns of a file it has to make.
: >"$dir/server-auth"
xauth -q -f "$dir/server-auth" add :0 . "$cookie"

# Starts the servers of a setup: "x" a plain X server, "x-terminate" one
# that ends with its last client, "x-abstract" and "x-nounix" ones on the
# abstract socket alone that reset with their last client (the first with
# its socket file removed, the second told to make none), "x-cookie" one
# that asks for the cookie, "x-tcp" one on TCP, "x-paused" one stopped
# until the program has started, "wayland" weston, "both" an X server and
# weston.
setup_start() {
    case $1 in
    x) xvfb_start -nolisten tcp -noreset ;;
    x-terminate) xvfb_start -nolisten tcp -terminate ;;
    x-abstract)
        # The server's own socket file, gone as a cleaner of /tmp removes it:
        # the abstract socket is left, and the server resets with its last
        # client.
        xvfb_start -nolisten tcp && rm -f "/tmp/.X11-unix/X$X_NUMBER"
        ;;
    x-nounix) xvfb_start -nolisten tcp -nolisten unix ;;
    x-cookie)
        # The server takes every cookie of its file, whatever display an
        # entry names; a client looks for its display's own.
        xvfb_start -nolisten tcp -noreset -auth "$dir/server-auth" || return 1
        rm -rf "$dir/cookie-home"
        : >"$dir/right-auth"
        : >"$dir/wrong-auth"
        xauth -q -f "$dir/right-auth" add ":$X_NUMBER" . "$cookie"
        xauth -q -f "$dir/wrong-auth" add ":$X_NUMBER" . "$other_cookie"
        mkdir "$dir/cookie-home"
        cp "$dir/right-auth" "$dir/cookie-home/.Xauthority"
        ;;
    x-tcp) xvfb_start -listen tcp -noreset ;;
    x-paused) xvfb_start -nolisten tcp -noreset && kill -STOP "$X_PID" && X_PAUSED=1 ;;
    wayland) weston_start ;;
    both) xvfb_start -nolisten tcp -noreset && weston_start ;;
    none) ;;
    esac
}

# Whether process $1 shows a window, and where: on the X server of the row
# (asked only once the process is settled, as a client's question is a
# connection too) or on weston.
shows_window() {
    local pid=$1
    if [ -n "$X_PID" ] && [ -n "$(DISPLAY=:$X_NUMBER XAUTHORITY=$dir/right-auth \
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]; then
        echo X11
    elif [ -n "$WESTON_PID" ] && XDG_RUNTIME_DIR=$dir/runtime WAYLAND_DISPLAY=wayland-0 \
        timeout 5 weston-debug scene-graph 2>/dev/null | grep -q "role xdg_toplevel, PID $pid,"; then
        echo Wayland
    else
        return 1
    fi
}

# Whether process $1 has ended, or loaded Qt's X11 or Wayland platform.
ended_or_loaded() {
    ! kill -0 "$1" 2>/dev/null || grep -Eq '/libq(xcb|wayland[^/]*)\.so' "/proc/$1/maps"
}

ended_or_shown() {
    ! kill -0 "$1" 2>/dev/null || shows_window "$1" >"$dir/shown"
}

# outcome PROGRAM ENV... [-- ARGS...]: runs the program in a clean
# environment with the assignments given (@N is the row's X display
# number; WAYLAND_SOCKET=handed hands it a connection to weston, as a
# compositor's launcher does) and prints what it did: "window", "ended N:
# what it said", or "no window" when it still runs without one. "window on
# X11" or "window on Wayland" says where it shows.
outcome() {
    local who=$1 assignments=() arguments=() launcher=() argument pid status
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        if [ "$1" = WAYLAND_SOCKET=handed ]; then
            launcher=(python3 -c '
import os, socket, sys
connection = socket.socket(socket.AF_UNIX)
connection.connect(sys.argv[1])
os.set_inheritable(connection.fileno(), True)
os.environ["WAYLAND_SOCKET"] = str(connection.fileno())
os.execvp(sys.argv[2], sys.argv[2:])' "$dir/runtime/wayland-0")
        else
            assignments+=("${1//@N/${X_NUMBER:-}}")
        fi
        shift
    done
    [ $# -gt 0 ] && shift
    for argument in "$@"; do
        arguments+=("${argument//@N/${X_NUMBER:-}}")
    done
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        -u XAUTHORITY HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
        XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" "${assignments[@]}" \
        "${launcher[@]}" "$who" "${arguments[@]}" >"$dir/out" 2>"$dir/err" &
    pid=$!
    if [ -n "$X_PAUSED" ]; then
        sleep 0.5
        kill -CONT "$X_PID"
    fi
    # Settled: ended, or idle once its platform is loaded.
    wait_until ended_or_loaded "$pid"
    kill -0 "$pid" 2>/dev/null && wait_idle "$pid"
    if wait_until ended_or_shown "$pid" && kill -0 "$pid" 2>/dev/null; then
        echo "window on $(cat "$dir/shown")"
    elif kill -0 "$pid" 2>/dev/null; then
        echo "no window"
    else
        status=0
        wait "$pid" || status=$?
        pid=
        echo "ended $status: $(cat "$dir/err")"
        return
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# row SETUP EXPECTED ENV... [-- ARGS...]: both programs on fresh servers of
# SETUP; EXPECTED is "window on X11" or "window on Wayland", or the line
# quorbel ends with (@N the display number) where the bare program shows no
# window either.
row() {
    local setup=$1 expected=$2 bare_did quorbel_did
    shift 2
    setup_start "$setup" || {
        row_failed "$setup: the servers did not start: $(cat "$dir"/*.log 2>/dev/null)"
        servers_stop
        return
    }
    bare_did=$(outcome "$bare" "$@")
    servers_stop
    setup_start "$setup"
    quorbel_did=$(outcome "$program" "$@")
    servers_stop
    printf '%-11s %-48s | bare: %s | quorbel: %s\n' "$setup" "${*//$dir/DIR}" "${bare_did//$'\n'/ / }" \
        "${quorbel_did//$'\n'/ / }"
    expected=${expected//@N/${X_NUMBER:-}}
    if [[ $expected = window* ]]; then
        [ "$bare_did" = "$expected" ] || row_failed "$setup $*: the bare program shows no $expected"
        [ "$quorbel_did" = "$expected" ] || row_failed "$setup $*: quorbel shows no $expected"
    else
        [[ $bare_did != window* ]] || row_failed "$setup $*: the bare program shows a window"
        [ "$quorbel_did" = "ended 1: $expected" ] ||
            row_failed "$setup $*: quorbel did not end with status 1 and '$expected'"
    fi
}

no_display='quorbel: no display to show the program on'

# X11: every form of DISPLAY, every way of finding the cookie.
row x "window on X11" DISPLAY=:@N
row x "window on X11" DISPLAY=:@N.0
row x "window on X11" DISPLAY=unix:@N
row x "window on X11" -- -display :@N
row x "window on X11" QT_QPA_PLATFORM='wayland;xcb' DISPLAY=:@N
row x-tcp "window on X11" DISPLAY=127.0.0.1:@N
row x-paused "window on X11" DISPLAY=:@N
row x-terminate "window on X11" DISPLAY=:@N
row x-abstract "window on X11" DISPLAY=:@N
row x-nounix "window on X11" DISPLAY=:@N
row x-cookie "window on X11" DISPLAY=:@N XAUTHORITY="$dir/right-auth"
row x-cookie "window on X11" DISPLAY=:@N HOME="$dir/cookie-home"
row x-cookie "$no_display (X11: the server at :@N refused the connection: Invalid MIT-MAGIC-COOKIE-1 key)." \
    DISPLAY=:@N XAUTHORITY="$dir/wrong-auth"
row x-cookie "$no_display (X11: the server at :@N refused the connection: Authorization required, but no authorization protocol specified)." \
    DISPLAY=:@N
row x "$no_display (X11: no server answers at :@N.1, or it has no screen 1)." DISPLAY=:@N.1

# connections PROGRAM: prints how often the program connected to the X
# server until its window showed.
connections() {
    local tracer window
    strace -f -qq -e trace=connect -o "$dir/connect.log" env -u WAYLAND_DISPLAY \
        -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=":$X_NUMBER" HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" \
        "$1" -qwindowtitle counted >/dev/null 2>&1 &
    tracer=$!
    if window=$(DISPLAY=:$X_NUMBER wait_window '^counted$'); then
        kill "$(DISPLAY=:$X_NUMBER xdotool getwindowpid "$window")" 2>/dev/null
    fi
    kill "$tracer" 2>/dev/null
    wait "$tracer" 2>/dev/null
    grep -c "X11-unix/X$X_NUMBER\"" "$dir/connect.log"
}
if command -v strace >/dev/null 2>&1; then
    setup_start x
    bare_connections=$(connections "$bare")
    quorbel_connections=$(connections "$program")
    servers_stop
    echo "connections to the X server: bare: $bare_connections, quorbel: $quorbel_connections"
    [ "$quorbel_connections" = 1 ] ||
        row_failed "quorbel connected $quorbel_connections times to the X server"
else
    echo "note: strace is not installed, the program's connections are not counted"
fi

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures rows"
    exit 1
fi

missing=
for tool in weston weston-debug; do
    command -v "$tool" >/dev/null 2>&1 || missing=$tool
done
# The platforms this Qt has, as the program names them for one it has not.
platforms=$("$program" -platform bogus 2>&1)
if [ -z "$missing" ] && ! grep -qw wayland <<<"$platforms"; then
    missing="Qt's Wayland platform (qt6-wayland)"
fi
[ -z "$missing" ] || skip "the X11 rows pass; $missing is not installed for the Wayland ones"

# Wayland: libwayland's default name, a connection handed over, and both
# servers at once, for each way of choosing the platform.
row wayland "window on Wayland" QT_QPA_PLATFORM=wayland
row wayland "window on Wayland" XDG_SESSION_TYPE=wayland
row wayland "window on Wayland" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$dir/runtime/wayland-0"
row wayland "window on Wayland" QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=handed
row wayland "window on Wayland" XDG_SESSION_TYPE=wayland WAYLAND_SOCKET=handed WAYLAND_DISPLAY=wayland-9
row wayland "$no_display (Wayland: nothing answers at wayland-9: No such file or directory)." \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9
row both "window on Wayland" DISPLAY=:@N XDG_SESSION_TYPE=wayland
row both "window on X11" DISPLAY=:@N QT_QPA_PLATFORM=xcb
row both "window on Wayland" DISPLAY=:@N WAYLAND_DISPLAY=wayland-0 -- -platform wayland
row none "$no_display (Wayland: WAYLAND_DISPLAY is not set, and nothing answers at wayland-0: No such file or directory; X11: DISPLAY is not set)." \
    XDG_SESSION_TYPE=wayland

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures rows"
    exit 1
fi
echo "PASS: quorbel starts where a bare Qt program does, and elsewhere says why in one line"
