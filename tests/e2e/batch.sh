#!/usr/bin/env bash
# Input that reaches quorbel in one batch, as on a busy machine: the program
# is stopped (SIGSTOP), two clicks or a click and a key are made on its
# window, and it is let go (SIGCONT), so that it reads them together. The
# first request to leave a screen wins; the clicks aimed at that screen
# afterwards are lost, and its keys go on to the screens that follow, as
# typed there; the program never crashes and answers afterwards.
#
# Usage: batch.sh PATH-TO-QUORBEL [CASE...] (all cases when none is named)
# Exit status 77 (skipped) when no X server can be started here.
set -uo pipefail

program=$1
shift
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"

# Client positions of the buttons, in pixels.
readonly MENU_REMEMBER=(148 104) MENU_GUESS=(148 153) MENU_EXIT=(148 201)
readonly GUESS_SET=(84 147) GUESS_RESET=(84 196) GUESS_BACK=(84 241)
# The history list.
readonly GUESS_LIST=(190 22 102 234)

step=start
fail() {
    echo "FAIL ($step): $*"
    if [ -s "${XSESSION_DIR:-}/quorbel.log" ]; then
        sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    fi
    exit 1
}

# Starts the program and waits for its main menu; sets MENU.
open_menu() {
    quorbel_start "$program"
    MENU=$(wait_window "$MENU_TITLE") || fail "no main menu"
    wait_active "$MENU" || fail "the main menu never got the focus"
}

# Opens the guess screen from the main menu; sets GUESS.
open_guess() {
    open_menu
    click_at "$MENU" "${MENU_GUESS[@]}"
    GUESS=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
    wait_active "$GUESS" || fail "the guess screen never got the focus"
}

# Runs the commands given as arguments while the program is stopped, so that
# it reads all their input in one go when it goes on.
batch() {
    kill -STOP "$QUORBEL_PID" || fail "could not stop the program"
    "$@"
    kill -CONT "$QUORBEL_PID"
}

# After the batch: exactly the window titled $1 is open (checked a second
# time once the program has gone idle, so that nothing it still had queued
# can arrive later), the program is running, and it still ends by the window
# manager's close request.
expect_only() {
    local window others deadline=$(($(now_ms) + XSESSION_TIMEOUT_MS))
    until window=$(find_windows "$1") && [ "$(wc -w <<<"$window")" -eq 1 ]; do
        if ! kill -0 "$QUORBEL_PID" 2>/dev/null; then
            quorbel_wait_exit
            fail "the program ended with status $QUORBEL_STATUS"
        fi
        [ "$(now_ms)" -gt "$deadline" ] && fail "no window titled $1 ($(for id in $(find_windows .); do xdotool getwindowname "$id"; done | tr '\n' ' '))"
        sleep 0.05
    done
    wait_active "$window" || fail "$1 never got the focus"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle after $1 showed"
    kill -0 "$QUORBEL_PID" 2>/dev/null || {
        quorbel_wait_exit
        fail "the program ended with status $QUORBEL_STATUS"
    }
    others=$(find_windows . | grep -vx "$window")
    [ -z "$others" ] || fail "besides $1: $(for id in $others; do xdotool getwindowname "$id"; done)"
    [ "$(find_windows "$1")" = "$window" ] || fail "$1 was opened again"
    close_window "$window" || fail "the window manager refused the close request"
    quorbel_wait_exit || fail "the program is still running after closing $1"
    [ "$QUORBEL_STATUS" -eq 0 ] || fail "the program ended with status $QUORBEL_STATUS"
}

back_and_change_digits() {
    click_at "$GUESS" "${GUESS_BACK[@]}"
    click_at "$GUESS" "${GUESS_SET[@]}"
}
back_twice() {
    click_at "$GUESS" "${GUESS_BACK[@]}"
    click_at "$GUESS" "${GUESS_BACK[@]}"
}
# The first Space presses "Train To Memorize" on the main menu, the second
# "Back" on the trainer, as when typed slowly.
back_space_space() {
    click_at "$GUESS" "${GUESS_BACK[@]}"
    xdotool key --delay 30 space space
}
guess_and_remember() {
    click_at "$MENU" "${MENU_GUESS[@]}"
    click_at "$MENU" "${MENU_REMEMBER[@]}"
}
guess_and_exit() {
    click_at "$MENU" "${MENU_GUESS[@]}"
    click_at "$MENU" "${MENU_EXIT[@]}"
}

# Keys typed ahead: a guess typed with the click that opens its screen.
guess_and_type() {
    click_at "$MENU" "${MENU_GUESS[@]}"
    xdotool type --delay 0 1234
    xdotool key Return
}

# Keys typed ahead into a dialog: the help and the input box each close by
# the Return typed with what opened them.
help_and_return() {
    xdotool key F1 Return
}
change_digits_and_type() {
    click_at "$GUESS" "${GUESS_SET[@]}"
    xdotool type --delay 0 5
    xdotool key Return
}

# The guess screen that the batch opened holds a scored line: "RePlay"
# empties the list.
expect_scored_line() {
    GUESS=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
    wait_active "$GUESS" || fail "the guess screen never got the focus"
    wait_idle "$QUORBEL_PID" || fail "the program never went idle"
    local scored
    scored=$(region_digest "$GUESS" "${GUESS_LIST[@]}")
    click_at "$GUESS" "${GUESS_RESET[@]}"
    wait_region_change "$GUESS" "${GUESS_LIST[@]}" "$scored" >/dev/null ||
        fail "the guess typed ahead was not scored: the history is empty"
}

if tool=$(xsession_missing_tool); then
    echo "SKIP: $tool is not installed, so no X session can run here" \
        "(bash scripts/bootstrap.sh test installs it)."
    exit 77
fi
trap xsession_stop EXIT
if ! xsession_start 1280x1024; then
    echo "SKIP: no X server could be started: $XSESSION_ERROR"
    exit 77
fi

[ $# -gt 0 ] || set -- back_and_change_digits back_twice back_space_space guess_and_remember \
    guess_and_exit guess_and_type help_and_return change_digits_and_type
for case in "$@"; do
    step=$case
    case $case in
    back_*)
        open_guess
        batch "$case"
        expect_only "$MENU_TITLE"
        ;;
    help_and_return | change_digits_and_type)
        open_guess
        batch "$case"
        expect_only "$GUESS_TITLE"
        ;;
    guess_and_type)
        open_menu
        batch "$case"
        expect_scored_line
        expect_only "$GUESS_TITLE"
        ;;
    guess_*)
        open_menu
        batch "$case"
        expect_only "$GUESS_TITLE"
        ;;
    *) fail "no such case" ;;
    esac
done
echo "PASS: $* in one batch each"
