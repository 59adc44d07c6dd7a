#!/usr/bin/env bash
# Plays one guess of quorbel on a private X server while a listener sits on
# a private accessibility bus, as a screen reader does, and checks that the
# result is announced there with its text: a notification shown with the
# history line and the next attempt number.
#
# Usage: atspi.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server, D-Bus session or AT-SPI
# listener can be had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"

readonly MENU_TITLE='^Train Your Quorbel$'
readonly GUESS_TITLE='^To Guess a Number$'
readonly AUTHOR_TITLE='^The Author Say:$'
# Debian's own interpreter, which has the AT-SPI bindings.
readonly PYTHON=/usr/bin/python3

skip() {
    echo "SKIP: $* (bash scripts/bootstrap.sh test installs it)."
    exit 77
}

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
for tool in dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
if ! [ -x "$PYTHON" ] || ! "$PYTHON" -c 'import pyatspi' 2>/dev/null; then
    skip "python3-pyatspi is not installed"
fi
if ! [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
    skip "at-spi2-core is not installed"
fi

# Everything runs on the X session's own session bus, so that no screen
# reader of the machine's hears the test and the test hears no other
# program. The accessibility bus it starts puts its socket in the session's
# runtime directory, which keeps runs side by side apart, and what it sets
# for screen readers stays in memory (xsession.sh).
LISTENER_PID=
LISTENER_OUT=

# Prints "READY" once it listens, then "ANNOUNCED: <name>" for every
# notification that shows. Name changes are listened to as a screen reader
# does, so that a name read once is read again after it changed.
listener='
import sys, pyatspi

def shown(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        print("ANNOUNCED: " + event.source.name, flush=True)

pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
print("READY", flush=True)
pyatspi.Registry.start()
'

step=start
fail() {
    echo "FAIL ($step): $*"
    [ -s "${LISTENER_OUT:-}" ] && sed 's/^/listener: /' "$LISTENER_OUT"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

# The listener is inside the session's directory, which xsession_stop
# removes.
stop_all() {
    if [ -n "$LISTENER_PID" ] && kill -0 "$LISTENER_PID" 2>/dev/null; then
        kill "$LISTENER_PID" 2>/dev/null
        wait "$LISTENER_PID" 2>/dev/null || true
    fi
    xsession_stop
}

# Waits until the listener has printed a line matching the extended regular
# expression $1.
wait_heard() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until grep -Eq -- "$1" "$LISTENER_OUT"; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi

step=bus
# What a screen reader does on starting: it turns the programs' reporting
# on. Asking for the property starts the accessibility bus.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
    string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
    fail "the accessibility bus did not start"
LISTENER_OUT=$XSESSION_DIR/listener.out
"$PYTHON" -c "$listener" >"$LISTENER_OUT" 2>&1 &
LISTENER_PID=$!
wait_heard '^READY$' || fail "the listener did not start"

step=menu
quorbel_start "$program"
menu=$(wait_window "$MENU_TITLE") || fail "no main menu"
click_at "$menu" 148 153 # Guess a Number
step=guess
guess_screen=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
wait_active "$guess_screen" || fail "the guess screen never got the focus"

# A guess that happens to be the secret is told by its message box instead;
# the next guess, another number, cannot win too.
for guess in 1234 5678; do
    xdotool type --delay 30 "$guess"
    xdotool key Return
    deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until grep -q "^ANNOUNCED: $guess:" "$LISTENER_OUT" || [ -n "$(find_windows "$AUTHOR_TITLE" any)" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && fail "guess $guess was not announced"
        sleep 0.05
    done
    grep -q "^ANNOUNCED: $guess:" "$LISTENER_OUT" && break
    wait_window "$AUTHOR_TITLE" >/dev/null || fail "the win message never showed"
    xdotool key Return
    wait_no_window "$AUTHOR_TITLE" || fail "the win message stays open"
done

said=$(grep "^ANNOUNCED: $guess:" "$LISTENER_OUT" | head -n 1)
[[ $said =~ ^ANNOUNCED:\ $guess:\ [0-4]\ A\ [0-4]\ B\.\ Attempt\ [23]\.$ ]] ||
    fail "the announcement reads \"${said#ANNOUNCED: }\""
echo "PASS: the guess was announced on the accessibility bus: \"${said#ANNOUNCED: }\""
