#!/usr/bin/env bash
# Random keys, clicks and close requests given to quorbel on a real X server
# twice, each time on a program of its own: once slowly, each input once the
# program has handled the one before and the window manager has put the
# focus where it goes, and once in one batch, all of it sent while the
# program is stopped (SIGSTOP), as a loaded machine delivers it. Both must
# end the same: every object on show as the accessibility interface reads
# it (the windows and dialogs, the texts of the boxes, the history, the
# focus) and the window with the X input focus.
#
# A session starts on the main menu, the guess screen or the trainer, gives
# a few inputs slowly in both runs (a key pressed there may be released in
# the batch, alone), then the rest slowly or batched. Keys go where the
# window system sends them: to the window with the focus when they go out.
# Keys are tapped, or pressed and released apart, with others between:
# Shift held over Tab is Shift+Tab, and Shift, Ctrl or Alt tapped alone is a
# modifier tap. Clicks are aimed at the controls of the screen the session
# starts on: slowly, only while it is in front with no dialog over it; in
# the batch, only when no dialog was open as the batch began, since a dialog
# on show would take them. A close request goes to that screen's window; one
# that typing slowly could not aim at it, since that screen had gone, makes
# the session one that is not compared. So does a session that started the
# drill or won a game: both depend on time or on the secret. The results in
# the history depend on the secret too, and are compared without their
# counts.
#
# Usage: equivalence.sh PATH-TO-QUORBEL
#   QUORBEL_STRESS_SEED     the seed of the run's sessions (1)
#   QUORBEL_STRESS_SESSIONS how many sessions (24)
#   QUORBEL_STRESS_SESSION  only this session of the seed
#   QUORBEL_STRESS_INPUTS   only this session, written as a run prints one:
#                           "guess: key:F1 | key:space click:guess.ok", the
#                           first screen, the inputs both runs give slowly,
#                           and after the bar the rest
# A difference prints the seed, the session and its input.
# Exit status 77 (skipped) when no X server, D-Bus session, AT-SPI client or
# keyboard tool can be had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

readonly SEED=${QUORBEL_STRESS_SEED:-1} SESSIONS=${QUORBEL_STRESS_SESSIONS:-24}
readonly ONLY=${QUORBEL_STRESS_SESSION:-} WRITTEN=${QUORBEL_STRESS_INPUTS:-}
readonly LONGEST=12
# How long the focus may take to come where the window manager puts it.
readonly FOCUS_MS=2000

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi
command -v xkbset >/dev/null 2>&1 || skip "xkbset is not installed"
for number in "$SEED" "$SESSIONS" ${ONLY:+"$ONLY"}; do
    [[ $number =~ ^[0-9]+$ ]] || {
        echo "FAIL: \"$number\" is not a number (QUORBEL_STRESS_SEED, _SESSIONS, _SESSION)"
        exit 1
    }
done

readonly SCREENS_TITLE="$MENU_TITLE|$GUESS_TITLE|$REMEMBER_TITLE"

# Client positions of what a click may be aimed at, on each screen a
# session starts on. "Start!" is left out, since the drill it starts ticks
# with time, and so is the delay box, which may hold more text than it shows
# (a click sets the caret where the text was drawn last).
declare -A PLACE=(
    [menu.remember]="148 104" [menu.guess]="148 153" [menu.exit]="148 201"
    [guess.digit1]="33 36" [guess.digit2]="61 36" [guess.digit4]="117 36"
    [guess.ok]="84 95" [guess.set]="84 147" [guess.reset]="84 196" [guess.back]="84 241"
    [guess.history]="230 60"
    [trainer.back]="382 336"
)
readonly -A PLACE
readonly MENU_CLICKS=(menu.guess menu.guess menu.remember menu.exit)
readonly GUESS_CLICKS=(guess.digit1 guess.digit2 guess.digit4 guess.ok guess.set guess.set
    guess.reset guess.back guess.history)
readonly TRAINER_CLICKS=(trainer.back)
# Keys tapped: digits most of all, since both exercises take them, and the
# keys that open, close and move between things.
readonly TAPPED=(0 1 2 3 4 5 6 7 8 9 1 2 3 4 5 a Return Return space space Escape F1 F1
    Tab Tab shift+Tab BackSpace Left Right Shift_L Shift_L Control_L Alt_L)
# Keys pressed and released apart.
readonly HELD=(Shift_L Shift_L Control_L space 3 7)

# The random number below $1, from bash's generator, seeded per session.
draw() {
    DRAWN=$((RANDOM % $1))
}

