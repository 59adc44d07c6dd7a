#!/usr/bin/env bash
# Input typed ahead while quorbel is busy, each case played several rounds,
# each round on a program of its own: what a loaded machine gives only now
# and then must end where typing slowly ends every time. The program is
# stopped (SIGSTOP) while the input goes out and let go (SIGCONT); what it
# then shows is read through the accessibility interface and the window
# titles.
#
#   screen_opening   on the main menu, stopped: a click on "Guess a Number",
#                    1, 2; let go, and 3, 4 typed at once while the guess
#                    screen is being opened, with no stop once it is up;
#                    then Return: the guess 1234 is scored.
#   help_and_close   on the guess screen, stopped: F1, then the window
#                    manager's close request for the guess window: the
#                    close does nothing while the message is open, Return
#                    closes the message, the guess screen stays.
#   help_and_space   on the guess screen, stopped: F1, Space: Space presses
#                    the message's OK.
#   guess_help_space 1 2 3 4, F1, Space, Return: the message is closed by
#                    the Space, and the Return scores 1234.
#   back_tab_digits  a click on "Change The Digits Of Number", 3, Tab,
#                    Shift+Tab, 5, Return: Shift+Tab back into the input
#                    box selects its 3, the game has five digits, and no
#                    message shows.
#
# Usage: typeaheadrounds.sh PATH-TO-QUORBEL [CASE...] (all cases when none
# is named). QUORBEL_E2E_ROUNDS sets the rounds of each case (10).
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

readonly ROUNDS=${QUORBEL_E2E_ROUNDS:-10}
# What the program shows once it is idle has only the window manager and
# the accessibility bus to wait for: a shorter wait for it keeps a round
# that fails from taking the whole timeout at each check.
readonly SETTLED_MS=3000
# Client positions, in pixels.
readonly MENU_GUESS=(148 153) GUESS_SET=(84 147)

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi
[[ $ROUNDS =~ ^[1-9][0-9]*$ ]] || {
    echo "FAIL: QUORBEL_E2E_ROUNDS is \"$ROUNDS\", not a number of rounds"
    exit 1
}

# The texts of the digit boxes on show and the one with the focus, as in
# "1 2 _ _; Digit 3".
boxes() {
    accessible boxes '^Digit ' | tail -n 1
}

history_scored() {
    [ -n "$(accessible lines 'Guess history')" ]
}

# The titles of quorbel's visible windows, one a line.
window_titles() {
    local id
    for id in $(find_windows .); do
        xdotool getwindowname "$id"
    done
}

