#!/usr/bin/env bash
# The program's command line, from outside. Without any display: --help and
# --version answer and exit 0; a mistake is one line that names it and
# points to --help, with a status of 2; where Qt finds no display server
# for its platform, or no such platform, the program says so in one line
# and exits 1, with no abort. Qt's own options are taken: a platform that
# needs no display
# starts without one, and on a private X server (xsession.sh) the help opens
# no window, -qwindowtitle names the first window and -display is the
# display the program shows on.
#
# Usage: commandline.sh PATH-TO-QUORBEL VERSION
# Exit status 77 (skipped) when the rows without a display passed and no X
# server can be started for the rest.
set -uo pipefail

program=$1
version=$2
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-commandline.XXXXXX")
trap 'quorbel_stop; xsession_stop; rm -rf "$dir"' EXIT
mkdir -m 0700 "$dir/runtime"

failures=0
row_failed() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Sets COMMAND to the program with no display nor platform of the caller's,
# and a home of its own; the assignments (NAME=VALUE ...) before a "--" are
# added, the arguments after it given.
without_display() {
    local assignments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    shift
    COMMAND=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
        HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache"
        XDG_DATA_HOME="$dir/home/.local/share" XDG_RUNTIME_DIR="$dir/runtime"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus"
        "${assignments[@]}" "$program" "$@")
}

# expect STATUS STDOUT STDERR ENV... -- ARGS...: runs the program to its end
# and checks its status and that it wrote exactly the given texts. Each
# answer comes at once; a program that starts instead is stopped (status
# 124).
expect() {
    local status=$1 out=$2 err=$3 actual=0
    shift 3
    without_display "$@"
    timeout 10 "${COMMAND[@]}" >"$dir/out" 2>"$dir/err" || actual=$?
    if [ "$actual" -ne "$status" ] || [ "$(cat "$dir/out")" != "$out" ] ||
        [ "$(cat "$dir/err")" != "$err" ]; then
        row_failed "with $*: status $actual (expected $status)," \
            "wrote '$(cat "$dir/out")' and '$(cat "$dir/err")'"
    fi
}

# A mistake, $1, on the command line that follows.
mistake() {
    local said=$1
    shift
    expect 2 '' "quorbel: $said (quorbel --help lists the options)" -- "$@"
}
mistake "unknown option '--bogus'" --bogus
mistake "unknown options '-x', '--y=1'" -x --y=1
mistake "unknown option '--bogus'" --help --bogus
# Qt takes -platform's value from the next argument only.
mistake "unknown option '-platform=offscreen'" -platform=offscreen
mistake "missing value after '-platform'" -platform
mistake "unexpected value after '--version'" --version=2
mistake "unexpected argument 'game'" game
mistake "unexpected argument '-bogus'" -- -bogus
# An argument pasted in by mistake is quoted up to 60 characters.
long=$(printf 'x%.0s' {1..200})
mistake "unknown option '--${long:0:55}...'" "--$long"
mistake "unexpected arguments 'game', '${long:0:57}...'" game "$long"

expect 0 "quorbel $version" '' -- --version
expect 0 "quorbel $version" '' -- -v
# A value of a Qt option is not an option of its own.
expect 0 "quorbel $version" '' -- -qwindowtitle --bogus -version

# The help: the usage, the program's options, and Qt's named as taken.
help_status=0
without_display -- --help
timeout 10 "${COMMAND[@]}" >"$dir/help" 2>"$dir/err" || help_status=$?
if [ "$help_status" -ne 0 ] || [ -s "$dir/err" ] ||
    [ "$(head -n 1 "$dir/help")" != "Usage: quorbel [options]" ]; then
    row_failed "--help: status $help_status, said: $(head -n 3 "$dir/help") $(cat "$dir/err")"
fi
# --help names the Qt options a player may want, --help-all all of them.
for line in '^  -h, --help ' '^  --help-all ' '^  -v, --version ' '^  --platform <' '^  --style <' \
    '^  --display <' '^  --reverse ' 'one dash as well: -platform offscreen' \
    '^Qt has more of them: --help-all lists them all\.$'; do
    grep -Eq -- "$line" "$dir/help" || row_failed "--help has no line matching '$line'"
done
for line in '^  --qwindowtitle <' '^  --platformtheme <' '^  --nograb '; do
    ! grep -Eq -- "$line" "$dir/help" || row_failed "--help lists '$line', kept for --help-all"
done
without_display -- --help-all
timeout 10 "${COMMAND[@]}" >"$dir/help-all" 2>"$dir/err" || help_status=$?
if [ "$help_status" -ne 0 ] || [ -s "$dir/err" ]; then
    row_failed "--help-all: status $help_status, said: $(cat "$dir/err")"
fi
for line in '^  -h, --help ' '^  --platform <' '^  --reverse ' '^  --qwindowtitle <' \
    '^  --platformtheme <' '^  --nograb ' '^  --qmljsdebugger <'; do
    grep -Eq -- "$line" "$dir/help-all" || row_failed "--help-all has no line matching '$line'"
done
if awk 'length > 79 { found = 1 } END { exit !found }' "$dir/help" "$dir/help-all"; then
    row_failed "--help or --help-all has lines wider than 79 characters"
fi

