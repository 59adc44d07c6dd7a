#!/usr/bin/env bash
# Types guesses into quorbel's guess screen the way players with other
# keyboards do, and checks that each guess is scored as typed:
#   - fcitx5 with the Chewing engine in Chinese mode, and ibus with Chewing,
#     where the top-row digits pick Zhuyin tones and would otherwise be
#     composed instead of typed;
#   - an AZERTY keyboard (xkb "fr", no input method), where the top-row
#     digits need Shift: once pressed for each digit, once held for the
#     whole guess;
#   - the Persian and Hindi keyboards (xkb "ir" and "in"), whose top rows
#     type the Extended Arabic-Indic and the Devanagari digits;
#   - Qt Virtual Keyboard, an on-screen keyboard and itself an input
#     method: a click in Digit 1 must open it, with its digit keys, and
#     clicks on those keys type the guess.
# And on the trainer with fcitx5 Chewing: the delay typed, the drill run,
# and row 1's digit typed and judged right.
# A scored guess is announced to screen readers ("Guess 1: 1234, 1 A 0
# B."), and so are the code's steps and a right answer; a listener on a
# private accessibility bus hears them, as in atspi.sh, and the guess it
# names must be the one typed.
#
# Everything runs on a private X server and a private session bus. HOME and
# the XDG directories point into a directory of the test's own, removed at
# the end; the frameworks' profiles are written there, settings live in
# memory only, and nothing reaches the user's home or desktop settings.
#
# Usage: inputmethod.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server, D-Bus session, AT-SPI listener,
# input-method framework or keyboard tool can be had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

# Client positions, in pixels: the main menu's buttons, on the guess screen
# Digit 1, and on the trainer the delay box, "Start!" and row 1's two
# options.
readonly MENU_GUESS=(148 153) MENU_REMEMBER=(148 104) DIGIT1=(33 36)
readonly DELAY_BOX=(116 340) START=(285 341) ROW1_LEFT=(235 46) ROW1_RIGHT=(279 46)

# Succeeds when Qt 6 has the platform input-context plugin $1 installed.
have_qt_plugin() {
    compgen -G "/usr/lib/*/qt6/plugins/platforminputcontexts/$1" >/dev/null
}

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi
for tool in setxkbmap fcitx5 ibus-daemon ibus; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -f /usr/share/fcitx5/inputmethod/chewing.conf ] || skip "fcitx5-chewing is not installed"
have_qt_plugin libfcitx5platforminputcontextplugin.so || skip "fcitx5-frontend-qt6 is not installed"
have_qt_plugin libibusplatforminputcontextplugin.so || skip "Qt's ibus plugin is not installed"
[ -f /usr/share/ibus/component/chewing.xml ] || skip "ibus-chewing is not installed"
have_qt_plugin libqtvirtualkeyboardplugin.so || skip "qt6-virtualkeyboard-plugin is not installed"
# The QML modules the keyboard is drawn with, of which its packages pull in
# only some.
for module in QtQuick/VirtualKeyboard Qt/labs/folderlistmodel QtQml/WorkerScript \
    QtQuick/Layouts QtQuick/Window; do
    compgen -G "/usr/lib/*/qt6/qml/$module/qmldir" >/dev/null ||
        skip "the QML module ${module//\//.} is not installed"
done

# The whole run happens on the X session's own session bus, with its home
# (xsession.sh): the accessibility bus, the input-method frameworks and
# their profiles all stay inside the session's directory.
# The input method is chosen by each case, never inherited.
unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE

step=start
failures=()

# The boxes a failure is told with: the guess screen's digit boxes, unless
# a case says otherwise.
BOXES='^Digit '

# Records the failure of the current case, with what can be seen of it.
case_failed() {
    local boxes
    boxes="the boxes hold $(accessible boxes "$BOXES" | tail -n 1)"
    echo "FAIL ($step): $*; $boxes"
    failures+=("$step")
    if [ -s "$XSESSION_DIR/quorbel.log" ]; then
        sed 's/^/quorbel: /' "$XSESSION_DIR/quorbel.log"
    fi
}

# The listener writes into the session's directory, which xsession_stop
# removes.
stop_all() {
    quorbel_stop
    im_stop
    screenreader_stop
    xsession_stop
}