# Each round runs in a subshell of its own: a failure ends that round alone,
# and the program it started with it.
round=0
fail() {
    echo "FAIL ($step, round $round): $*"
    [ -s "${XSESSION_DIR:-}/client.log" ] && sed 's/^/client: /' "$XSESSION_DIR/client.log"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

end_round() {
    [ -n "${QUORBEL_PID:-}" ] && kill -CONT "$QUORBEL_PID" 2>/dev/null
    quorbel_stop
    rm -f "$XSESSION_DIR/client.log"
}

# Starts the program and waits for its main menu; sets MENU.
open_menu() {
    quorbel_start "$program"
    MENU=$(wait_window "$MENU_TITLE") || fail "no main menu"
    wait_active "$MENU" || fail "the main menu never got the focus"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
}

# Opens the guess screen from the main menu, typed slowly; sets GUESS.
open_guess() {
    open_menu
    click_at "$MENU" "${MENU_GUESS[@]}"
    GUESS=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
    wait_active "$GUESS" || fail "the guess screen never got the focus"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
}

# Waits until the program is idle, and fails when it has ended.
expect_running() {
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
    if ! kill -0 "$QUORBEL_PID" 2>/dev/null; then
        quorbel_wait_exit
        fail "the program ended, with status $QUORBEL_STATUS"
    fi
}

guess_alone() {
    [ "$(find_windows .)" = "$GUESS" ]
}

# Once the program is idle, the only window on show is the guess screen,
# with the focus.
expect_guess_alone() {
    expect_running
    XSESSION_TIMEOUT_MS=$SETTLED_MS wait_until guess_alone ||
        fail "on show: $(window_titles | tr '\n' '|'), not the guess screen alone"
    XSESSION_TIMEOUT_MS=$SETTLED_MS wait_active "$GUESS" || fail "the guess screen does not have the focus"
}

# A scored line for the guess $1 in the history; a win's message is closed.
expect_scored() {
    expect_running
    XSESSION_TIMEOUT_MS=$SETTLED_MS wait_until history_scored || fail "nothing was scored; the boxes read \"$(boxes)\""
    local line
    line=$(accessible lines 'Guess history')
    [[ $line =~ ^$1---\>[0-5]A[0-5]B$ ]] || fail "the history reads \"$line\", not $1"
    # A guess that happens to be the secret brings the win message.
    if [[ $line =~ ---\>4A0B$ ]]; then
        XSESSION_TIMEOUT_MS=$SETTLED_MS wait_window "$AUTHOR_TITLE" >/dev/null || fail "the win message never showed"
        xdotool key Return
        XSESSION_TIMEOUT_MS=$SETTLED_MS wait_no_window "$AUTHOR_TITLE" || fail "the win message stays open"
    fi
}

# Ends the program by the window manager's close request for window $1.
close_program() {
    close_window "$1" || fail "the window manager refused the close request"
    quorbel_wait_exit || fail "the program is still running"
    [ "$QUORBEL_STATUS" -eq 0 ] || fail "the program ended with status $QUORBEL_STATUS"
}

screen_opening() {
    open_menu
    kill -STOP "$QUORBEL_PID"
    click_at "$MENU" "${MENU_GUESS[@]}"
    xdotool type --delay 0 12
    kill -CONT "$QUORBEL_PID"
    # At once, while the program takes the click and opens the guess screen.
    xdotool type --delay 0 34
    GUESS=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
    wait_active "$GUESS" || fail "the guess screen never got the focus"
    xdotool key Return
    expect_scored 1234
    expect_guess_alone
    close_program "$GUESS"
}

help_and_close() {
    open_guess
    kill -STOP "$QUORBEL_PID"
    xdotool key F1
    close_window "$GUESS" || fail "the window manager refused the close request"
    # The window manager passes the request on by itself, running while the
    # program is stopped; it reaches the program after the F1.
    sleep 0.2
    kill -CONT "$QUORBEL_PID"
    expect_running
    local help
    help=$(XSESSION_TIMEOUT_MS=$SETTLED_MS wait_window "$AUTHOR_TITLE") ||
        fail "no message showed; on show: $(window_titles | tr '\n' '|')"
    [ -n "$(find_windows "$GUESS_TITLE")" ] || fail "the guess screen went under its own message"
    wait_active "$help" || fail "the message does not have the focus"
    xdotool key Return
    XSESSION_TIMEOUT_MS=$SETTLED_MS wait_no_window "$AUTHOR_TITLE" || fail "Return did not close the message"
    expect_guess_alone
    close_program "$GUESS"
}

help_and_space() {
    open_guess
    kill -STOP "$QUORBEL_PID"
    xdotool key --delay 10 F1 space
    kill -CONT "$QUORBEL_PID"
    expect_guess_alone
    close_program "$GUESS"
}

guess_help_space() {
    open_guess
    kill -STOP "$QUORBEL_PID"
    xdotool key --delay 10 1 2 3 4 F1 space Return
    kill -CONT "$QUORBEL_PID"
    expect_scored 1234
    expect_guess_alone
    close_program "$GUESS"
}

back_tab_digits() {
    open_guess
    kill -STOP "$QUORBEL_PID"
    click_at "$GUESS" "${GUESS_SET[@]}"
    xdotool key --delay 10 3 Tab shift+Tab 5 Return
    kill -CONT "$QUORBEL_PID"
    expect_guess_alone
    [ "$(accessible showing 'Digit 5')" = 1 ] ||
        fail "the game does not have five digits: the boxes read \"$(boxes)\""
    close_program "$GUESS"
}

stop_all() {
    end_round
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi
step=bus
screenreader_start || fail "$SCREENREADER_ERROR"

[ $# -gt 0 ] || set -- screen_opening help_and_close help_and_space guess_help_space back_tab_digits
failed=()
for case in "$@"; do
    step=$case
    case $case in
    screen_opening | help_and_close | help_and_space | guess_help_space | back_tab_digits) ;;
    *) fail "no such case" ;;
    esac
    lost=()
    for ((round = 1; round <= ROUNDS; round++)); do
        (
            trap end_round EXIT
            "$case"
        ) || lost+=("$round")
    done
    if [ ${#lost[@]} -eq 0 ]; then
        echo "ok ($case): all $ROUNDS rounds"
    else
        echo "FAIL ($case): rounds ${lost[*]} of $ROUNDS"
        failed+=("$case")
    fi
done
[ ${#failed[@]} -eq 0 ] || {
    echo "FAIL: ${failed[*]}"
    exit 1
}
echo "PASS: $* in each of $ROUNDS rounds, with the program stopped while the input went out"
