"""What the end-to-end tests read of quorbel and do to it through its
accessible objects on the accessibility bus, as a screen reader does.

    accessible.py press NAME        carries out "Press" on the push buttons so named
    accessible.py text NAME         prints the text of the text boxes so named
    accessible.py showing NAME      prints how many objects so named are showing
    accessible.py lines NAME        prints the names of the lines of the lists so named
    accessible.py boxes REGEX       prints the texts of the showing boxes whose names
                                    match, "_" for an empty one, and after a semicolon
                                    the name of the one with the focus: "1 2 _; Digit 3"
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
