"""What the end-to-end tests read of quorbel and do to it through its
accessible objects on the accessibility bus, as a screen reader does.

    accessible.py press NAME        carries out "Press" on the push buttons so named
    accessible.py text NAME         prints the text of the text boxes so named
    accessible.py showing NAME      prints how many objects so named are showing
    accessible.py lines NAME        prints the names of the lines of the lists so named
    accessible.py boxes REGEX       prints the texts of the showing boxes whose names
                                    match, "_" for an empty one, and after a semicolon
                                    the name of the one with the focus: "1 2 _; Digit 3"
    accessible.py extents NAME      prints "X Y WIDTH HEIGHT" of the first showing object
                                    so named, on the screen
    accessible.py character NAME OFFSET
                                    prints "X Y WIDTH HEIGHT" of that character of the
                                    first showing text box so named, on the screen
    accessible.py offset NAME X Y   prints the offset of the character at (X, Y) on the
                                    screen in the first showing text box so named
    accessible.py at X Y            prints the name of the innermost object of quorbel
                                    at (X, Y) on the screen
    accessible.py focused NAME      prints how many objects so named have the focus
    accessible.py state             prints every showing object of quorbel, one a line,
                                    indented by its depth: its role, its name, a text
                                    box's text, and whether it has the focus or is
                                    checked
    accessible.py write NAME TEXT GO
                                    finds the text boxes so named, prints READY, and
                                    once the file GO exists sets their text: the write
                                    alone waits for a program that is stopped
"""
import os
import re
import sys
import time

import pyatspi


def named(match):
    """The accessible objects of quorbel that match."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quorbel":
            found += pyatspi.findAllDescendants(app, match)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def boxes(pattern):
    texts, focus = [], "none"
    for box in sorted(named(lambda a: re.match(pattern, a.name)), key=lambda a: a.name):
        if not showing(box):
            continue
        texts.append(box.queryText().getText(0, -1) or "_")
        if box.getState().contains(pyatspi.STATE_FOCUSED):
            focus = box.name
    return " ".join(texts) + "; " + focus


def figures(extents):
    return "%d %d %d %d" % (extents.x, extents.y, extents.width, extents.height)


def innermost_at(x, y):
    """The innermost object of quorbel's at (x, y) on the screen, as a screen
    reader's mouse review finds it: from the application down, by each
    object's own answer."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "quorbel":
            continue
        for window in app:
            if window is None or not showing(window):
                continue
            node = window
            while True:
                inner = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
                if inner is None or inner == node:
                    break
                node = inner
            if node != window or window.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS):
                return node
    return None


def state(node, depth=0):
    lines = []
    for child in node:
        if child is None or not showing(child):
            continue
        line = "  " * depth + child.getRoleName() + " '" + child.name + "'"
        if child.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            line += " [" + child.queryText().getText(0, -1) + "]"
        states = child.getState()
        if states.contains(pyatspi.STATE_FOCUSED):
            line += " focused"
        if states.contains(pyatspi.STATE_CHECKED):
            line += " checked"
        lines.append(line)
        lines += state(child, depth + 1)
    return lines


def main(command, name=None, *rest):
    if command == "state":
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "quorbel":
                print("\n".join(state(app)))
        return
    if command == "boxes":
        print(boxes(name))
        return
    if command == "at":
        node = innermost_at(int(name), int(rest[0]))
        print(node.name if node is not None else "")
        return
    found = named(lambda a: a.name == name)
    if command == "press":
        for node in found:
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                action = node.queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                action.doAction(names.index("Press"))
    elif command == "text":
        for node in found:
            print(node.queryText().getText(0, -1))
    elif command == "showing":
        print(sum(1 for node in found if showing(node)))
    elif command == "extents":
        shown = [node for node in found if showing(node)]
        print(figures(shown[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
    elif command == "character":
        shown = [node for node in found if showing(node)]
        text = shown[0].queryText()
        print("%d %d %d %d" % tuple(text.getCharacterExtents(int(rest[0]), pyatspi.DESKTOP_COORDS)))
    elif command == "offset":
        shown = [node for node in found if showing(node)]
        text = shown[0].queryText()
        print(text.getOffsetAtPoint(int(rest[0]), int(rest[1]), pyatspi.DESKTOP_COORDS))
    elif command == "focused":
        print(sum(1 for node in found if node.getState().contains(pyatspi.STATE_FOCUSED)))
    elif command == "lines":
        for node in found:
            for line in node:
                if line is not None:
                    print(line.name)
    elif command == "write":
        text, go = rest
        editable = [node.queryEditableText() for node in found]
        print("READY", flush=True)
        while not os.path.exists(go):
            time.sleep(0.01)
        for box in editable:
            box.setTextContents(text)
    else:
        sys.exit("accessible.py: no such command: " + command)


main(*sys.argv[1:])