# Ends the input-method framework of the current case, if any: fcitx5 by
# its own exit request, which it takes without the backtrace it prints on
# a signal.
im_stop() {
    if [ -n "${IM_PID:-}" ] && kill -0 "$IM_PID" 2>/dev/null; then
        if ! [ "${IM_NAME:-}" = fcitx5 ] || ! fcitx5-remote -e 2>/dev/null ||
            ! wait_until im_gone; then
            kill "$IM_PID" 2>/dev/null
        fi
        wait "$IM_PID" 2>/dev/null || true
    fi
    IM_PID=
}

im_gone() {
    ! kill -0 "$IM_PID" 2>/dev/null
}

# Starts fcitx5 with a profile of one group, the US layout and Chewing, and
# the input method active in every new window: Chewing in its Chinese mode.
# Its ibus and fcitx4 frontends stay off, so that they take no names meant
# for the ibus case. So does its X11 addon, which takes a new window's
# input context into the display's group on a message that comes over the
# X server while the program focuses the context over D-Bus: with it, in
# about one run in four side by side, the context of a window just shown
# stayed unfocused, and keys then passed Chewing by.
fcitx_start() {
    local dir=$XDG_CONFIG_HOME/fcitx5
    rm -rf "$dir" "$XDG_DATA_HOME/fcitx5"
    mkdir -p "$dir"
    cat >"$dir/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=chewing

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=chewing
Layout=

[GroupOrder]
0=Default
EOF
    printf '[Behavior]\nActiveByDefault=True\n' >"$dir/config"
    fcitx5 --disable=xcb,xim,ibusfrontend,fcitx4frontend,wayland,waylandim \
        >"$XSESSION_DIR/fcitx5.log" 2>&1 &
    IM_PID=$!
    IM_NAME=fcitx5
    wait_until fcitx_on_bus
}

fcitx_on_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}

# Prints the ids of fcitx5's input contexts of quorbel's windows that have
# the focus; fcitx5-qt makes one for each window, once the window shows.
fcitx_focused_contexts() {
    dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
        org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null |
        sed -n 's/.*IC \[\([0-9a-f]*\)\] program:quorbel .*focus:1.*/\1/p'
}

fcitx_has_focus() {
    [ -n "$(fcitx_focused_contexts)" ]
}

# Succeeds once a window of quorbel other than the one whose context is $1
# has the focus in fcitx5: keys typed before it would never reach Chewing.
fcitx_new_focus() {
    local ids
    ids=$(fcitx_focused_contexts)
    [ -n "$ids" ] && ! grep -qx -- "$1" <<<"$ids"
}

# Starts ibus with Chewing as its engine, settings in memory, and no panel,
# emoji or config process.
ibus_start() {
    rm -rf "$XDG_CONFIG_HOME/ibus" "$XDG_CACHE_HOME/ibus"
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable --cache=none \
        >"$XSESSION_DIR/ibus.log" 2>&1 &
    IM_PID=$!
    IM_NAME=ibus
    wait_until ibus engine chewing 2>/dev/null
}

# Prints how many input contexts ibus holds; Qt's ibus plugin makes one for
# the program as it starts.
ibus_contexts() {
    local address count=0
    if address=$(ibus address 2>/dev/null); then
        count=$(dbus-send --address="$address" --print-reply --dest=org.freedesktop.IBus \
            /org/freedesktop/IBus org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null |
            grep -c 'node name="InputContext_')
    fi
    echo "${count:-0}"
}

ibus_more_contexts() {
    [ "$(ibus_contexts)" -gt "$1" ]
}

