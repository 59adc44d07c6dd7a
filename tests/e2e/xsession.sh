# shellcheck shell=bash
# Helpers for driving quorbel on a private X server, sourced by the
# end-to-end test and by scripts/screenshots.sh. Results come back in
# global variables for the scripts that source this file.
# shellcheck disable=SC2034
#
# The server is Xvfb with the Openbox window manager: the manager gives new
# windows the keyboard focus, frames them, and turns a close request
# (_NET_CLOSE_WINDOW, as sent by wmctrl) into WM_DELETE_WINDOW, exactly as a
# click on a close box does. Input comes from xdotool through the XTEST
# extension, so the program sees real key and pointer events. The program's
# widgets cannot be read from outside; what can be observed is window
# titles and geometry, pixels, and the process's exit status.
#
# Every wait polls with a deadline instead of sleeping a fixed time.
#
# Everything the session's programs write stays in the session's own
# directory, removed by xsession_stop: a home and XDG directories of its own
# (the window manager's log, any cache or setting), a runtime directory, and
# either a private session bus or none at all, so that nothing reaches the
# desktop of the user who runs the tests, nor its settings.

# Milliseconds any single wait may take before the caller is told it failed.
XSESSION_TIMEOUT_MS=${XSESSION_TIMEOUT_MS:-10000}

# What this file starts and removes, never taken from the caller's
# environment: xsession_stop ends these processes and removes this directory.
XSESSION_DIR=
XSESSION_XVFB_PID=
XSESSION_WM_PID=
XSESSION_BUS_PID=
QUORBEL_PID=

# The titles of quorbel's windows, as extended regular expressions for
# find_windows: its three screens, the message boxes of the guess screen,
# and a message box that names no title of its own.
MENU_TITLE='^Train Your Quorbel$'
GUESS_TITLE='^To Guess a Number$'
REMEMBER_TITLE='^Training\.\.\.\(Secret Code To Open A Safe Box\)$'
AUTHOR_TITLE='^The Author Say:$'
PROGRAM_TITLE='^quorbel$'

# Ends an end-to-end test as skipped (77), for a tool the README's test
# command would have installed.
skip() {
    echo "SKIP: $* (bash scripts/bootstrap.sh test installs it)."
    exit 77
}

xsession_tools=(Xvfb openbox xdotool wmctrl xwininfo xprop import)

# Prints the first tool missing from PATH and fails, or succeeds if all are
# there.
xsession_missing_tool() {
    local tool
    for tool in "${xsession_tools[@]}"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool"
            return 0
        fi
    done
    return 1
}

now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((t / 1000))
}

# Waits until the command given as arguments succeeds; fails after the
# timeout.
wait_until() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until "$@"; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Points HOME, the XDG directories and the settings backend into the
# session's directory, for the session's programs and everything they start.
xsession_private_home() {
    local home=$XSESSION_DIR/home
    mkdir -p "$home"
    mkdir -m 0700 "$XSESSION_DIR/runtime"
    export HOME=$home
    export XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache
    export XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
    export XDG_RUNTIME_DIR=$XSESSION_DIR/runtime
    # GSettings in memory: the accessibility bus stores what a screen reader
    # turns on there, and would otherwise write it into dconf for good.
    export GSETTINGS_BACKEND=memory
}

# Starts a session bus of the session's own, its socket in the session's
# directory, and exports its address; without a second argument "bus" the
# address leads nowhere, so that no program of the session talks to the
# user's bus or starts one of its own (D-Bus's X11 autolaunch).
xsession_session_bus() {
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XSESSION_DIR/no-session-bus
    [ "${1:-}" = bus ] || return 0
    local address=$XSESSION_DIR/bus-address
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$XSESSION_DIR/bus" \
        --print-address=9 9>"$address" >"$XSESSION_DIR/dbus.log" 2>&1 &
    XSESSION_BUS_PID=$!
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until [ -s "$address" ]; do
        if ! kill -0 "$XSESSION_BUS_PID" 2>/dev/null || [ "$(now_ms)" -gt "$deadline" ]; then
            XSESSION_ERROR="the session bus did not start: $(tr '\n' ' ' <"$XSESSION_DIR/dbus.log")"
            return 1
        fi
        sleep 0.05
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
}

