#!/usr/bin/env bash
# Presses modifier keys in quorbel's digit boxes on a real X server with
# Openbox and a second window, and checks what each leaves in the boxes:
#   - Alt+Tab to the other window and back leaves the boxes and the focus
#     as they were;
#   - Ctrl+C: only the C acts (its box empties, the focus moves on);
#   - Ctrl tapped alone, and Shift tapped alone, still empty their box and
#     move on;
#   - with sticky keys on (AccessX) on an AZERTY keyboard, Shift tapped
#     before each top-row key latches onto it, and the guess is scored as
#     typed.
# The boxes and the focus are read as a screen reader reads them, and a
# scored guess is heard as its announcement, on a private accessibility
# bus (screenreader.sh).
#
# Usage: modifiers.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server, D-Bus session, AT-SPI listener
# or keyboard tool can be had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

readonly OTHER_TITLE='^Another program$'
# Client positions, in pixels: the main menu's "Guess a Number", and on the
# guess screen Digit 2 and "RePlay".
readonly MENU_GUESS=(148 153) DIGIT2=(61 36) REPLAY=(84 196)

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi
for tool in setxkbmap xkbset xmessage; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

# The texts of the digit boxes on show and the one with the focus, as in
# "1 2 3 _; Digit 2".
boxes() {
    accessible boxes '^Digit ' | tail -n 1
}

boxes_are() {
    [ "$(boxes)" = "$1" ]
}

step=start
failures=()

case_failed() {
    echo "FAIL ($step): $*"
    failures+=("$step")
}

# Waits until the program has handled every key sent, then checks that the
# boxes read $1; a failure says what they read instead.
expect_boxes() {
    wait_idle "$QUORBEL_PID"
    if wait_until boxes_are "$1"; then
        echo "ok ($step): $1"
    else
        case_failed "the boxes read \"$(boxes)\", not \"$1\""
    fi
}

# Types 1 2 3 into the first three boxes, from Digit 1, and puts the focus
# in Digit 2; fails when the boxes do not read so.
boxes_123_focus_2() {
    click_at "$SCREEN" "${REPLAY[@]}"
    xdotool type --delay 30 123
    click_at "$SCREEN" "${DIGIT2[@]}"
    wait_idle "$QUORBEL_PID"
    wait_until boxes_are "1 2 3 _; Digit 2" && return 0
    case_failed "1 2 3 typed and a click in Digit 2 read \"$(boxes)\""
    return 1
}

# Types each digit of $1 on AZERTY with sticky keys: Shift tapped alone,
# then the digit's key, which the latched Shift makes a digit. A player who
# taps one key at a time is slower than the program, which reads the latch
# once it has the Shift's release: the next key waits until it has.
type_sticky_azerty() {
    local azerty=('agrave' 'ampersand' 'eacute' 'quotedbl' 'apostrophe' 'parenleft' 'minus'
        'egrave' 'underscore' 'ccedilla')
    local i
    for ((i = 0; i < ${#1}; i++)); do
        xdotool key Shift_L
        wait_idle "$QUORBEL_PID"
        xdotool key "${azerty[${1:i:1}]}"
        wait_idle "$QUORBEL_PID"
    done
}

# Plays the guess 1234 typed by type_sticky_azerty, then Return, and
# checks that it is scored as typed. A guess that happens to be the secret
# brings the win message instead; then 5678 is played.
play_sticky_guess() {
    local guess said before
    for guess in 1234 5678; do
        before=$(heard_lines)
        type_sticky_azerty "$guess"
        xdotool key Return
        if ! wait_until guess_told "$before"; then
            case_failed "guess $guess, typed, was not scored; the boxes read \"$(boxes)\""
            return
        fi
        said=$(announced_after "$before")
        if [ -n "$said" ]; then
            said=${said#ANNOUNCED: }
            if [[ $said =~ ^Guess\ [12]:\ $guess,\ [0-4]\ A\ [0-4]\ B\.$ ]]; then
                echo "ok ($step): \"$said\""
            else
                case_failed "guess $guess was scored as \"$said\""
            fi
            return
        fi
        wait_window "$AUTHOR_TITLE" >/dev/null || { case_failed "the win message never showed"; return; }
        xdotool key Return
        wait_no_window "$AUTHOR_TITLE" || { case_failed "the win message stays open"; return; }
        click_at "$SCREEN" "${REPLAY[@]}"
    done
}

stop_all() {
    quorbel_stop
    if [ -n "${OTHER_PID:-}" ] && kill -0 "$OTHER_PID" 2>/dev/null; then
        kill "$OTHER_PID" 2>/dev/null
        wait "$OTHER_PID" 2>/dev/null || true
    fi
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X server could be started: $XSESSION_ERROR"
fi

step=bus
if ! screenreader_start; then
    echo "FAIL (bus): $SCREENREADER_ERROR"
    exit 1
fi

# The other program Alt+Tab switches to: any window the window manager
# gives the focus.
step="another window"
xmessage -title "Another program" "Another program" >"$XSESSION_DIR/xmessage.log" 2>&1 &
OTHER_PID=$!
if ! OTHER=$(wait_window "$OTHER_TITLE"); then
    echo "FAIL ($step): xmessage showed no window: $(tr '\n' ' ' <"$XSESSION_DIR/xmessage.log")"
    exit 1
fi

step="guess screen"
quorbel_start "$program"
if ! menu=$(wait_window "$MENU_TITLE") || ! wait_active "$menu"; then
    echo "FAIL ($step): no main menu with the focus"
    exit 1
fi
click_at "$menu" "${MENU_GUESS[@]}"
if ! SCREEN=$(wait_window "$GUESS_TITLE") || ! wait_active "$SCREEN"; then
    echo "FAIL ($step): no guess screen with the focus"
    exit 1
fi

step="Alt+Tab away and back"
if boxes_123_focus_2; then
    xdotool key alt+Tab
    if ! wait_active "$OTHER"; then
        case_failed "Alt+Tab did not switch to the other window"
    else
        xdotool key alt+Tab
        if ! wait_active "$SCREEN"; then
            case_failed "Alt+Tab did not switch back to the guess screen"
        else
            expect_boxes "1 2 3 _; Digit 2"
        fi
    fi
fi

step="Ctrl+C"
if boxes_123_focus_2; then
    xdotool key ctrl+c
    expect_boxes "1 _ 3 _; Digit 3"
fi

step="Ctrl alone"
if boxes_123_focus_2; then
    xdotool key Control_L
    expect_boxes "1 _ 3 _; Digit 3"
fi

step="Shift alone, no sticky keys"
if boxes_123_focus_2; then
    xdotool key Shift_L
    expect_boxes "1 _ 3 _; Digit 3"
fi

step="AZERTY with sticky keys"
if ! setxkbmap -layout fr; then
    case_failed "the layout fr could not be set"
elif ! xkbset sticky -twokey -latchlock; then
    case_failed "sticky keys could not be turned on"
else
    click_at "$SCREEN" "${REPLAY[@]}"
    play_sticky_guess
fi

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s case(s) failed:' "${#failures[@]}"
    printf ' "%s"' "${failures[@]}"
    echo
    [ -s "$XSESSION_DIR/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
fi
echo "PASS: Alt+Tab, Ctrl+C, Ctrl and Shift alone, and Shift latched by sticky keys on AZERTY" \
    "each left the digit boxes as they should"