# Sets START (menu, guess or trainer), PREFIX (how many inputs both runs
# give slowly) and INPUTS, for session $1 of the seed.
make_session() {
    RANDOM=$((SEED * 1000 + $1))
    # The guess screen most of all: it has the most controls and dialogs.
    local starts=(menu guess guess trainer)
    draw ${#starts[@]}
    START=${starts[DRAWN]}
    local clicks
    case $START in
    menu) clicks=("${MENU_CLICKS[@]}") ;;
    guess) clicks=("${GUESS_CLICKS[@]}") ;;
    trainer) clicks=("${TRAINER_CLICKS[@]}") ;;
    esac
    draw $LONGEST
    local length=$((DRAWN + 2)) down=() i key
    INPUTS=()
    for ((i = 0; i < length; i++)); do
        draw 100
        if [ "$DRAWN" -lt 60 ]; then
            draw ${#TAPPED[@]}
            INPUTS+=("key:${TAPPED[DRAWN]}")
        elif [ "$DRAWN" -lt 75 ] && [ ${#down[@]} -gt 0 ]; then
            INPUTS+=("up:${down[-1]}")
            unset 'down[-1]'
        elif [ "$DRAWN" -lt 83 ]; then
            draw ${#HELD[@]}
            key=${HELD[DRAWN]}
            if [[ " ${down[*]} " != *" $key "* ]]; then
                INPUTS+=("down:$key")
                down+=("$key")
            fi
        elif [ "$DRAWN" -lt 97 ]; then
            draw ${#clicks[@]}
            INPUTS+=("click:${clicks[DRAWN]}")
        else
            INPUTS+=(close)
        fi
    done
    for ((i = ${#down[@]} - 1; i >= 0; i--)); do
        INPUTS+=("up:${down[i]}")
    done
    draw 3
    PREFIX=$DRAWN
}

# Sets START, PREFIX and INPUTS from a session written as $1.
read_session() {
    local before after
    [[ $1 =~ ^(menu|guess|trainer):([^|]*)\|(.*)$ ]] || {
        echo "FAIL: QUORBEL_STRESS_INPUTS is not written as \"guess: key:F1 | key:space\""
        exit 1
    }
    START=${BASH_REMATCH[1]}
    read -r -a before <<<"${BASH_REMATCH[2]}"
    read -r -a after <<<"${BASH_REMATCH[3]}"
    PREFIX=${#before[@]}
    INPUTS=("${before[@]}" "${after[@]}")
}

# The ids of quorbel's windows on show that are not screens: its dialogs.
dialogs_on_show() {
    local id
    for id in $(find_windows .); do
        xdotool getwindowname "$id" | grep -Eqv -- "$SCREENS_TITLE" && echo "$id"
    done
}

# The focus is on a window of quorbel's, on a dialog where one is on show.
focus_placed() {
    local focus shown dialogs
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    shown=$(find_windows .)
    grep -qx -- "$focus" <<<"$shown" || return 1
    dialogs=$(dialogs_on_show)
    [ -z "$dialogs" ] || grep -qx -- "$focus" <<<"$dialogs"
}

# Waits until the program has handled everything and the window manager has
# put the focus where it goes, and the program has handled that too.
settle() {
    wait_idle "$QUORBEL_PID"
    kill -0 "$QUORBEL_PID" 2>/dev/null || return 0
    XSESSION_TIMEOUT_MS=$FOCUS_MS wait_until focus_placed
    wait_idle "$QUORBEL_PID"
}

# The screen the session started on is still the one on show.
initial_in_front() {
    [ "$LEFT" = no ] || return 1
    if [ -z "$(find_windows "$INITIAL_TITLE")" ] || [ "$(find_windows "$SCREENS_TITLE")" != "$INITIAL" ]; then
        LEFT=yes
        return 1
    fi
}

# Gives input $1, slowly ($2 = slow) or as part of the batch.
give() {
    local place
    case $1 in
    key:*) xdotool key "${1#key:}" ;;
    down:*) xdotool keydown "${1#down:}" ;;
    up:*) xdotool keyup "${1#up:}" ;;
    click:*)
        [ "$AIMED" = yes ] && [ "$CLICKS" = yes ] || return 0
        if [ "$2" = slow ]; then
            initial_in_front && [ -z "$(dialogs_on_show)" ] || return 0
        fi
        read -r -a place <<<"${PLACE[${1#click:}]}"
        click_at "$INITIAL" "${place[@]}"
        ;;
    close)
        [ "$AIMED" = yes ] || return 0
        if [ "$2" = slow ] && ! initial_in_front; then
            if kill -0 "$QUORBEL_PID" 2>/dev/null; then
                COMPARED="no: a close request for a screen that typing slowly had left"
            fi
            return 0
        fi
        close_window "$INITIAL"
        # The window manager passes it on by itself; the next input comes
        # after it.
        sleep 0.1
        ;;
    esac
}

# What the program shows, as one text: "ended", or the X input focus's
# window and the objects on show, the results in the history without their
# counts.
program_state() {
    if ! kill -0 "$QUORBEL_PID" 2>/dev/null; then
        echo ended
        return
    fi
    echo "focus on: $(xdotool getwindowfocus getwindowname 2>/dev/null)"
    accessible state | sed -E 's/--->[0-9]A[0-9]B/--->?A?B/'
}

# Starts the program on the session's first screen and gives the inputs,
# at the pace $1 (slow or batch) after the prefix; sets STATE.
run_session() {
    quorbel_start "$program"
    local menu screen='' place
    if ! menu=$(wait_window "$MENU_TITLE") || ! wait_active "$menu" || ! wait_idle "$QUORBEL_PID"; then
        STATE="no main menu"
        return
    fi
    case $START in
    menu) screen=$menu INITIAL_TITLE=$MENU_TITLE ;;
    guess) INITIAL_TITLE=$GUESS_TITLE ;;
    trainer) INITIAL_TITLE=$REMEMBER_TITLE ;;
    esac
    if [ -z "$screen" ]; then
        read -r -a place <<<"${PLACE[menu.$START]:-${PLACE[menu.remember]}}"
        click_at "$menu" "${place[@]}"
        if ! screen=$(wait_window "$INITIAL_TITLE") || ! wait_active "$screen" || ! wait_idle "$QUORBEL_PID"; then
            STATE="no first screen"
            return
        fi
    fi
    INITIAL=$screen LEFT=no AIMED=yes CLICKS=yes
    local i
    for ((i = 0; i < PREFIX && i < ${#INPUTS[@]}; i++)); do
        give "${INPUTS[i]}" slow
        settle
    done
    # Left already: both runs aim nothing more at it.
    initial_in_front || AIMED=no
    [ -z "$(dialogs_on_show)" ] || CLICKS=no
    if [ "$1" = batch ]; then
        kill -STOP "$QUORBEL_PID" 2>/dev/null
        for (( ; i < ${#INPUTS[@]}; i++)); do
            give "${INPUTS[i]}" batch
        done
        kill -CONT "$QUORBEL_PID" 2>/dev/null
    else
        for (( ; i < ${#INPUTS[@]}; i++)); do
            give "${INPUTS[i]}" slow
            settle
        done
    fi
    settle
    STATE=$(program_state)
    quorbel_stop
    rm -f "$XSESSION_DIR/client.log"
}

stop_all() {
    [ -n "${QUORBEL_PID:-}" ] && kill -CONT "$QUORBEL_PID" 2>/dev/null
    quorbel_stop
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi
if ! screenreader_start; then
    echo "FAIL (bus): $SCREENREADER_ERROR"
    exit 1
fi
# A key held while slow input goes on would repeat, where the batch's would
# not; the server is the session's own.
xkbset -repeatkeys || {
    echo "FAIL: the keys' repeat could not be turned off"
    exit 1
}

first=0 end=$SESSIONS
[ -n "$ONLY" ] && first=$ONLY end=$((ONLY + 1))
[ -n "$WRITTEN" ] && first=0 end=1
differ=() compared=0 left_out=0
for ((session = first; session < end; session++)); do
    if [ -n "$WRITTEN" ]; then
        read_session "$WRITTEN"
    else
        make_session "$session"
    fi
    COMPARED=yes
    run_session slow
    slow=$STATE
    run_session batch
    batch=$STATE
    if grep -Eq "That's Right|'Code digit|'Row [0-9]" <<<"$slow"$'\n'"$batch"; then
        COMPARED="no: the drill ran or the secret was guessed"
    fi
    described="QUORBEL_STRESS_SEED=$SEED QUORBEL_STRESS_SESSION=$session: $START: ${INPUTS[*]:0:PREFIX} | ${INPUTS[*]:PREFIX}"
    if [ "$COMPARED" != yes ]; then
        echo "not compared ($described): ${COMPARED#no: }"
        left_out=$((left_out + 1))
        continue
    fi
    compared=$((compared + 1))
    if [ "$slow" = "$batch" ]; then
        echo "same ($described)"
        continue
    fi
    echo "DIFFERENT ($described):"
    diff <(echo "$slow") <(echo "$batch") | sed -n 's/^</   slowly: /p; s/^>/   batched:/p'
    differ+=("$session")
done
if [ ${#differ[@]} -gt 0 ]; then
    echo "FAIL: with QUORBEL_STRESS_SEED=$SEED the sessions ${differ[*]} end elsewhere batched than slowly"
    exit 1
fi
echo "PASS: $compared sessions of QUORBEL_STRESS_SEED=$SEED end the same slowly and batched ($left_out not compared)"