# Starts Xvfb on a free display with a screen of $1 (WIDTHxHEIGHT), then
# Openbox, and exports DISPLAY; with a second argument "bus", a session bus
# of its own first. When any cannot be started, fails with the reason in
# XSESSION_ERROR. xsession_stop undoes it: callers trap it on EXIT.
xsession_start() {
    local size=$1
    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-x.XXXXXX")
    xsession_private_home
    xsession_session_bus "${2:-}" || return 1

    # -displayfd picks a free display number and writes it once the server
    # accepts connections, so parallel runs never collide.
    Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset \
        9>"$XSESSION_DIR/display" >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_XVFB_PID=$!
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until [ -s "$XSESSION_DIR/display" ]; do
        if ! kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || [ "$(now_ms)" -gt "$deadline" ]; then
            XSESSION_ERROR="Xvfb did not start: $(tr '\n' ' ' <"$XSESSION_DIR/xvfb.log")"
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$XSESSION_DIR/display")
    export DISPLAY

    # Openbox announces itself on the root window (_NET_SUPPORTING_WM_CHECK)
    # before it takes in the windows already there and starts reading its
    # events; a window mapped in between is never managed and never shown.
    # It runs its --startup command only once it is managing windows, so
    # that command's mark is what says it is ready.
    local ready=$XSESSION_DIR/wm-ready startup
    printf -v startup 'touch %q' "$ready"
    openbox --sm-disable --startup "$startup" >"$XSESSION_DIR/openbox.log" 2>&1 &
    XSESSION_WM_PID=$!
    until [ -e "$ready" ]; do
        if ! kill -0 "$XSESSION_WM_PID" 2>/dev/null || [ "$(now_ms)" -gt "$deadline" ]; then
            XSESSION_ERROR="Openbox did not start: $(tr '\n' ' ' <"$XSESSION_DIR/openbox.log")"
            return 1
        fi
        sleep 0.05
    done
}

# Ends the program under test (if still running), the window manager, the
# server and the session bus, each by the process id this file started it
# with, and removes the session's directory.
xsession_stop() {
    local pid
    for pid in ${QUORBEL_PID:-} ${XSESSION_WM_PID:-} ${XSESSION_XVFB_PID:-} ${XSESSION_BUS_PID:-}; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            # Its status is of no interest, and must not end a caller
            # running under set -e before the rest are stopped.
            wait "$pid" 2>/dev/null || true
        fi
    done
    QUORBEL_PID=
    [ -n "${XSESSION_DIR:-}" ] && rm -rf "$XSESSION_DIR"
    return 0
}

# Starts the program $1 on the X server with the environment assignments
# that follow (NAME=VALUE ...), and after a "--" the program's arguments;
# sets QUORBEL_PID.
quorbel_start() {
    local program=$1
    shift
    local assignments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    env QT_QPA_PLATFORM=xcb "${assignments[@]}" "$program" "$@" >"$XSESSION_DIR/quorbel.log" 2>&1 &
    QUORBEL_PID=$!
}

# Ends the program started by quorbel_start, if it still runs.
quorbel_stop() {
    if [ -n "${QUORBEL_PID:-}" ] && kill -0 "$QUORBEL_PID" 2>/dev/null; then
        kill "$QUORBEL_PID" 2>/dev/null
        wait "$QUORBEL_PID" 2>/dev/null || true
    fi
    QUORBEL_PID=
}

# Waits for the program to end and sets QUORBEL_STATUS to its exit status.
# Fails when it is still running after the timeout.
quorbel_wait_exit() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    while kill -0 "$QUORBEL_PID" 2>/dev/null; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
    QUORBEL_STATUS=0
    wait "$QUORBEL_PID" || QUORBEL_STATUS=$?
    QUORBEL_PID=
}

