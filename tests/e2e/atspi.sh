#!/usr/bin/env bash
# Plays one guess of quorbel on a private X server while a listener sits on
# a private accessibility bus, as a screen reader does, and checks that the
# result is announced there with its text: a notification shown with the
# history line and the next attempt number. Then presses the trainer's
# "Start!" through the accessibility interface, as a screen reader or
# switch access does, while the delay box holds a delay it refuses, and
# checks that the drill does not start, as it does not for a click.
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
readonly TRAINER_TITLE='^Training\.\.\.\(Secret Code To Open A Safe Box\)$'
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

# Acts on quorbel's accessible objects of a name, as a screen reader does:
#   press NAME      carries out the "Press" action of the push buttons so named
#   text NAME       prints the text of the text boxes so named
#   showing NAME    prints how many objects so named are showing
client='
import sys, pyatspi

def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)

command, name = sys.argv[1], sys.argv[2]
apps = [app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == "quorbel"]
found = [node for app in apps for node in walk(app) if node.name == name]
if command == "press":
    for node in found:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            action.doAction(names.index("Press"))
elif command == "text":
    for node in found:
        print(node.queryText().getText(0, -1))
else:
    print(sum(1 for node in found if node.getState().contains(pyatspi.STATE_SHOWING)))
'
accessible() {
    "$PYTHON" -c "$client" "$@" 2>>"$XSESSION_DIR/client.log"
}

# Waits until "accessible CMD NAME" prints $3.
wait_accessible() {
    local deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until [ "$(accessible "$1" "$2")" = "$3" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && return 1
        sleep 0.05
    done
}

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

step=trainer
click_at "$guess_screen" 84 241 # Back
menu=$(wait_window "$MENU_TITLE") || fail "no main menu after Back"
wait_active "$menu" || fail "the main menu never got the focus"
click_at "$menu" 148 104 # Train To Memorize
trainer=$(wait_window "$TRAINER_TITLE") || fail "no trainer"
wait_active "$trainer" || fail "the trainer never got the focus"

# Shift+Tab from "Back" selects the delay; "abc" is refused. Were the press
# carried out, a delay of no number would show the code's first step at once.
xdotool key shift+Tab
xdotool type --delay 30 abc
wait_accessible text 'Delay time in seconds' abc || fail "the delay box does not hold abc"
step=refused-press
accessible press 'Start!'
# A key typed after the press comes after it: once the box has it, the press
# has had its turn.
xdotool type x
wait_accessible text 'Delay time in seconds' abcx ||
    fail "the delay box lost the focus to the press: it holds \"$(accessible text 'Delay time in seconds')\""
[ "$(accessible showing Left)" = 0 ] || fail "the refused press started the drill"

step=accepted-press
xdotool key ctrl+a
xdotool type 0
wait_accessible text 'Delay time in seconds' 0 || fail "the delay box does not hold 0"
accessible press 'Start!'
wait_accessible showing Left 1 || fail "the press on Start! with a delay of 0 showed no step"
echo "PASS: Start! pressed through the accessibility interface is refused with the delay abc, and taken with 0"
