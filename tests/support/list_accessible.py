#!/usr/bin/python3
"""Lists the accessible tree of the running velmor program through AT-SPI,
one line per object ("role: name [states]"), and fails when something a
user can focus or press has no name, or when one of the names given on the
command line is missing. What screen readers, switch access and voice
control see is exactly this tree.

  list_accessible.py [--hidden-tab NAME]... [--press KEY "ROLE: NAME"]... [NAME]...

--hidden-tab: a page tab that must be neither showing nor focusable (a
hidden tab). --press: with the program's window focused, press KEY
(xdotool's key names) and wait until the object ROLE: NAME has the focus
(for a page tab: is the selected one), or with "-" for it only wait a
moment; the tree is checked again after
every press, as each page shows its own controls."""
import argparse
import subprocess
import sys
import time

import pyatspi

CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_MENU_ITEM,
}
STATES = [("showing", pyatspi.STATE_SHOWING), ("focusable", pyatspi.STATE_FOCUSABLE),
          ("enabled", pyatspi.STATE_ENABLED), ("focused", pyatspi.STATE_FOCUSED),
          ("selected", pyatspi.STATE_SELECTED)]


def find_app():
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "velmor":
                # The window appears a moment after the application object.
                if app.childCount > 0:
                    return app
        time.sleep(0.1)
    return None


def walk(node, depth, lines, objects):
    """Appends one line per object to lines, and (role, name, states) to objects."""
    try:
        role = node.getRole()
        name = node.name or ""
        state = node.getState()
        states = {label for label, s in STATES if state.contains(s)}
        objects.append((node.getRoleName(), name, states, role,
                        node.parent.name if node.parent else "?"))
        lines.append("%s%s: %s [%s]" % ("  " * depth, node.getRoleName(), name,
                                        ",".join(l for l, _ in STATES if l in states)))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, lines, objects)
    except Exception as e:  # an object going away while we look
        lines.append("%s(gone: %s)" % ("  " * depth, e))


def problems(objects, hidden_tabs):
    """What a user would trip over in this state of the tree."""
    found = []
    for role_name, name, states, role, parent in objects:
        if name.strip():
            continue
        # A control without a name, or anything the focus can land on:
        # screen readers announce nothing for it.
        if role in CONTROLS or "focused" in states or {"focusable", "showing"} <= states:
            found.append("%s under %s has no name [%s]" % (role_name, parent, ",".join(sorted(states))))
    for role_name, name, states, role, parent in objects:
        if role != pyatspi.ROLE_PAGE_TAB:
            continue
        if name in hidden_tabs:
            if states & {"showing", "focusable"}:
                found.append("the hidden tab %s is %s" % (name, ",".join(sorted(states & {"showing", "focusable"}))))
        elif not {"showing", "focusable", "enabled"} <= states:
            found.append("the tab %s is not showing, focusable and enabled" % name)
    return found


def has_focus(objects, wanted):
    for role_name, name, states, role, _ in objects:
        if "%s: %s" % (role_name, name) != wanted:
            continue
        if "focused" in states or (role == pyatspi.ROLE_PAGE_TAB and "selected" in states):
            return True
    return False


def snapshot(app):
    lines, objects = [], []
    walk(app, 0, lines, objects)
    return lines, objects


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hidden-tab", action="append", default=[])
    parser.add_argument("--press", nargs=2, action="append", default=[], metavar=("KEY", "FOCUS"))
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    app = find_app()
    if app is None:
        print("FAIL: velmor is not on the accessibility bus")
        return 1
    lines, objects = snapshot(app)
    print("\n".join(lines))
    seen = set("%s: %s" % (o[0], o[1]) for o in objects)
    failures = ["at start: " + p for p in problems(objects, args.hidden_tab)]

    if args.press:
        subprocess.run(["xdotool", "search", "--name", "^Velmor$", "windowfocus", "--sync"],
                       check=False, timeout=20)
        time.sleep(0.3)
    for key, wanted in args.press:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False, timeout=20)
        if wanted == "-":  # nothing to wait for
            time.sleep(0.5)
            lines, objects = snapshot(app)
            found = problems(objects, args.hidden_tab)
            failures += ["after %s: %s" % (key, p) for p in found]
            continue
        for _ in range(50):
            lines, objects = snapshot(app)
            if has_focus(objects, wanted):
                break
            time.sleep(0.1)
        seen.update("%s: %s" % (o[0], o[1]) for o in objects)
        focused = ["%s: %s" % (o[0], o[1]) for o in objects if "focused" in o[2]]
        print("after %s: focus on %s" % (key, "; ".join(focused) or "nothing"))
        if not has_focus(objects, wanted):
            failures.append("after %s the focus is not on %s but on %s"
                            % (key, wanted, "; ".join(focused) or "nothing"))
            print("\n".join(lines))
            break
        found = problems(objects, args.hidden_tab)
        if found:
            print("\n".join(lines))
        failures += ["after %s: %s" % (key, p) for p in found]

    names = "\n".join(seen)
    missing = [n for n in args.names if not any(s.endswith(": " + n) for s in seen)]
    for f in failures:
        print("FAIL: " + f)
    if missing:
        print("FAIL: not in the tree: " + "; ".join(missing))
    return 1 if failures or missing else 0


if __name__ == "__main__":
    sys.exit(main())