# No display for the platform Qt would use: $1 is what Qt found.
no_display() {
    local said=$1
    shift
    expect 1 '' "quorbel: no display to show the program on ($said)." "$@"
}
no_display 'X11: DISPLAY is not set' --
# A display nobody serves.
no_display 'X11: no server answers at :65000' DISPLAY=:65000 --
no_display 'X11: DISPLAY is not set' QT_QPA_PLATFORM=xcb --
# The command line wins over the environment, as in Qt.
no_display 'X11: no server answers at :65000' \
    QT_QPA_PLATFORM=offscreen -- -platform xcb -display :65000

# A platform this Qt has not: one line that names those it has.
platforms_line="^quorbel: no platform 'bogus' in this Qt, which has [a-z0-9, -]*\\bxcb\\b[a-z0-9, -]*\\.\$"
for setting in '-- -platform bogus' 'QT_QPA_PLATFORM=bogus --'; do
    # shellcheck disable=SC2086 # the setting is words of its own
    without_display $setting
    status=0
    timeout 10 "${COMMAND[@]}" >"$dir/out" 2>"$dir/err" || status=$?
    if [ "$status" -ne 1 ] || [ -s "$dir/out" ] || [ "$(wc -l <"$dir/err")" -ne 1 ] ||
        ! grep -Eq -- "$platforms_line" "$dir/err"; then
        row_failed "with $setting: status $status (expected 1), said '$(cat "$dir/err")'"
    fi
    platforms=$(cat "$dir/err")
done
no_display "no platform 'bogus' in this Qt; X11: DISPLAY is not set" QT_QPA_PLATFORM='bogus;xcb' --

# Wayland, where this Qt has it, wherever nothing answers.
if grep -qw wayland <<<"$platforms"; then
    no_display 'Wayland: WAYLAND_DISPLAY is not set, and nothing answers at wayland-0: No such file or directory' \
        QT_QPA_PLATFORM=wayland-egl --
    # Both, in the order Qt tries them.
    no_display "Wayland: nothing answers at wayland-9: No such file or directory; X11: no server answers at :65000" \
        DISPLAY=:65000 WAYLAND_DISPLAY=wayland-9 --
    no_display "Wayland: nothing answers at wayland-9: No such file or directory; X11: no server answers at :65000" \
        DISPLAY=:65000 WAYLAND_DISPLAY=wayland-9 QT_QPA_PLATFORM='wayland;XCB' --
    no_display 'Wayland: XDG_RUNTIME_DIR is invalid or not set in the environment' \
        QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR= --
else
    echo "note: this Qt has no Wayland platform, its rows are not tried"
fi

# starts PLUGIN ENV... -- ARGS...: the program starts without a display,
# on the platform whose plugin it loads, and runs until it is stopped.
starts() {
    local plugin=$1 pid
    shift
    without_display "$@"
    "${COMMAND[@]}" >"$dir/out" 2>"$dir/err" &
    pid=$!
    loaded_or_ended() { ! kill -0 "$pid" 2>/dev/null || grep -q "/$plugin\.so" "/proc/$pid/maps"; }
    if ! wait_until loaded_or_ended 2>/dev/null; then
        row_failed "with $*: no $plugin loaded; said: $(cat "$dir/err")"
    elif ! kill -0 "$pid" 2>/dev/null; then
        row_failed "with $*: the program ended; said: $(cat "$dir/err")"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
starts libqoffscreen -- -platform offscreen
starts libqminimal -- --platform minimal
starts libqoffscreen QT_QPA_PLATFORM=offscreen --

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures rows"
    exit 1
fi

if tool=$(xsession_missing_tool); then
    echo "SKIP: the rows without a display pass; $tool is not installed for those with one" \
        "(bash scripts/bootstrap.sh test installs it)."
    exit 77
fi
if ! xsession_start 1024x768; then
    echo "SKIP: the rows without a display pass; no X server could be started: $XSESSION_ERROR"
    exit 77
fi

# With a display, the help and the version answer all the same, and no
# window opens.
for option in --help --version; do
    quorbel_start "$program" -- "$option"
    if ! quorbel_wait_exit || [ "$QUORBEL_STATUS" -ne 0 ]; then
        row_failed "$option with a display: still running, or ended with ${QUORBEL_STATUS:-?}"
    elif [ -n "$(find_windows . any)" ]; then
        row_failed "$option with a display left a window"
    fi
    quorbel_stop
done

# Shown on the display given, titled as given, then closed by the window
# manager: the program ends as it always does.
shown() {
    local title=$1 window
    shift
    quorbel_start "$program" "$@"
    if ! window=$(wait_window "$title"); then
        row_failed "with $*: no window titled $title; said: $(cat "$XSESSION_DIR/quorbel.log")"
    elif ! close_window "$window" || ! quorbel_wait_exit || [ "$QUORBEL_STATUS" -ne 0 ]; then
        row_failed "with $*: the program did not end with status 0 when closed"
    fi
    quorbel_stop
}
shown '^A title given$' -- -qwindowtitle 'A title given'
shown '^Train Your Quorbel$' DISPLAY= -- -display "$DISPLAY"

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures rows"
    exit 1
fi
echo "PASS: help, version and mistakes answered before Qt starts, missing displays in one line; Qt's options taken"
