# shellcheck shell=bash
# What the end-to-end tests that listen as a screen reader does share,
# sourced after xsession.sh: the accessibility bus turned on, as a screen
# reader turns it on, and a listener on it that writes down every
# announcement. Everything stays in the X session's directory, on its own
# session bus (xsession_start SIZE bus).
# shellcheck disable=SC2034

# Debian's own interpreter, which has the AT-SPI bindings.
readonly SCREENREADER_PYTHON=/usr/bin/python3

# Prints "READY" once it listens, then "ANNOUNCED: <name>" for every
# notification that shows. Name changes are listened to as a screen reader
# does, so that a name read once is read again after it changed.
readonly SCREENREADER_LISTENER='
import pyatspi

def shown(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        print("ANNOUNCED: " + event.source.name, flush=True)

pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
print("READY", flush=True)
pyatspi.Registry.start()
'

# Prints what is missing for a listener here, and fails when nothing is.
screenreader_missing() {
    local tool
    for tool in dbus-daemon dbus-send; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is not installed"
            return 0
        fi
    done
    if ! [ -x "$SCREENREADER_PYTHON" ] || ! "$SCREENREADER_PYTHON" -c 'import pyatspi' 2>/dev/null; then
        echo "python3-pyatspi is not installed"
        return 0
    fi
    if ! [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
        echo "at-spi2-core is not installed"
        return 0
    fi
    return 1
}

# Turns the accessibility bus on and starts the listener; sets
# LISTENER_OUT, the file it writes, and LISTENER_PID. Fails with the reason
# in SCREENREADER_ERROR.
screenreader_start() {
    # What a screen reader does on starting: it turns the programs'
    # reporting on. Asking for the property starts the accessibility bus.
    if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:ScreenReaderEnabled variant:boolean:true >/dev/null; then
        SCREENREADER_ERROR="the accessibility bus did not start"
        return 1
    fi
    LISTENER_OUT=$XSESSION_DIR/listener.out
    "$SCREENREADER_PYTHON" -c "$SCREENREADER_LISTENER" >"$LISTENER_OUT" 2>&1 &
    LISTENER_PID=$!
    if ! wait_until grep -q '^READY$' "$LISTENER_OUT"; then
        SCREENREADER_ERROR="the listener did not start"
        return 1
    fi
}

# Ends the listener; before xsession_stop, which removes the file it writes.
screenreader_stop() {
    if [ -n "${LISTENER_PID:-}" ] && kill -0 "$LISTENER_PID" 2>/dev/null; then
        kill "$LISTENER_PID" 2>/dev/null
        wait "$LISTENER_PID" 2>/dev/null || true
    fi
    LISTENER_PID=
}

# Waits until the listener has printed a line matching the extended regular
# expression $1.
wait_heard() {
    wait_until grep -Eq -- "$1" "$LISTENER_OUT"
}
