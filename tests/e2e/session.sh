#!/usr/bin/env bash
# Plays quorbel as a person would, on a private X server with real keyboard
# and pointer input: the main menu, a game of guessing, a memory drill, and
# the three ways out ("Exit", and the window manager's close request on two
# screens), once at normal size and once at QT_SCALE_FACTOR=2.
#
# Usage: session.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server can be started here.
set -uo pipefail

program=$1
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"

readonly SCREEN_W=1280 SCREEN_H=1024

# Client sizes at scale 1 (15 twips to a pixel).
readonly MENU_SIZE=(284 254) GUESS_SIZE=(313 279) REMEMBER_SIZE=(471 412)

# Every position below is in a client area, in pixels at scale 1, and is
# multiplied by the scale the program runs at.
scale=1

step=start
fail() {
    echo "FAIL ($step): $*"
    if [ -n "${DISPLAY:-}" ] && import -window root "$PWD/e2e-session-failure.png" 2>/dev/null; then
        echo "the screen at the failure: $PWD/e2e-session-failure.png"
    fi
    if [ -s "${XSESSION_DIR:-}/quorbel.log" ]; then
        sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    fi
    exit 1
}

s() { echo $(($1 * scale)); }
click() { click_at "$1" "$(s "$2")" "$(s "$3")"; }
digest() { region_digest "$1" "$(s "$2")" "$(s "$3")" "$(s "$4")" "$(s "$5")"; }
wait_change() { wait_region_change "$1" "$(s "$2")" "$(s "$3")" "$(s "$4")" "$(s "$5")" "$6"; }
wait_equal() { wait_region_equal "$1" "$(s "$2")" "$(s "$3")" "$(s "$4")" "$(s "$5")" "$6"; }

# Waits for the one window titled $1 and checks its client size ($2 x $3 at
# scale 1), its place in the middle of the screen and its icon. Sets SCREEN
# to its id.
expect_screen() {
    SCREEN=$(wait_window "$1") || fail "no window titled $1"
    window_geometry "$SCREEN"
    if [ "$WIN_W" -ne "$(s "$2")" ] || [ "$WIN_H" -ne "$(s "$3")" ]; then
        fail "$1 is ${WIN_W}x${WIN_H}, not $(s "$2")x$(s "$3")"
    fi
    # Centred by its client area, by its frame, or with the frame's corner
    # where the client's corner would be when centred: these differ by the
    # frame's widths. dx and dy are twice the offset of the client's centre.
    frame_extents "$SCREEN"
    local dx=$((2 * WIN_X + WIN_W - SCREEN_W)) dy=$((2 * WIN_Y + WIN_H - SCREEN_H))
    local max_x=$((FRAME_LEFT > FRAME_RIGHT ? FRAME_LEFT : FRAME_RIGHT))
    local max_y=$((FRAME_TOP > FRAME_BOTTOM ? FRAME_TOP : FRAME_BOTTOM))
    if [ "${dx#-}" -gt $((2 * max_x + 2)) ] || [ "${dy#-}" -gt $((2 * max_y + 2)) ]; then
        fail "$1 is off centre: its client area is at $WIN_X,$WIN_Y," \
            "its frame's widths are $FRAME_LEFT,$FRAME_RIGHT,$FRAME_TOP,$FRAME_BOTTOM"
    fi
    wait_icon "$SCREEN" || fail "$1 has no icon"
}

# A guess that happens to be the secret brings the win message. Its window
# exists before the guess screen repaints, mapped or not yet, so one look
# settles whether there is one.
dismiss_win_message() {
    [ -n "$(find_windows "$AUTHOR_TITLE" any)" ] || return 0
    wait_window "$AUTHOR_TITLE" >/dev/null || fail "the win message never showed"
    xdotool key Return
    wait_no_window "$AUTHOR_TITLE" || fail "the win message stays open"
}

# Guess screen regions: the inside of the history list, the attempt counter,
# and the digit boxes 1 to 3 (box 0 has the blinking caret).
readonly LIST=(192 24 98 230) COUNTER=(6 28 18 23) BOXES=(50 22 80 29)

# Types one guess and Enter into the guess screen GUESS; checks that a
# history line and the next attempt number appear and the boxes empty again.
play_guess() {
    local guess=$1 list_before counter_before
    list_before=$(digest "$GUESS" "${LIST[@]}")
    counter_before=$(digest "$GUESS" "${COUNTER[@]}")
    xdotool type --delay 30 "$guess"
    xdotool key Return
    wait_change "$GUESS" "${LIST[@]}" "$list_before" >/dev/null ||
        fail "guess $guess added no line to the history"
    wait_change "$GUESS" "${COUNTER[@]}" "$counter_before" >/dev/null ||
        fail "guess $guess did not advance the attempt counter"
    dismiss_win_message
    wait_equal "$GUESS" "${BOXES[@]}" "$BOXES_EMPTY" ||
        fail "the digit boxes were not emptied after guess $guess"
}

