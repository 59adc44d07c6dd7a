#!/usr/bin/env bash
# Input that reaches quorbel while it is busy goes where typing slowly sends
# it. The program is stopped (SIGSTOP) while the input goes out, as a loaded
# machine delivers it, and let go (SIGCONT); what it then shows is read
# through the accessibility interface, as a screen reader reads it:
#
#   held_and_arriving  "Guess a Number" and 1 2 while the program is
#                      stopped, 3 4 and Return as the guess screen opens:
#                      the guess 1234 is scored.
#   tab_to_digits      "Guess a Number", Tab six times to "Change The Digits
#                      Of Number", Space, 5 and Return in one batch: five
#                      digit boxes, and no message.
#   two_writes         two writes into the trainer's delay box while the
#                      program is stopped: the box holds the second one.
#
# Usage: typeahead.sh PATH-TO-QUORBEL [CASE...] (all cases when none is named)
# Exit status 77 (skipped) when no X server, D-Bus session or AT-SPI client
# can be had here.
set -uo pipefail

program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

readonly MENU_GUESS=(148 153) MENU_REMEMBER=(148 104)

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi

history_scored() {
    [ -n "$(accessible lines 'Guess history')" ]
}

step=start
fail() {
    echo "FAIL ($step): $*"
    [ -s "${XSESSION_DIR:-}/client.log" ] && sed 's/^/client: /' "$XSESSION_DIR/client.log"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

stop_all() {
    [ -n "${QUORBEL_PID:-}" ] && kill -CONT "$QUORBEL_PID" 2>/dev/null
    quorbel_stop
    screenreader_stop
    xsession_stop
}

# Starts the program and waits for its main menu; sets MENU.
open_menu() {
    quorbel_start "$program"
    MENU=$(wait_window "$MENU_TITLE") || fail "no main menu"
    wait_active "$MENU" || fail "the main menu never got the focus"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
}

# Ends the program by the window manager's close request.
close_program() {
    close_window "$1" || fail "the window manager refused the close request"
    quorbel_wait_exit || fail "the program is still running"
    [ "$QUORBEL_STATUS" -eq 0 ] || fail "the program ended with status $QUORBEL_STATUS"
}

held_and_arriving() {
    open_menu
    kill -STOP "$QUORBEL_PID"
    click_at "$MENU" "${MENU_GUESS[@]}"
    xdotool type --delay 0 12
    # Let go a moment at a time, and stopped again the moment the guess
    # screen is up, before it has taken its keys; the window manager gives
    # it the focus meanwhile.
    local guess deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until guess=$(xdotool search --onlyvisible --name "$GUESS_TITLE" 2>/dev/null) && [ -n "$guess" ]; do
        [ "$(now_ms)" -gt "$deadline" ] && fail "no guess screen"
        kill -CONT "$QUORBEL_PID"
        sleep 0.002
        kill -STOP "$QUORBEL_PID"
    done
    wait_active "$guess" || fail "the guess screen never got the focus"
    xdotool type --delay 0 34
    xdotool key Return
    kill -CONT "$QUORBEL_PID"
    wait_until history_scored || fail "no guess was scored"
    local line
    line=$(accessible lines 'Guess history')
    [[ $line =~ ^1234---\>[0-4]A[0-4]B$ ]] || fail "the history reads \"$line\", not 1234"
    close_program "$guess"
}

tab_to_digits() {
    open_menu
    kill -STOP "$QUORBEL_PID"
    click_at "$MENU" "${MENU_GUESS[@]}"
    xdotool key --delay 20 Tab Tab Tab Tab Tab Tab space 5 Return
    kill -CONT "$QUORBEL_PID"
    local guess
    guess=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
    wait_until accessible_is showing 'Digit 5' 1 || fail "the guess screen has no fifth digit box"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
    [ -z "$(find_windows "$AUTHOR_TITLE" any)" ] || fail "a message showed"
    close_program "$guess"
}

two_writes() {
    open_menu
    click_at "$MENU" "${MENU_REMEMBER[@]}"
    local trainer
    trainer=$(wait_window "$REMEMBER_TITLE") || fail "no trainer"
    wait_active "$trainer" || fail "the trainer never got the focus"
    # Shift+Tab from "Back" puts the focus in the delay box, which takes
    # writes only then.
    xdotool key shift+Tab
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
    local first second
    accessible write 'Delay time in seconds' 12 "$XSESSION_DIR/go-first" >"$XSESSION_DIR/first.out" &
    first=$!
    accessible write 'Delay time in seconds' 3 "$XSESSION_DIR/go-second" >"$XSESSION_DIR/second.out" &
    second=$!
    wait_until grep -q READY "$XSESSION_DIR/first.out" || fail "the first writer found no delay box"
    wait_until grep -q READY "$XSESSION_DIR/second.out" || fail "the second writer found no delay box"
    # Both writes go out while the program is stopped, one after the other,
    # and reach it in one turn of its event loop.
    kill -STOP "$QUORBEL_PID"
    touch "$XSESSION_DIR/go-first"
    sleep 0.3
    touch "$XSESSION_DIR/go-second"
    sleep 0.3
    kill -CONT "$QUORBEL_PID"
    wait "$first" "$second" || fail "a write failed"
    wait_until accessible_is text 'Delay time in seconds' 3 ||
        fail "the delay box holds \"$(accessible text 'Delay time in seconds')\", not 3"
    close_program "$trainer"
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi
step=bus
screenreader_start || fail "$SCREENREADER_ERROR"

[ $# -gt 0 ] || set -- held_and_arriving tab_to_digits two_writes
for case in "$@"; do
    step=$case
    case $case in
    held_and_arriving | tab_to_digits | two_writes) "$case" ;;
    *) fail "no such case" ;;
    esac
done
echo "PASS: $* with the program stopped while the input went out"