# Starts quorbel with the environment assignments given as arguments and
# opens the screen of the main menu's button at SCREEN_BUTTON (x y), titled
# SCREEN_TITLE; sets SCREEN. When fcitx5 runs (FCITX set), it also waits
# for fcitx5 to know the new window, which fcitx5-qt gives an input context
# of its own once it shows: keys typed before then would never reach
# Chewing. Fails with the reason in OPEN_ERROR.
open_screen() {
    quorbel_start "$program" "$@"
    local menu menu_context=
    OPEN_ERROR="no main menu"
    menu=$(wait_window "$MENU_TITLE") || return 1
    OPEN_ERROR="the main menu never got the focus"
    wait_active "$menu" || return 1
    if [ -n "${FCITX:-}" ]; then
        OPEN_ERROR="fcitx5 never had the main menu in focus"
        wait_until fcitx_has_focus || return 1
        menu_context=$(fcitx_focused_contexts | head -n 1)
    fi
    # The previous case left the pointer on the button; xdotool's
    # mousemove --sync waits for a move, which a pointer already there never
    # makes.
    xdotool mousemove 0 0
    click_at "$menu" "${SCREEN_BUTTON[@]}"
    OPEN_ERROR="no window titled $SCREEN_TITLE"
    SCREEN=$(wait_window "$SCREEN_TITLE") || return 1
    OPEN_ERROR="$SCREEN_TITLE never got the focus"
    wait_active "$SCREEN" || return 1
    if [ -n "${FCITX:-}" ]; then
        OPEN_ERROR="fcitx5 never had $SCREEN_TITLE in focus"
        wait_until fcitx_new_focus "$menu_context" || return 1
    fi
}

open_guess() {
    SCREEN_BUTTON=("${MENU_GUESS[@]}")
    SCREEN_TITLE=$GUESS_TITLE
    open_screen "$@"
}

open_remember() {
    SCREEN_BUTTON=("${MENU_REMEMBER[@]}")
    SCREEN_TITLE=$REMEMBER_TITLE
    open_screen "$@"
}

