#!/usr/bin/python3
"""Walks the running program's accessibility tree as a screen reader does.

Fails on any push button or slider that has no name, in the main window, a
playlist window, the hidden-list window and the photo viewer; presses Play
through its accessible action and reads the seek bar's value while a film
plays; tabs through the hidden-list window and fails unless each move of the
focus is announced with the control's name. Prints what a screen reader
would say of the main window's controls.
Usage: accessibility_walk.py KAVELO_BINARY FILM OUT_DIR
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NAMED_ROLES = ("push button", "slider")


# The focus changes announced on the bus: (name, role) of each control that took the focus.
heard = []


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        heard.append((event.source.name, event.source.getRoleName()))


def pump():
    """Lets the events the bus has delivered reach on_focus."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, check, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            found = check()
        except Exception:  # the tree changes under the walk
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL: {what} within {seconds} s")


def program():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and (a.name or "").lower() == "kavelo":
            return a
    return None


def walk(node, depth=0):
    yield depth, node
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, title):
    for w in app:
        if w is not None and w.name == title and showing(w):
            return w
    return None


def find(root, role, name):
    for _, node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def check_names(root, label):
    """The controls a user can reach, each with its role and name."""
    said, nameless = [], []
    for depth, node in walk(root):
        if not showing(node):
            continue
        role = node.getRoleName()
        if role in NAMED_ROLES:
            if not node.name:
                nameless.append(f"{role} at depth {depth}")
            said.append(f"{node.name}, {role}")
    if nameless:
        raise SystemExit(f"FAIL: {label}: controls without a name: {nameless}")
    if not said:
        raise SystemExit(f"FAIL: {label}: no push button or slider found")
    print(f"{label}: {len(said)} named controls")
    return said


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise SystemExit(f"FAIL: {node.name!r} has no press action")


def start(args, out, tag):
    log = open(f"{out}/{tag}.log", "w")
    proc = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT)
    app = wait_for("the program on the accessibility bus", program)
    wait_for("the main window", lambda: window(app, "Kavelo"))
    return proc, app


def stop(proc, app):
    press(find(window(app, "Kavelo"), "push button", "Exit - E"))
    try:
        proc.wait(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise SystemExit("FAIL: the program did not end after Exit")


def tab_through(expected, back=False):
    """Presses Tab (or Shift+Tab) once per expected control, in the focused
    window as a user does, and waits each time for the bus to announce the
    focus on a control of that name and role."""
    for name, role in expected:
        del heard[:]
        subprocess.run(["xdotool", "key", "shift+Tab" if back else "Tab"], check=True)
        wait_for(f"the focus announced on {name!r} ({role})",
                 lambda: (name, role) in heard, 10)
    print(f"{'Shift+Tab' if back else 'Tab'}: " + ", ".join(n or r for n, r in expected))


def main():
    binary, film, out = sys.argv[1:4]
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    # Without a film: the main window and the windows its buttons open.
    proc, app = start([binary], out, "windows")
    main_window = window(app, "Kavelo")
    for line in check_names(main_window, "main window"):
        print("  " + line)

    press(find(main_window, "push button", "Creation or reproduction of the list of video - A, F7"))
    # With no list yet the program says so first.
    alert = wait_for("the note that there is no list", lambda: next(
        (w for w in app if w is not None and w.getRoleName() == "alert" and showing(w)), None))
    check_names(alert, "message box")
    press(find(alert, "push button", "OK"))
    lists = wait_for("the playlist window", lambda: window(app, "Kavelo Lists of video"))
    check_names(lists, "playlist window")
    press(find(lists, "push button", "TO CLOSE"))
    wait_for("the playlist window to close", lambda: window(app, "Kavelo Lists of video") is None)

    press(find(main_window, "push button", "The list of the latent films, photos - J, F11"))
    hidden = wait_for("the hidden-list window", lambda: next(
        (w for w in app if w is not None and showing(w) and w.name != "Kavelo"), None))
    check_names(hidden, "hidden-list window")
    field = wait_for("the password field", lambda: next(
        (n for _, n in walk(hidden) if n.getRoleName() == "password text"), None))
    if field.name != "Password":
        raise SystemExit(f"FAIL: the password field is named {field.name!r}")
    # The field takes the focus once it accepts a password; from there Tab
    # goes on in reading order, and each move is heard.
    wait_for("the password field to take the focus",
             lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    tab_through([("To open", "push button"), ("", "list")])
    tab_through([("To open", "push button"), ("Password", "password text")], back=True)
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    wait_for("the hidden-list window to close", lambda: not showing(hidden), 10)

    press(find(main_window, "push button", "Viewing a photo"))
    viewer = wait_for("the photo viewer", lambda: next(
        (w for w in app if w is not None and showing(w) and (w.name or "").startswith("Kavelo - Photo")),
        None))
    check_names(viewer, "photo viewer")
    proc.kill()
    proc.wait()

    # With a film: Play through its action, and the seek bar's value.
    proc, app = start([binary, film], out, "film")
    main_window = window(app, "Kavelo")
    seek = find(main_window, "slider", "Position")
    value = seek.queryValue()
    wait_for("the film to play", lambda: value.currentValue > 0.3)
    if not 0 < value.currentValue <= value.maximumValue:
        raise SystemExit(f"FAIL: position {value.currentValue} of {value.maximumValue}")
    print(f"seek bar: {value.currentValue:.1f} of {value.maximumValue:.1f} s")
    play = find(main_window, "push button", "Reproduction, pause - P")
    press(play)  # pauses
    def paused_value():
        first = value.currentValue
        time.sleep(0.3)
        return first == value.currentValue and first
    at = wait_for("the pause through the accessible action", paused_value)
    press(play)  # plays again
    wait_for("playback again", lambda: value.currentValue > at + 0.2)
    stop(proc, app)
    print("accessibility: every control named; Play pressed; the seek bar read")


if __name__ == "__main__":
    main()