# Prints one line for each thread of process $1: its state, and how often it
# has left the processor, of its own accord or not. Two equal prints mean
# that no thread ran in between.
process_activity() {
    local task
    for task in /proc/"$1"/task/*/status; do
        awk '/^(State|voluntary_ctxt_switches|nonvoluntary_ctxt_switches):/ { printf "%s ", $2 }
            END { print "" }' "$task" 2>/dev/null
    done
}

# Waits until process $1 has handled everything it was sent, and what that
# set off: every thread of it is asleep, waiting for something new, and none
# has run between two looks.
wait_idle() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS)) before after
    before=$(process_activity "$1")
    while :; do
        sleep 0.05
        after=$(process_activity "$1")
        if [ "$after" = "$before" ] && ! grep -q '^[^S]' <<<"$after"; then
            return 0
        fi
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        before=$after
    done
}

# Prints the ids of the visible top-level windows whose title matches the
# extended regular expression $1 (case-sensitive, unlike xdotool's own
# matching). With a second argument "any", windows not yet mapped count too.
find_windows() {
    local id visible=--onlyvisible
    [ "${2:-}" = any ] && visible=
    for id in $(xdotool search $visible --name "$1" 2>/dev/null); do
        if xdotool getwindowname "$id" 2>/dev/null | grep -Eq -- "$1"; then
            echo "$id"
        fi
    done
}

# Waits until exactly one visible window is titled by $1 and prints its id.
wait_window() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    local ids
    while :; do
        ids=$(find_windows "$1")
        if [ -n "$ids" ] && [ "$(wc -l <<<"$ids")" -eq 1 ]; then
            echo "$ids"
            return 0
        fi
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Waits until no visible window is titled by $1.
wait_no_window() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    while [ -n "$(find_windows "$1")" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Waits until window $1 has the keyboard focus.
wait_active() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Waits until window $1 carries an icon for the window manager to show.
wait_icon() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until xprop -id "$1" -notype _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Sets WIN_X, WIN_Y (client area on the screen), WIN_W, WIN_H of window $1.
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    WIN_X=$(awk -F: '/Absolute upper-left X/ {print $2 + 0}' <<<"$info")
    WIN_Y=$(awk -F: '/Absolute upper-left Y/ {print $2 + 0}' <<<"$info")
    WIN_W=$(awk -F: '/^ *Width:/ {print $2 + 0}' <<<"$info")
    WIN_H=$(awk -F: '/^ *Height:/ {print $2 + 0}' <<<"$info")
}

# Sets FRAME_LEFT, FRAME_RIGHT, FRAME_TOP, FRAME_BOTTOM: the widths of the
# frame the window manager put around window $1.
frame_extents() {
    local extents
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"${extents:-0,0,0,0}"
}

# Clicks the left button at ($2, $3) in the client area of window $1.
# xdotool's --sync waits until the pointer has moved, and where it is at the
# place already, waits some 15 seconds for a move that never comes: a
# second click at the same place only clicks.
click_at() {
    window_geometry "$1"
    local x=$((WIN_X + $2)) y=$((WIN_Y + $3))
    if [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$x y:$y" ]; then
        xdotool click 1
    else
        xdotool mousemove --sync "$x" "$y" click 1
    fi
}

# Prints a digest of the pixels of the rectangle ($2, $3, $4 x $5) in the
# client area of window $1.
region_digest() {
    import -window "$1" -crop "${4}x${5}+${2}+${3}" +repage rgb:- 2>/dev/null |
        md5sum | cut -d' ' -f1
}

# Waits until the digest of a region (window, x, y, w, h) differs from $6;
# prints the new digest.
wait_region_change() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    local digest
    while :; do
        digest=$(region_digest "$1" "$2" "$3" "$4" "$5")
        if [ "$digest" != "$6" ]; then
            echo "$digest"
            return 0
        fi
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Waits until the digest of a region (window, x, y, w, h) equals $6.
wait_region_equal() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until [ "$(region_digest "$1" "$2" "$3" "$4" "$5")" = "$6" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

# Asks the window manager to close window $1, as its close box does.
close_window() {
    wmctrl -i -c "$1"
}
