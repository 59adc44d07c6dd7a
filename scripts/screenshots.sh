#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ on a private X server: the main
# menu, the guess screen after two guesses, the memory trainer while it shows
# the code, and the message box of an invalid digit count. The README and the
# software-centre metainfo show them.
#
# Usage: scripts/screenshots.sh [-s SCALE] [-o DIR] [PATH-TO-QUORBEL]
#   -s SCALE  run at QT_SCALE_FACTOR=SCALE (a whole number; default 1)
#   -o DIR    write the PNGs there (default docs/screenshots)
# The program defaults to the dev preset's build. Needs the packages that
# bash scripts/bootstrap.sh test installs.
set -euo pipefail

cd "$(dirname "$0")/.."
# shellcheck source=tests/e2e/xsession.sh
source tests/e2e/xsession.sh

scale=1
out=docs/screenshots
while getopts s:o: option; do
    case $option in
    s) scale=$OPTARG ;;
    o) out=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-build/dev/app/quorbel}

die() {
    echo "screenshots: $*" >&2
    exit 1
}

[ -x "$program" ] || die "no program at $program; build it first (cmake --build --preset dev)"
if tool=$(xsession_missing_tool); then
    die "$tool is not installed"
fi
mkdir -p "$out"
trap xsession_stop EXIT
xsession_start 1280x1024 || die "$XSESSION_ERROR"

s() { echo $(($1 * scale)); }
click() { click_at "$1" "$(s "$2")" "$(s "$3")"; }
window() { wait_window "$1" || die "no window titled $1"; }

# Saves window $1 with its frame to $out/$2.png. The pointer is parked on
# the desktop first so that no button shows its hover look.
shoot() {
    xdotool mousemove 0 0
    # Let the window repaint the hover away before the picture is taken.
    sleep 0.2
    import -frame -window "$1" "$out/$2.png"
    echo "screenshots: $out/$2.png"
}

quorbel_start "$program" QT_SCALE_FACTOR="$scale"
menu=$(window '^Train Your Quorbel$')
wait_active "$menu" || die "the main menu never got the focus"
shoot "$menu" mainform

click "$menu" 148 153 # Guess a Number
guess=$(window '^To Guess a Number$')
wait_active "$guess" || die "the guess screen never got the focus"
for number in 0123 4567; do
    xdotool type --delay 30 "$number"
    xdotool key Return
done
# Waits for the second history line by the attempt counter reaching 3.
counter=$(region_digest "$guess" "$(s 6)" "$(s 28)" "$(s 18)" "$(s 23)")
wait_region_change "$guess" "$(s 6)" "$(s 28)" "$(s 18)" "$(s 23)" "$counter" >/dev/null || true
sleep 0.3
shoot "$guess" guessform

click "$guess" 84 147 # Change The Digits Of Number
window '^The Author Say：$' >/dev/null
xdotool type 7
xdotool key Return
message=$(window '^The Author Say:$')
shoot "$message" messagebox
xdotool key Return
wait_no_window '^The Author Say:$' || die "the message box stays open"

click "$guess" 84 241 # Back
menu=$(window '^Train Your Quorbel$')
click "$menu" 148 104 # Train To Memorize
remember=$(window '^Training\.\.\.\(Secret Code To Open A Safe Box\)$')
wait_active "$remember" || die "the trainer never got the focus"
# Delay 1: shot once the fifth step (row 4) is on screen.
row4=$(region_digest "$remember" "$(s 48)" "$(s 144)" "$(s 66)" "$(s 20)")
click "$remember" 116 340
xdotool key ctrl+a
xdotool type 1
click "$remember" 285 341 # Start!
wait_region_change "$remember" "$(s 48)" "$(s 144)" "$(s 66)" "$(s 20)" "$row4" >/dev/null ||
    die "the code never reached its fifth step"
shoot "$remember" remember

close_window "$remember"
quorbel_wait_exit || die "the program did not end"