# Plays one game's first guesses in the current case: the command given as
# arguments types guess $1, Enter scores it. A guess that happens to be the
# secret brings the win message instead of an announcement; then the next
# guess, 5678 (typed by the same command with the digits as its last
# argument), is played. The first announced guess must be the typed one.
play_guesses() {
    local guess said before
    for guess in 1234 5678; do
        before=$(heard_lines)
        "$@" "$guess"
        xdotool key Return
        if ! wait_until guess_told "$before"; then
            case_failed "guess $guess, typed and entered, was not scored"
            return
        fi
        said=$(announced_after "$before")
        if [ -n "$said" ]; then
            said=${said#ANNOUNCED: }
            if ! [[ $said =~ ^Guess\ 1:\ $guess,\ [0-4]\ A\ [0-4]\ B\.$ ]]; then
                case_failed "guess $guess was scored as \"$said\""
                return
            fi
            echo "ok ($step): \"$said\""
            return
        fi
        wait_window "$AUTHOR_TITLE" >/dev/null || { case_failed "the win message never showed"; return; }
        xdotool key Return
        wait_no_window "$AUTHOR_TITLE" || { case_failed "the win message stays open"; return; }
    done
}

# How a guess is typed, each with the guess's digits as its last argument.
# On the top row, as xdotool types them in the current layout; on AZERTY it
# presses Shift for each digit and lets it go before the digit's release.
type_top_row() {
    xdotool type --delay 30 "$1"
}

# On AZERTY with Shift held down over the whole guess: the keys are named by
# their unshifted symbols, and the held Shift makes them digits.
type_azerty_shift_held() {
    local azerty=('agrave' 'ampersand' 'eacute' 'quotedbl' 'apostrophe' 'parenleft' 'minus'
        'egrave' 'underscore' 'ccedilla')
    local keys=() digit i
    for ((i = 0; i < ${#1}; i++)); do
        digit=${1:i:1}
        keys+=("${azerty[digit]}")
    done
    xdotool keydown Shift_L key --delay 30 "${keys[@]}" keyup Shift_L
}

# On a layout whose top row types another script's digits: each digit is
# the key of the keysym the layout gives it, named by its code point, the
# script's zero $1 plus the digit (U06F1, Farsi_1, for 1 on "ir").
type_script_digits() {
    local keys=() i
    for ((i = 0; i < ${#2}; i++)); do
        keys+=("$(printf 'U%04X' $(($1 + ${2:i:1})))")
    done
    xdotool key --delay 30 "${keys[@]}"
}

# Sets KEYBOARD_KEYS to the centres ("x y") of the on-screen keyboard's
# character keys as the screen shows them, by rows from the top and from
# the left within a row; fails while there are none. The keyboard is a band
# across the bottom of the screen: the most common colour at the bottom is
# its background, the next that of its character keys, each a solid
# rectangle of it.
find_keyboard_keys() {
    local shot=$XSESSION_DIR/screen.png colour height
    import -window root "$shot" 2>/dev/null || return 1
    height=$(identify -format %h "$shot")
    colour=$(convert "$shot" -gravity south -crop 100%x25%+0+0 +repage \
        -format %c histogram:info:- | sort -rn | sed -n '2s/.*\(#[0-9A-F]\{6\}\).*/\1/p')
    [ -n "$colour" ] || return 1
    # Only the keys' colour is left white, and their white letters are
    # holes; the white parts are listed with their colour, as ImageMagick
    # 6 or 7 writes white.
    mapfile -t KEYBOARD_KEYS < <(convert "$shot" -fill black -opaque white -fuzz 1% \
        -fill white -opaque "$colour" -fill black +opaque white \
        -define connected-components:verbose=true -define connected-components:area-threshold=100 \
        -connected-components 4 null: |
        awk -v top=$((height / 2)) '$NF ~ /255|100%|white|FFFFFF/ {
            split($2, box, /[x+]/)
            if (box[1] >= 16 && box[2] >= 16 && $4 >= 0.9 * box[1] * box[2] && box[4] >= top)
                print box[3] + int(box[1] / 2), box[4] + int(box[2] / 2)
        }' | sort -k2,2n -k1,1n)
    [ ${#KEYBOARD_KEYS[@]} -gt 0 ]
}

# Succeeds once the on-screen keyboard shows the same keys on two looks in
# a row, so that it no longer moves in.
keyboard_settled() {
    local before
    find_keyboard_keys || return 1
    before="${KEYBOARD_KEYS[*]}"
    find_keyboard_keys && [ "${KEYBOARD_KEYS[*]}" = "$before" ]
}

# Types guess $1 by clicks on the digit keys of the on-screen keyboard,
# KEYBOARD_KEYS: the keyboard's digit layout has the rows 7 8 9, 4 5 6 and
# 1 2 3, then 0 and a point.
type_on_screen_keyboard() {
    local digit index i
    for ((i = 0; i < ${#1}; i++)); do
        digit=${1:i:1}
        index=9
        [ "$digit" = 0 ] || index=$(((2 - (digit - 1) / 3) * 3 + (digit - 1) % 3))
        # shellcheck disable=SC2086 # the centre is two words, x and y
        xdotool mousemove --sync ${KEYBOARD_KEYS[index]} click 1
    done
}

# Succeeds once the listener has printed, after its line $1, a line
# matching the extended regular expression $2.
heard_after() {
    tail -n +"$(($1 + 1))" "$LISTENER_OUT" | grep -Eq -- "$2"
}

# Plays row 1 of a drill on the trainer SCREEN: the delay 0.2 typed into
# the delay box, "Start!", and once the code is hidden, row 1's direction
# chosen and its digit typed on the top row, which must be judged right.
# The code is read from the announcements of its steps.
play_drill_row() {
    local before step1 direction digit
    before=$(heard_lines)
    click_at "$SCREEN" "${DELAY_BOX[@]}"
    xdotool key ctrl+a
    xdotool type --delay 30 0.2
    click_at "$SCREEN" "${START[@]}"
    if ! wait_until heard_after "$before" '^ANNOUNCED: Code hidden\.'; then
        case_failed "the delay 0.2, typed, and Start! ran no drill of 0.2 seconds a step"
        return
    fi
    step1=$(tail -n +"$((before + 1))" "$LISTENER_OUT" | grep -m 1 '^ANNOUNCED: Step 1: ')
    if ! [[ $step1 =~ ^ANNOUNCED:\ Step\ 1:\ (Left|Right)\ ([1-9])$ ]]; then
        case_failed "step 1 was announced as \"${step1#ANNOUNCED: }\""
        return
    fi
    direction=${BASH_REMATCH[1]}
    digit=${BASH_REMATCH[2]}
    before=$(heard_lines)
    if [ "$direction" = Left ]; then
        click_at "$SCREEN" "${ROW1_LEFT[@]}"
    else
        click_at "$SCREEN" "${ROW1_RIGHT[@]}"
    fi
    xdotool type --delay 30 "$digit"
    if wait_until heard_after "$before" '^ANNOUNCED: Correct\. Row 2: '; then
        echo "ok ($step): $direction $digit judged right"
        return
    fi
    # A wrong answer shows a message box with the program's name; the
    # window manager's list leaves out the input method's own popups, which
    # Qt titles the same.
    local verdict="never judged right"
    wmctrl -l | grep -Eq " ${PROGRAM_TITLE#^}" && verdict="judged wrong"
    case_failed "the answer $direction $digit, typed in row 1, was $verdict"
}

# Runs one case named $1 with quorbel started under the assignments that
# follow up to "--", and the guesses typed by the command after it.
run_case() {
    step=$1
    shift
    local assignments=()
    while [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    shift
    if ! open_guess "${assignments[@]}"; then
        case_failed "$OPEN_ERROR"
    else
        play_guesses "$@"
    fi
    quorbel_stop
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

step="fcitx5 Chewing"
if fcitx_start; then
    FCITX=1 run_case "fcitx5 Chewing, top row" \
        QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx -- type_top_row
    step="fcitx5 Chewing, drill"
    if ! FCITX=1 open_remember QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx; then
        BOXES='^(Answer 1|Delay time in seconds)$' case_failed "$OPEN_ERROR"
    else
        BOXES='^(Answer 1|Delay time in seconds)$' play_drill_row
    fi
    quorbel_stop
else
    case_failed "fcitx5 did not start: $(tr '\n' ' ' <"$XSESSION_DIR/fcitx5.log")"
fi
im_stop

step="ibus Chewing"
if ibus_start; then
    contexts=$(ibus_contexts)
    step="ibus Chewing, top row"
    if ! open_guess QT_IM_MODULE=ibus XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus; then
        case_failed "$OPEN_ERROR"
    elif ! wait_until ibus_more_contexts "$contexts"; then
        case_failed "the program never connected to ibus"
    else
        play_guesses type_top_row
    fi
    quorbel_stop
else
    case_failed "ibus did not start: $(tr '\n' ' ' <"$XSESSION_DIR/ibus.log")"
fi
im_stop

step=AZERTY
if setxkbmap -layout fr; then
    run_case "AZERTY, Shift for each digit" -- type_top_row
    run_case "AZERTY, Shift held" -- type_azerty_shift_held
    setxkbmap -layout us
else
    case_failed "the layout fr could not be set"
fi

# A player with no keyboard at hand: a click in Digit 1 opens the keyboard
# with its digits, and the guess is typed on it.
step="Qt Virtual Keyboard"
if ! open_guess QT_IM_MODULE=qtvirtualkeyboard; then
    case_failed "$OPEN_ERROR"
else
    click_at "$SCREEN" "${DIGIT1[@]}"
    if ! wait_until keyboard_settled; then
        case_failed "a click in Digit 1 opened no on-screen keyboard"
    elif [ ${#KEYBOARD_KEYS[@]} -ne 11 ]; then
        case_failed "the on-screen keyboard shows ${#KEYBOARD_KEYS[@]} character keys, not its" \
            "10 digits and a point"
    else
        play_guesses type_on_screen_keyboard
    fi
fi
quorbel_stop

# Each layout's top row holds the digits of its script at the first level.
for layout in "ir Persian 0x06F0" "in Hindi 0x0966"; do
    read -r name language zero <<<"$layout"
    step=$language
    if setxkbmap -layout "$name"; then
        run_case "$language ($name), top row" -- type_script_digits "$zero"
        setxkbmap -layout us
    else
        case_failed "the layout $name could not be set"
    fi
done

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s case(s) failed:' "${#failures[@]}"
    printf ' "%s"' "${failures[@]}"
    echo
    for log in fcitx5 ibus; do
        [ -s "$XSESSION_DIR/$log.log" ] && sed "s/^/$log: /" "$XSESSION_DIR/$log.log"
    done
    exit 1
fi
echo "PASS: guesses typed with fcitx5 and ibus Chewing, on AZERTY, on the Persian and Hindi" \
    "top rows and on Qt Virtual Keyboard were scored as typed," \
    "and a drill answer typed with fcitx5 Chewing was judged"
