#!/usr/bin/python3
"""Finds and focuses the running velmor program's controls through AT-SPI,
as a screen reader or switch access does; the end-to-end scripts then act
with keys. One command per call:

  atspi_drive.py focus ROLE NAME    focus the showing object (exit 1: none)
  atspi_drive.py wait ROLE NAME     wait until such an object is showing
  atspi_drive.py gone ROLE NAME     wait until none is showing
  atspi_drive.py names ROLE         print the names of the showing objects
  atspi_drive.py focused            print "role: name" of the focused object

ROLE is an AT-SPI role name ("push button", "text", "combo box", "label",
"list item", ...) or "*" for any; NAME is compared whole. With
VELMOR_ATSPI_WINDOW set, only the windows whose name begins with it are
searched (a dialog's "Zapisz" rather than the main window's)."""
import os
import sys
import time

import pyatspi


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "velmor":
            return app
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, out):
    try:
        out.append(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, out)
    except Exception:  # an object going away while we look
        pass


def named_list_box(node, name):
    """A list box's name is its current text; its drop-down list carries the
    name it was given."""
    try:
        if node.getRoleName() != "combo box":
            return False
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "list" and (child.name or "") == name:
                return True
    except Exception:
        pass
    return False


def objects(role, name=None):
    app = find_app()
    if app is None:
        return []
    nodes = []
    scope = os.environ.get("VELMOR_ATSPI_WINDOW")
    if scope:
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and (window.name or "").startswith(scope):
                walk(window, nodes)
    else:
        walk(app, nodes)
    found = []
    for n in nodes:
        try:
            if role != "*" and n.getRoleName() != role:
                continue
            if name is not None and (n.name or "") != name and not named_list_box(n, name):
                continue
            if showing(n):
                found.append(n)
        except Exception:
            continue
    return found


def focused(node):
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def subtree(node):
    nodes = []
    walk(node, nodes)
    return nodes


def wait_for(test, seconds=15.0):
    end = time.time() + seconds
    while time.time() < end:
        result = test()
        if result:
            return result
        time.sleep(0.1)
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    command = argv[1]
    if command == "focus":
        found = wait_for(lambda: objects(argv[2], argv[3]))
        if not found:
            print("no showing %s named %r" % (argv[2], argv[3]))
            return 1
        target = found[0]
        target.queryComponent().grabFocus()
        # An editable list box hands the focus to its text field.
        if wait_for(lambda: any(focused(n) for n in subtree(target)), 5.0):
            return 0
        print("%s %r did not take the focus" % (argv[2], argv[3]))
        return 1
    if command == "wait":
        return 0 if wait_for(lambda: objects(argv[2], argv[3])) else 1
    if command == "gone":
        return 0 if wait_for(lambda: not objects(argv[2], argv[3])) else 1
    if command == "names":
        for n in objects(argv[2]):
            print(n.name or "")
        return 0
    if command == "focused":
        app = find_app()
        nodes = []
        if app is not None:
            walk(app, nodes)
        for n in nodes:
            try:
                if n.getState().contains(pyatspi.STATE_FOCUSED):
                    print("%s: %s" % (n.getRoleName(), n.name or ""))
            except Exception:
                continue
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
