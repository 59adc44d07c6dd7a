# shellcheck shell=bash
# What the end-to-end tests that listen as a screen reader does share,
# sourced after xsession.sh: the accessibility bus turned on, as a screen
# reader turns it on, a listener on it that writes down every
# announcement, and a client that reads and acts on quorbel's accessible
# objects (accessible.py). Everything stays in the X session's directory,
# on its own session bus (xsession_start SIZE bus).
# shellcheck disable=SC2034

# Debian's own interpreter, which has the AT-SPI bindings.
readonly SCREENREADER_PYTHON=/usr/bin/python3

# Prints "READY" once it listens, then "ANNOUNCED: <text>" for every
# notification that shows, with the text read as Orca 43 reads it: not the
# notification's name, but the texts of its showing labels and static texts
# that no relation ties to another object, each once and left out where the
# notification's name or the text's parent's name holds it, in their order
# on the screen, run together. That is what Orca puts on braille, and what
# it speaks after the role and the name. Name changes are listened to as a
# screen reader does, so that a name read once is read again after it
# changed.
readonly SCREENREADER_LISTENER='
import pyatspi

TEXTS = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)
# Orca looks for no texts inside these.
SKIPPED = (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_MENU,
           pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_SPLIT_PANE,
           pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE)

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)

def unrelated_texts(node):
    for child in node:
        if child is None or child.getRole() in SKIPPED or not showing(child):
            continue
        if child.getRole() in TEXTS and not child.getRelationSet():
            yield child
        yield from unrelated_texts(child)

def displayed(node):
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        return node.name
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount) or node.name
    except NotImplementedError:
        return node.name

def place(node):
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return (0, 0)
    return (extents.y, extents.x)

def shown(event):
    notification = event.source
    if not event.detail1 or notification.getRole() != pyatspi.ROLE_NOTIFICATION:
        return
    found = {}
    for node in unrelated_texts(notification):
        text = node.name or displayed(node)
        if text.split() and text not in (notification.name, node.parent.name) and text not in notification.name:
            found[text] = node
    texts = sorted(found, key=lambda text: place(found[text]))
    print("ANNOUNCED: " + "".join(texts), flush=True)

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

# The number of lines the listener has printed so far.
heard_lines() {
    wc -l <"$LISTENER_OUT"
}

# Prints the first announcement of a scored guess after line $1 of the
# listener, if any.
announced_after() {
    tail -n +"$(($1 + 1))" "$LISTENER_OUT" | grep -E -m 1 '^ANNOUNCED: Guess [0-9]+: ' || true
}

# Succeeds once a guess played after line $1 of the listener is told: by
# its announcement, or by the win message, which tells it instead.
guess_told() {
    [ -n "$(announced_after "$1")" ] || [ -n "$(find_windows "$AUTHOR_TITLE" any)" ]
}

# Reads quorbel's accessible objects, or acts on them, as a screen reader
# does: "accessible COMMAND NAME ..." (the commands are in accessible.py).
# What the client says of its own goes to the session's client.log.
SCREENREADER_CLIENT=$(dirname "${BASH_SOURCE[0]}")/accessible.py
accessible() {
    "$SCREENREADER_PYTHON" "$SCREENREADER_CLIENT" "$@" 2>>"$XSESSION_DIR/client.log"
}

# Succeeds when "accessible COMMAND NAME" prints $3.
accessible_is() {
    [ "$(accessible "$1" "$2")" = "$3" ]
}
