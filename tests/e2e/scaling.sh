#!/usr/bin/env bash
# Where assistive technology finds quorbel's objects under Qt's scaling, on a
# private X server with a listener's accessibility bus: unscaled, with
# QT_SCALE_FACTOR=2, with QT_SCREEN_SCALE_FACTORS=2 (as Plasma sets it on
# X11), with QT_SCALE_FACTOR=1.5, and with the X resource Xft.dpi at 192.
# In each, what a magnifier and a pointer-based tool read through AT-SPI
# must be the X server's pixels: the main menu's extents, moved to an odd
# place that Qt's device-independent position can only round, are its
# window's geometry as xwininfo has it, the object found at a button's
# reported centre is that button, a click there with the real pointer
# presses it ("Train To Memorize" opens the trainer), one at the delay box's
# centre puts the focus in it, and the box's first character lies inside
# the box, over its glyph's pixels, and is the character found at its own
# centre. A Qt whose bridge converts by itself while the program still does
# reports every figure doubled, which fails here too.
#
# Usage: scaling.sh PATH-TO-QUORBEL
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

setting=start
step=start
fail() {
    echo "FAIL ($setting, $step): $*"
    [ -s "${XSESSION_DIR:-}/client.log" ] && sed 's/^/client: /' "$XSESSION_DIR/client.log"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    exit 1
}

stop_all() {
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
# Room for the trainer at twice its size.
if ! xsession_start 2560x2048 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi
step=bus
screenreader_start || fail "$SCREENREADER_ERROR"

# Sets BOX_X, BOX_Y, BOX_W and BOX_H to the four figures $1 holds; fails
# where it holds no box.
read_box() {
    read -r BOX_X BOX_Y BOX_W BOX_H <<<"$1"
    [[ $BOX_X =~ ^-?[0-9]+$ && $BOX_Y =~ ^-?[0-9]+$ && $BOX_W =~ ^[0-9]+$ && $BOX_H =~ ^[0-9]+$ ]]
}

# Whether the box ($1 $2 $3 x $4) lies within the box ($5 $6 $7 x $8).
inside() {
    [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] &&
        [ $(($2 + $4)) -le $(($6 + $8)) ]
}

# The number of pixels on the screen in the box ($1 $2 $3 x $4) whose colour
# is not the colour at ($5, $6).
pixels_unlike() {
    local background
    background=$(import -window root -crop "1x1+$5+$6" +repage -format '%[pixel:p{0,0}]' info: 2>/dev/null)
    import -window root -crop "${3}x${4}+${1}+${2}" +repage txt:- 2>/dev/null |
        tail -n +2 | grep -cvF "$background"
}

# Runs every check, called $1, under the environment assignments that
# follow.
check_setting() {
    setting=$1
    shift
    step=menu
    quorbel_start "$program" "$@"
    local menu trainer
    menu=$(wait_window "$MENU_TITLE") || fail "no main menu"
    wait_active "$menu" || fail "the main menu never got the focus"
    window_geometry "$menu"
    xdotool windowmove --sync "$menu" $((WIN_X | 1)) $((WIN_Y | 1))
    window_geometry "$menu"
    if [ $((WIN_X % 2)) = 0 ] || [ $((WIN_Y % 2)) = 0 ]; then
        fail "the main menu is at $WIN_X,$WIN_Y, not at an odd place, after its move"
    fi

    step=window
    local reported x y w h menu_geometry="$WIN_X $WIN_Y $WIN_W $WIN_H"
    wait_until accessible_is showing 'Train Your Quorbel' 1 || fail "the main menu is not on the bus"
    reported=$(accessible extents 'Train Your Quorbel')
    [ "$reported" = "$menu_geometry" ] ||
        fail "the main menu reports \"$reported\"; the X server has it at \"$menu_geometry\""

    step=button
    reported=$(accessible extents 'Train To Memorize')
    read_box "$reported" || fail "\"Train To Memorize\" reports \"$reported\""
    x=$BOX_X y=$BOX_Y w=$BOX_W h=$BOX_H
    inside "$x" "$y" "$w" "$h" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H" ||
        fail "\"Train To Memorize\" reports \"$reported\", outside its window ($WIN_X $WIN_Y $WIN_W $WIN_H)"
    local found
    found=$(accessible at $((x + w / 2)) $((y + h / 2)))
    [ "$found" = 'Train To Memorize' ] ||
        fail "the object at the centre of \"Train To Memorize\" is \"$found\""
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
    trainer=$(wait_window "$REMEMBER_TITLE") ||
        fail "a click at the reported centre of \"Train To Memorize\" ($reported) opened no trainer"
    wait_active "$trainer" || fail "the trainer never got the focus"

    step=box
    window_geometry "$trainer"
    local box_x box_y box_w box_h
    wait_until accessible_is showing 'Delay time in seconds' 1 || fail "no delay box on the bus"
    reported=$(accessible extents 'Delay time in seconds')
    read_box "$reported" || fail "the delay box reports \"$reported\""
    box_x=$BOX_X box_y=$BOX_Y box_w=$BOX_W box_h=$BOX_H
    [ "$(accessible focused 'Delay time in seconds')" = 0 ] || fail "the delay box has the focus before the click"
    xdotool mousemove --sync $((box_x + box_w / 2)) $((box_y + box_h / 2)) click 1
    wait_until accessible_is focused 'Delay time in seconds' 1 ||
        fail "a click at the reported centre of the delay box ($reported) left the focus elsewhere"

    step=character
    reported=$(accessible character 'Delay time in seconds' 0)
    if ! read_box "$reported" || [ "$BOX_W" -eq 0 ] || [ "$BOX_H" -eq 0 ]; then
        fail "the first character reports \"$reported\""
    fi
    x=$BOX_X y=$BOX_Y w=$BOX_W h=$BOX_H
    inside "$x" "$y" "$w" "$h" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H" ||
        fail "the first character reports \"$reported\", outside its window ($WIN_X $WIN_Y $WIN_W $WIN_H)"
    inside "$x" "$y" "$w" "$h" "$box_x" "$box_y" "$box_w" "$box_h" ||
        fail "the first character reports \"$reported\", outside its box ($box_x $box_y $box_w $box_h)"
    # Its glyph: pixels of the text's colour, against the colour just inside
    # the box's left edge, at its middle height, where no character is.
    local glyph
    glyph=$(pixels_unlike "$x" "$y" "$w" "$h" $((box_x + 3)) $((box_y + box_h / 2)))
    [ "$glyph" -ge 4 ] || fail "the first character's box ($reported) holds $glyph pixels of a glyph"
    found=$(accessible offset 'Delay time in seconds' $((x + w / 2)) $((y + h / 2)))
    [ "$found" = 0 ] || fail "the character at the first character's centre is at offset $found"
    echo "PASS ($setting): the main menu at \"$menu_geometry\", the button, the delay box and its first character found where they are drawn"

    quorbel_stop
    wait_no_window "$REMEMBER_TITLE" || fail "the trainer stays after the program ended"
}

check_setting unscaled
check_setting QT_SCALE_FACTOR=2 QT_SCALE_FACTOR=2
check_setting QT_SCREEN_SCALE_FACTORS=2 QT_SCREEN_SCALE_FACTORS=2
# A factor that is no whole number, whose places Qt's rounding and the
# conversion's must agree on.
check_setting QT_SCALE_FACTOR=1.5 QT_SCALE_FACTOR=1.5
# The desktop's font resolution, which Qt scales by on its own.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n'
check_setting 'Xft.dpi: 192'
