#!/usr/bin/env bash
# Plays quorbel with Orca, the screen reader, on a private X server, and
# reads what Orca puts on the braille line and what it speaks. With no
# braille device Orca still builds each line (32 cells are what a common
# display shows of it) and writes it to its debug log, with every
# utterance. The cases:
#   drill     the ten steps at a delay of half a second: each on the line
#             until the next, in order, then the hiding of the code;
#   option    row 1's first option: the row within the cells shown;
#   answer    row 1 answered right: the feedback on the line, and not at
#             once replaced by the box's own line;
#   guess     a guess scored from the last box: its result on the line, and
#             then the first box, which has the focus, emptied;
#   history   Tab to the history list: its name on the line; an arrow: a
#             line of the history;
#   digits    "Change The Digits Of Number", 2: the new digit count.
# Every announcement must be spoken once, after "notification", and the
# project's listener (screenreader.sh), which listens beside Orca, must
# read each as Orca shows it.
#
# Orca falls behind on a busy machine, and drops events it has not come to
# when too many wait: the test waits until Orca has read every announcement
# before the next case, and reads its log as Orca writes it (on a terminal
# of its own, which Orca writes line by line).
#
# Everything runs inside the X session's directory (xsession.sh): its
# session and accessibility buses, and a home where Orca keeps its
# settings. Orca runs once per user; where the system allows, it runs in a
# process namespace of its own, so that another Orca of the same user,
# this test's elsewhere or the user's own, neither stops it nor is stopped.
#
# Usage: orca.sh PATH-TO-QUORBEL
# Exit status 77 (skipped) when no X server, AT-SPI listener or Orca can be
# had here.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/xsession.sh
source "$here/xsession.sh"
# shellcheck source=SCRIPTDIR/screenreader.sh
source "$here/screenreader.sh"

readonly PYTHON=$SCREENREADER_PYTHON

if tool=$(xsession_missing_tool); then
    skip "$tool is not installed, so no X session can run here"
fi
if missing=$(screenreader_missing); then
    skip "$missing"
fi
command -v orca >/dev/null 2>&1 || skip "orca is not installed"
command -v script >/dev/null 2>&1 || skip "script (bsdutils) is not installed"

ORCA_PID=
step=start
failures=()

fail() {
    echo "FAIL ($step): $*"
    [ -s "${XSESSION_DIR:-}/quorbel.log" ] && grep -v keyEventError "$XSESSION_DIR/quorbel.log" | sed 's/^/quorbel: /'
    exit 1
}

# Records the failure of the current case and goes on with the next.
case_failed() {
    echo "FAIL ($step): $*"
    failures+=("$step")
}

# The command Orca is started under: a process namespace of its own when
# one can be had (as root, or in a user namespace of the same user), so
# that the one Orca a user may run is this one within it.
orca_isolation() {
    local namespace=(unshare --pid --fork --kill-child --mount-proc)
    if "${namespace[@]}" true 2>/dev/null; then
        echo "${namespace[@]}"
    elif unshare --user --map-current-user "${namespace[@]:1}" true 2>/dev/null; then
        echo unshare --user --map-current-user "${namespace[@]:1}"
    fi
}

