#!/usr/bin/env bash
# Plays one guess of quorbel on a private X server while a listener sits on
# a private accessibility bus, as a screen reader does, and checks that the
# result is announced there with its text: a notification shown with the
# guess's number and the history line, read as Orca reads it. Then presses
# the trainer's "Start!" through the accessibility interface, as a screen
# reader or switch access does, while the delay box holds a delay it
# refuses, and checks that the drill does not start, as it does not for a
# click.
#
# Usage: atspi.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server, D-Bus session or AT-SPI
# listener can be had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi

# Everything runs on the X session's own session bus, so that no screen
# reader of the machine's hears the test and the test hears no other
# program. The accessibility bus it starts puts its socket in the session's
# runtime directory, which keeps runs side by side apart, and what it sets
# for screen readers stays in memory (xsession.sh).

step=start
fail() {
    echo "FAIL ($step): $*"
    [ -s "${LISTENER_OUT:-}" ] && sed 's/^/listener: /' "$LISTENER_OUT"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

stop_all() {
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi

step=bus
screenreader_start || fail "$SCREENREADER_ERROR"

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
    until grep -q "^ANNOUNCED: Guess [12]: $guess," "$LISTENER_OUT" || [ -n "$(find_windows "$AUTHOR_TITLE" any)" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && fail "guess $guess was not announced"
        sleep 0.05
    done
    grep -q "^ANNOUNCED: Guess [12]: $guess," "$LISTENER_OUT" && break
    wait_window "$AUTHOR_TITLE" >/dev/null || fail "the win message never showed"
    xdotool key Return
    wait_no_window "$AUTHOR_TITLE" || fail "the win message stays open"
done

said=$(grep "^ANNOUNCED: Guess [12]: $guess," "$LISTENER_OUT" | head -n 1)
[[ $said =~ ^ANNOUNCED:\ Guess\ [12]:\ $guess,\ [0-4]\ A\ [0-4]\ B\.$ ]] ||
    fail "the announcement reads \"${said#ANNOUNCED: }\""
echo "PASS: the guess was announced on the accessibility bus: \"${said#ANNOUNCED: }\""

step=trainer
click_at "$guess_screen" 84 241 # Back
menu=$(wait_window "$MENU_TITLE") || fail "no main menu after Back"
wait_active "$menu" || fail "the main menu never got the focus"
click_at "$menu" 148 104 # Train To Memorize
trainer=$(wait_window "$REMEMBER_TITLE") || fail "no trainer"
wait_active "$trainer" || fail "the trainer never got the focus"

# Shift+Tab from "Back" selects the delay; "abc" is refused. Were the press
# carried out, a delay of no number would show the code's first step at once.
xdotool key shift+Tab
xdotool type --delay 30 abc
wait_until accessible_is text 'Delay time in seconds' abc || fail "the delay box does not hold abc"
step=refused-press
accessible press 'Start!'
# A key typed after the press comes after it: once the box has it, the press
# has had its turn.
xdotool type x
wait_until accessible_is text 'Delay time in seconds' abcx ||
    fail "the delay box lost the focus to the press: it holds \"$(accessible text 'Delay time in seconds')\""
[ "$(accessible showing Left)" = 0 ] || fail "the refused press started the drill"

step=accepted-press
xdotool key ctrl+a
xdotool type 0
wait_until accessible_is text 'Delay time in seconds' 0 || fail "the delay box does not hold 0"
accessible press 'Start!'
wait_until accessible_is showing Left 1 || fail "the press on Start! with a delay of 0 showed no step"
echo "PASS: Start! pressed through the accessibility interface is refused with the delay abc, and taken with 0"
