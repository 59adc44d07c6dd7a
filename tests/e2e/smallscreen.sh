#!/usr/bin/env bash
# Opens every screen of quorbel at QT_SCALE_FACTOR=3 on a 1024 x 768 screen,
# where the guess screen and the trainer are larger than the desktop, and
# checks that each window's frame starts on the screen, so that its title
# bar and the controls at its top left can be reached.
#
# Usage: smallscreen.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server can be started here.
set -uo pipefail

program=$1
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"

readonly SCALE=3

step=start
fail() {
    echo "FAIL ($step): $*"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

# A position in the client area, given at scale 1.
click() { click_at "$1" $(($2 * SCALE)) $(($3 * SCALE)); }

# Waits for the window titled $1 to be shown and active, when it has been
# placed for good, and checks that its frame's top left corner is on the
# screen. Sets SCREEN to its id.
expect_on_screen() {
    SCREEN=$(wait_window "$1") || fail "no window titled $1"
    wait_active "$SCREEN" || fail "$1 never got the focus"
    window_geometry "$SCREEN"
    frame_extents "$SCREEN"
    local left=$((WIN_X - FRAME_LEFT)) top=$((WIN_Y - FRAME_TOP))
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ]; then
        fail "$1 (${WIN_W}x${WIN_H}) has its frame at $left,$top, off the screen"
    fi
    echo "$1: ${WIN_W}x${WIN_H}, frame at $left,$top"
}

trap xsession_stop EXIT
if tool=$(xsession_missing_tool); then
    echo "SKIP: $tool is not installed (bash scripts/bootstrap.sh test installs it)."
    exit 77
fi
if ! xsession_start 1024x768; then
    echo "SKIP: no X session could be started: $XSESSION_ERROR"
    exit 77
fi

quorbel_start "$program" QT_SCALE_FACTOR=$SCALE
step=menu
expect_on_screen "$MENU_TITLE"
click "$SCREEN" 148 153 # Guess a Number
step=guess
expect_on_screen "$GUESS_TITLE"
click "$SCREEN" 84 241 # Back
step=menu-again
expect_on_screen "$MENU_TITLE"
click "$SCREEN" 148 104 # Train To Memorize
step=trainer
expect_on_screen "$REMEMBER_TITLE"
close_window "$SCREEN"
step=end
quorbel_wait_exit || fail "the program did not end on the close request"
[ "$QUORBEL_STATUS" -eq 0 ] || fail "the program ended with status $QUORBEL_STATUS"
echo "PASS: every screen's frame starts on a 1024 x 768 screen at scale $SCALE"