# Starts Orca without speech (it still logs what it would say), its log on
# a terminal of its own, and waits until it has shown that it is on; sets
# ORCA_PID and ORCA_LOG. Without a namespace of its own (in a chroot, say),
# an Orca that finds another of the same user running leaves at once: it is
# started again once the other has gone, for a minute at the most.
orca_start() {
    ORCA_LOG=$XSESSION_DIR/orca.log
    local isolation deadline=$(($(now_ms) + 60000))
    read -ra isolation <<<"$(orca_isolation)"
    while :; do
        "${isolation[@]}" script -qfec 'exec orca --disable speech --debug-file /dev/stdout' \
            "$ORCA_LOG" >/dev/null 2>&1 </dev/null &
        ORCA_PID=$!
        wait_until orca_is_on
        if kill -0 "$ORCA_PID" 2>/dev/null || [ ${#isolation[@]} -gt 0 ] ||
            [ "$(now_ms)" -gt "$deadline" ]; then
            return
        fi
        wait "$ORCA_PID" 2>/dev/null
        while pgrep -u "$(id -u)" -x orca >/dev/null && [ "$(now_ms)" -le "$deadline" ]; do
            sleep 0.5
        done
    done
}

orca_is_on() {
    grep -q "BRAILLE LINE:  'Screen reader on.'" "$ORCA_LOG" 2>/dev/null ||
        ! kill -0 "$ORCA_PID" 2>/dev/null
}

# The Orca process among the descendants of process $1.
orca_process() {
    local child
    for child in $(pgrep -P "$1"); do
        if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = orca ]; then
            echo "$child"
        else
            orca_process "$child"
        fi
    done
}

# Stops Orca as a signal does; one that does not stop in time is killed.
orca_stop() {
    [ -n "$ORCA_PID" ] && kill -0 "$ORCA_PID" 2>/dev/null || return 0
    local process
    process=$(orca_process "$ORCA_PID")
    [ -n "$process" ] && kill -TERM "$process" 2>/dev/null
    if ! wait_until orca_gone; then
        [ -n "$process" ] && kill -KILL "$process" 2>/dev/null
        kill -KILL "$ORCA_PID" 2>/dev/null
    fi
    wait "$ORCA_PID" 2>/dev/null || true
    ORCA_PID=
}

orca_gone() {
    ! kill -0 "$ORCA_PID" 2>/dev/null
}

stop_all() {
    orca_stop
    quorbel_stop
    screenreader_stop
    xsession_stop
}

trap stop_all EXIT
if ! xsession_start 1280x1024 bus; then
    skip "no X session could be started: $XSESSION_ERROR"
fi

step=bus
screenreader_start || fail "$SCREENREADER_ERROR"
step=orca
orca_start
kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca did not start: $(tr -d '\r' <"$ORCA_LOG" | tail -n 5)"
grep -q "Screen reader on" "$ORCA_LOG" || fail "Orca did not come on"

# Where each case began in Orca's log.
MARKS=$XSESSION_DIR/marks
mark() {
    echo "$(wc -l <"$ORCA_LOG") $1" >>"$MARKS"
}

# The number of announcements the listener has heard.
heard_count() {
    grep -c '^ANNOUNCED:' "$LISTENER_OUT"
}

# Succeeds when the listener has heard more than $1 announcements.
heard_more() {
    [ "$(heard_count)" -gt "$1" ]
}

# Succeeds when Orca has come to every announcement the listener heard,
# and shown the last: a braille line follows the last notification it took
# from its queue (Orca 43 and 48 alike).
orca_caught_up() {
    tr -d '\r' <"$ORCA_LOG" | awk -v heard="$(heard_count)" '
        /Dequeued object:state-changed:showing (for )?\[notification/ { taken++; shown = 0 }
        / - BRAILLE LINE:  / { shown = 1 }
        END { exit !(taken >= heard && (shown || taken == 0)) }'
}

# Waits until the listener has heard more than $1 announcements and Orca
# has come to them all.
wait_told() {
    wait_until heard_more "$1" && wait_until orca_caught_up
}

# Succeeds when Orca has shown a braille line whose visible part matches
# the extended regular expression $2 since line $1 of its log.
orca_showed() {
    tail -n +"$(($1 + 1))" "$ORCA_LOG" | tr -d '\r' | grep -Eq -- "     VISIBLE:  '.*$2"
}

# Succeeds when window $1 no longer has the keyboard focus.
focus_left() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" != "$1" ]
}

# Plays the keys given as arguments, then waits for what they announce.
play_told() {
    local before
    before=$(heard_count)
    xdotool key --delay 60 "$@"
    wait_told "$before" || fail "Orca did not come to what the keys $* announced"
}

step=menu
quorbel_start "$program"
menu=$(wait_window "$MENU_TITLE") || fail "no main menu"
wait_active "$menu" || fail "the main menu never got the focus"

step=drill
click_at "$menu" 148 104 # Train To Memorize
trainer=$(wait_window "$REMEMBER_TITLE") || fail "no trainer"
wait_active "$trainer" || fail "the trainer never got the focus"
sleep 0.5
# From "Back", the delay box is behind it, and "Start!" after it.
xdotool key shift+Tab ctrl+a
xdotool type 0.5
xdotool key --delay 200 Tab Tab
before=$(heard_count)
mark drill
xdotool key space
wait_until heard_more $((before + 10)) || fail "the drill was not told to its end"
wait_until orca_caught_up || fail "Orca did not come to the drill's end"

step=option
# From "Start!" past the delay box to row 1's options.
mark option
xdotool key --delay 300 Tab Tab
wait_until orca_showed "$(tail -n 1 "$MARKS" | cut -d' ' -f1)" 'radio button' ||
    case_failed "Orca showed no option"

step=answer
# The option of the step's direction (an arrow chooses the other one) and
# then its digit, in the box the choice opens. The step is known only from
# what the listener read of it.
mark answer
first=$(grep -m 1 '^ANNOUNCED: Step 1: ' "$LISTENER_OUT")
if [[ $first =~ ^ANNOUNCED:\ Step\ 1:\ (Left|Right)\ ([1-9])$ ]]; then
    if [ "${BASH_REMATCH[1]}" = Left ]; then
        xdotool key space
    else
        xdotool key --delay 200 Right space
    fi
    sleep 0.3
    play_told "${BASH_REMATCH[2]}"
    sleep 1
else
    case_failed "step 1 was told as \"${first#ANNOUNCED: }\", and row 1 is not answered"
fi

step=guess
mark back
click_at "$trainer" 408 341 # Back
menu=$(wait_window "$MENU_TITLE") || fail "no main menu after Back"
wait_active "$menu" || fail "the main menu never got the focus"
click_at "$menu" 148 153 # Guess a Number
guess_screen=$(wait_window "$GUESS_TITLE") || fail "no guess screen"
wait_active "$guess_screen" || fail "the guess screen never got the focus"
sleep 0.5
# A guess that happens to be the secret is told by its message box instead;
# the next one, another number, cannot win too. Each is scored from the last
# box, which Left reaches from the first.
guess_heard() {
    heard_more "$1" || [ -n "$(find_windows "$AUTHOR_TITLE" any)" ]
}
for guess in 1234 5678; do
    xdotool type --delay 60 "$guess"
    # Orca drops a move of the focus it has not come to before the next.
    sleep 0.3
    xdotool key Left
    sleep 0.3
    mark guess
    before=$(heard_count)
    xdotool key Return
    wait_until guess_heard "$before" || fail "guess $guess was neither announced nor won"
    if heard_more "$before"; then
        wait_until orca_caught_up || fail "Orca did not come to the guess"
        break
    fi
    wait_window "$AUTHOR_TITLE" >/dev/null || fail "the win message never showed"
    xdotool key Return
    wait_no_window "$AUTHOR_TITLE" || fail "the win message stays open"
done
# Orca shows a notification for 5 s, then the line at the focus again.
sleep 5.5

step=history
# A second line, so that an arrow has one to go to.
mark second
play_told 9 0 2 3 Return
mark history
xdotool key --delay 300 Tab Tab Tab Tab
wait_until orca_showed "$(tail -n 1 "$MARKS" | cut -d' ' -f1)" "list', cursor" ||
    case_failed "Orca showed no list"
mark arrow
xdotool key Down
wait_until orca_showed "$(tail -n 1 "$MARKS" | cut -d' ' -f1)" '[0-9]{4}--->[0-4]A[0-4]B' ||
    case_failed "Orca showed no line of the list"

step=digits
xdotool key --delay 300 Tab Tab space
wait_until focus_left "$guess_screen" || fail "no input box for the digits"
sleep 0.3
mark digits
play_told 2 Return
sleep 0.5
mark end

step=stop
quorbel_stop
orca_stop

step=log
# Reads Orca's log against the marks and the listener, case by case.
# shellcheck disable=SC2016 # Python's, not the shell's
reader='
import re, sys

log, marks, listener = sys.argv[1:4]
line_re = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - (BRAILLE LINE|     VISIBLE|SPEECH OUTPUT):  ?(.*)$")
taken_re = re.compile(r"Dequeued object:state-changed:showing (for )?\[notification")

# Orca output as (line number, kind, text): braille lines and their
# visible part unquoted, utterances without their voice.
events = []
for number, raw in enumerate(open(log, encoding="utf-8", errors="replace"), start=1):
    if taken_re.search(raw):
        events.append((number, "TAKEN", ""))
        continue
    found = line_re.match(raw.rstrip("\r\n"))
    if not found:
        continue
    kind, rest = found.groups()
    if kind == "SPEECH OUTPUT":
        text = re.match(r"^\x27(.*)\x27 ?(\{.*\})?$", rest)
    elif kind == "BRAILLE LINE":
        text = re.match(r"^\x27(.*)\x27$", rest)
    else:
        text = re.match(r"^\x27(.*)\x27, cursor=\d+$", rest)
    if text:
        events.append((number, kind.strip(), text.group(1)))

cases = [(int(line), name) for line, name in (raw.split() for raw in open(marks))]

def between(name):
    """Orca output from the mark of that name to the next mark."""
    place = [i for i, (_, mark) in enumerate(cases) if mark == name][-1]
    start = cases[place][0]
    end = cases[place + 1][0] if place + 1 < len(cases) else float("inf")
    return [e for e in events if start < e[0] <= end]

def lines(output):
    return [text for _, kind, text in output if kind == "BRAILLE LINE"]

def visible(output):
    return [text for _, kind, text in output if kind == "VISIBLE"]

# Every notification Orca read, from where it took it from its queue: it
# shows its text alone on the next braille line, and Orca 43 says
# "notification" and the text before that (Orca 48 says nothing without a
# speech server, and logs nothing of it).
shown, spoken = [], []
for i, (_, kind, text) in enumerate(events):
    if kind != "TAKEN":
        continue
    rest = [e for e in events[i + 1:] if e[1] in ("BRAILLE LINE", "SPEECH OUTPUT")]
    braille = next((n for n, e in enumerate(rest) if e[1] == "BRAILLE LINE"), None)
    utterances = [t for _, k, t in rest[:braille] if k == "SPEECH OUTPUT"]
    shown.append(rest[braille][2] if braille is not None else None)
    if utterances and utterances[0].startswith("notification"):
        said = utterances[0][len("notification"):].strip(" .")
        if not said and len(utterances) > 1:
            said = utterances[1]
        spoken.append(said.rstrip("."))

failures = []
def check(case, ok, what):
    print(("ok (%s): " if ok else "FAIL (%s): ") % case + what)
    if not ok:
        failures.append(case)

heard = [l[len("ANNOUNCED: "):].rstrip("\n") for l in open(listener) if l.startswith("ANNOUNCED:")]
check("listener", heard == shown, "the listener read %r, Orca showed %r" % (heard, shown))
if spoken:
    check("spoken", [s.rstrip(".") if s else s for s in shown] == spoken,
          "Orca spoke each text it showed once, after \"notification\": %r" % spoken)

drill = lines(between("drill"))
steps = [t for t in drill if t.startswith("Step ")]
check("drill", [t.split(":")[0] for t in steps] == ["Step %d" % n for n in range(1, 11)]
      and all(re.match(r"^Step \d+: (Left|Right) [1-9]$", t) for t in steps),
      "the ten steps in order: %r" % steps)
# Nothing else came between one step and the next.
first = drill.index(steps[0]) if steps else 0
hidden = "Code hidden. Row 1: choose left or right, then type the digit."
check("drill", drill[first:first + 11] == steps + [hidden],
      "each step stays on the line until the next, then the code is hidden: %r" % drill[first:])

option = [t for t in visible(between("option")) if "radio button" in t]
check("option", bool(option) and "Row 1" in option[-1][:32],
      "the option names its row within the first cells: %r" % option[-1:])

answer = lines(between("answer"))
check("answer", bool(answer) and answer[-1] == "Correct. Row 2: choose left or right.",
      "the feedback stays on the line: %r" % answer[-3:])

guess = lines(between("guess"))
result = [i for i, t in enumerate(guess) if re.match(r"^Guess [12]: \d{4}, [0-4] A [0-4] B\.$", t)]
check("guess", len(result) == 1, "the result on the braille line: %r" % guess)
after = [t for t in guess[result[0] + 1:] if re.search(r"Digit \d", t)] if result else []
check("guess", bool(after) and re.search(r"Digit 1  \$l$", after[-1]),
      "the result gives way to the first box, emptied: %r" % after)

tab = [t for t in visible(between("history")) if t == "list" or t.endswith(" list")]
check("history", bool(tab) and "Guess history" in tab[-1],
      "Tab to the list shows its name in the cells shown: %r" % tab)
arrow = visible(between("arrow"))
check("history", any(re.search(r"\d{4}--->[0-4]A[0-4]B", t) for t in arrow),
      "an arrow shows a line of the history: %r" % arrow)

digits = lines(between("digits"))
check("digits", "New number of 2 digits." in digits, "the new digit count: %r" % digits)

sys.exit(1 if failures else 0)
'
"$PYTHON" -c "$reader" "$ORCA_LOG" "$MARKS" "$LISTENER_OUT" || failures+=(log)
if [ ${#failures[@]} -gt 0 ]; then
    echo "FAIL: Orca did not show or say all of it (${failures[*]})"
    exit 1
fi
echo "PASS: Orca showed every announcement on braille, spoke each once, and showed the list's name and an option's row"