play_guessing() {
    step=guess
    expect_screen "$GUESS_TITLE" "${GUESS_SIZE[@]}"
    GUESS=$SCREEN
    wait_no_window "$MENU_TITLE" || fail "the main menu stays open beside the guess screen"
    wait_active "$GUESS" || fail "the guess screen never got the focus"
    BOXES_EMPTY=$(digest "$GUESS" "${BOXES[@]}")
    play_guess 1234
    play_guess 5678
}

# Trainer regions: rows 0 and 1 of the code column, and row 0 of the answer
# column (its two options and its answer box).
readonly CODE_ROW0=(48 34 66 20) CODE_ROW1=(48 62 66 20) ANSWER_ROW0=(205 24 140 38)

play_drill() {
    step=remember
    expect_screen "$REMEMBER_TITLE" "${REMEMBER_SIZE[@]}"
    REMEMBER=$SCREEN
    wait_no_window "$MENU_TITLE" || fail "the main menu stays open beside the trainer"
    wait_active "$REMEMBER" || fail "the trainer never got the focus"
    local row0_hidden row1_hidden answer_hidden
    row0_hidden=$(digest "$REMEMBER" "${CODE_ROW0[@]}")
    row1_hidden=$(digest "$REMEMBER" "${CODE_ROW1[@]}")
    answer_hidden=$(digest "$REMEMBER" "${ANSWER_ROW0[@]}")

    # A fifth of a second a step: the whole code passes in about two.
    click "$REMEMBER" 116 340 # the delay box
    xdotool key ctrl+a
    xdotool type 0.2
    click "$REMEMBER" 285 341 # Start!
    wait_change "$REMEMBER" "${CODE_ROW0[@]}" "$row0_hidden" >/dev/null ||
        fail "Start! showed no first row"
    wait_change "$REMEMBER" "${CODE_ROW1[@]}" "$row1_hidden" >/dev/null ||
        fail "the second step never showed"
    wait_change "$REMEMBER" "${ANSWER_ROW0[@]}" "$answer_hidden" >/dev/null ||
        fail "the first row never opened for the answer"
    wait_equal "$REMEMBER" "${CODE_ROW0[@]}" "$row0_hidden" ||
        fail "the code stays shown while answering"
    wait_equal "$REMEMBER" "${CODE_ROW1[@]}" "$row1_hidden" ||
        fail "the code stays shown while answering"

    # No step has the digit 0, so after choosing "left" a 0 is always wrong.
    click "$REMEMBER" 235 46
    xdotool type 0
    wait_window "$PROGRAM_TITLE" >/dev/null || fail "a wrong answer brought no message"
    xdotool key Return
    wait_no_window "$PROGRAM_TITLE" || fail "the wrong-answer message stays open"
}

# Starts the program at the current scale and waits for its main menu.
open_menu() {
    step=menu
    quorbel_start "$program" QT_SCALE_FACTOR="$scale"
    expect_screen "$MENU_TITLE" "${MENU_SIZE[@]}"
    MENU=$SCREEN
}

back_to_menu() {
    step=back
    expect_screen "$MENU_TITLE" "${MENU_SIZE[@]}"
    MENU=$SCREEN
    wait_no_window "$1" || fail "Back left $1 open"
    wait_active "$MENU" || fail "the main menu never got the focus back"
}

expect_exit() {
    quorbel_wait_exit || fail "the program is still running after $1"
    [ "$QUORBEL_STATUS" -eq 0 ] || fail "the program ended with status $QUORBEL_STATUS after $1"
    [ -z "$(find_windows .)" ] || fail "a window is left after $1"
}

# Every screen once, ending with "Exit".
full_tour() {
    open_menu
    click "$MENU" 148 153 # Guess a Number
    play_guessing
    click "$GUESS" 84 241 # Back
    back_to_menu "$GUESS_TITLE"
    click "$MENU" 148 104 # Train To Memorize
    play_drill
    click "$REMEMBER" 408 341 # Back
    back_to_menu "$REMEMBER_TITLE"
    step="exit"
    click "$MENU" 148 201 # Exit
    expect_exit '"Exit"'
}

# Closing a screen through the window manager ends the program; the main
# menu does not come back.
close_from() {
    open_menu
    case $1 in
    guess)
        click "$MENU" 148 153
        expect_screen "$GUESS_TITLE" "${GUESS_SIZE[@]}"
        ;;
    remember)
        click "$MENU" 148 104
        expect_screen "$REMEMBER_TITLE" "${REMEMBER_SIZE[@]}"
        ;;
    esac
    step="close $1"
    close_window "$SCREEN" || fail "the window manager refused the close request"
    expect_exit "closing the $1 screen"
}

if tool=$(xsession_missing_tool); then
    echo "SKIP: $tool is not installed, so no X session can run here" \
        "(bash scripts/bootstrap.sh test installs it)."
    exit 77
fi
trap xsession_stop EXIT
if ! xsession_start "${SCREEN_W}x${SCREEN_H}"; then
    echo "SKIP: no X server could be started: $XSESSION_ERROR"
    exit 77
fi

full_tour
close_from guess
scale=2
full_tour
close_from remember
echo "PASS: menu, guessing, drill, Back, Exit and closing by the window manager, at scale 1 and 2"
