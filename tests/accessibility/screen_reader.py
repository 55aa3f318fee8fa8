# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen-reader tests share: the program started in the session that run.sh made,
its tree on the accessibility bus as pyatspi reads it, keys typed with xdotool, and waits that
end with a clear failure after a time limit."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "org.tumbix.Tumbix"

# Roles that say nothing of what an object is: a focusable object with one of them fails.
GENERIC_ROLES = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID,
    pyatspi.ROLE_REDUNDANT_OBJECT, pyatspi.ROLE_PANEL,
}

# The dialogs and windows the main window opens, each by the keys a user types: its name (as
# the test reports it), the keys of each window on the way to it (each step waits for the
# window it opens), and the keys that close it and those it was opened from.
EDITOR = ["alt+e", "f"]
# The editor's set of squares, opened through its Open box, then the playtest over it.
PLAYTEST = [EDITOR, ["alt+f", "o"],
            ["s", "q", "u", "a", "r", "e", "s", "period", "f", "i", "g", "Return", "alt+f", "p"]]
DIALOGS = [
    ("Fieldmetrics", [["shift+F3"]], ["Escape"]),
    ("Level", [["ctrl+F3"]], ["Escape"]),
    ("Keys", [["alt+o", "k"]], ["Escape"]),
    ("About", [["alt+F8"]], ["Escape"]),
    ("Figure viewer", [["alt+v", "f"]], ["Escape"]),
    ("Change Figures", [["alt+g", "c"]], ["Escape"]),
    ("Figure editor", [EDITOR], ["alt+f", "q"]),
    ("Editor's Open box", [EDITOR, ["alt+f", "o"]], ["Escape", "alt+f", "q"]),
    ("Editor's Save As box", [EDITOR, ["alt+f", "a"]], ["Escape", "alt+f", "q"]),
    ("Playtest", PLAYTEST, ["Escape", "alt+f", "q"]),
    ("Hall of Fame", [["alt+v", "h"]], ["alt+F4"]),
    ("Statistics", [["alt+v", "s"]], ["Escape"]),
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets the accessibility events of `seconds` arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition, timeout=10.0):
    """Waits until condition() gives something true and gives it; fails after `timeout`."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            result = condition()
        except Exception:  # an object that went away while it was read
            result = None
        if result:
            return result
        time.sleep(0.05)
    fail("waited %g seconds for %s" % (timeout, what))


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
        time.sleep(0.08)


def start_program():
    """Starts the program in its scratch folder and gives its process and application object."""
    folder = os.environ["TUMBIX_DIR"]
    # The accessibility bus is started before the program, which finds it at start-up.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                   check=True, timeout=10, stdout=subprocess.DEVNULL)
    process = subprocess.Popen(["./tumbix"], cwd=folder)

    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME:
                return app
        return None
    app = wait_for("the program on the accessibility bus", application, 20)
    wait_for("the main window", lambda: main_window(app), 10)
    return process, app


def main_window(app):
    for window in app:
        if window.getRole() == pyatspi.ROLE_FRAME and window.name == "Tumbix":
            return window
    return None


def walk(obj):
    """The object and everything below it, in reading order (depth first)."""
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def is_focusable(obj):
    return obj.getState().contains(pyatspi.STATE_FOCUSABLE)


def is_showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def describe(obj):
    return "[%s] %r" % (obj.getRoleName(), obj.name)


def check_tree(top, where):
    """Fails on a focusable object without a name or with a generic role; gives the count of
    objects looked at."""
    count = 0
    for obj in walk(top):
        count += 1
        if not is_focusable(obj) or not is_showing(obj):
            continue
        if obj.getRole() in GENERIC_ROLES:
            fail("%s: %s has the generic role %s" % (where, describe(obj), obj.getRoleName()))
        if not obj.name.strip():
            fail("%s: a focusable %s has no name (its parent: %s)"
                 % (where, obj.getRoleName(), describe(obj.parent)))
    return count


def find(top, role, name_pattern):
    for obj in walk(top):
        if obj.getRole() == role and re.fullmatch(name_pattern, obj.name):
            return obj
    return None


def open_dialog(app, name, steps):
    """Types the keys that open the dialog, window by window, and gives the last new window,
    once it is showing and active."""
    window = None
    for step in steps:
        window = open_window(app, name, step)
    return window


def open_window(app, name, open_keys):
    before = {window.name + window.getRoleName() for window in app if is_showing(window)}
    keys(*open_keys)

    # The window that opened last is the active one.
    def new_window():
        for window in app:
            if window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME) and \
                    window.name + window.getRoleName() not in before and is_showing(window) and \
                    window.getState().contains(pyatspi.STATE_ACTIVE):
                return window
        return None
    return wait_for("the %s window to open" % name, new_window, 10)


def close_dialog(app, window, name, close_keys):
    """Types the keys that close the dialog (and those it was opened from) and waits until only
    the main window shows."""
    keys(*close_keys)
    wait_for("the %s window to close" % name,
             lambda: [w.name for w in app if is_showing(w)] == ["Tumbix"], 10)


def showing_names(app):
    return [window.name for window in app if is_showing(window)]


def open_player_dialog(app):
    """Plays a game of squares on the smallest field, 6 by 6, to its end, answers "That's it!"
    and gives the Player Details dialog that follows (every score beats the shipped Hall of
    Fame's empty entries). Each square is dropped once the one before has landed, so that no key
    meant for the field reaches the box."""
    open_window(app, "Fieldmetrics", ["shift+F3"])
    keys("ctrl+a", "6", "Tab", "ctrl+a", "6", "Return")
    wait_for("the Fieldmetrics box to close", lambda: showing_names(app) == ["Tumbix"], 10)
    window = main_window(app)
    score = find(window, pyatspi.ROLE_LABEL, "Score")
    keys("F2")

    def game_over_box():
        for box in app:
            if box.name == "Information" and is_showing(box):
                return box
        return None
    end = time.monotonic() + 60
    while game_over_box() is None:
        if time.monotonic() > end:
            fail("the game on the 6 by 6 field did not end within 60 seconds")
        points = int(score.queryValue().currentValue)
        keys("space")
        wait_for("the square to land or the game to end",
                 lambda: game_over_box() is not None or
                 int(score.queryValue().currentValue) > points, 10)
    wait_for("the box of the game's end to be active",
             lambda: game_over_box().getState().contains(pyatspi.STATE_ACTIVE), 10)
    return open_window(app, "Player Details", ["Return"])


def close_player_dialog(app):
    """Cancel enters the score without a name; the Hall of Fame that then opens is closed too."""
    keys("Escape")
    open_window_after(app, "Hall Of Fame")
    keys("alt+F4")
    wait_for("the Hall of Fame to close", lambda: showing_names(app) == ["Tumbix"], 10)


def open_window_after(app, name):
    """Waits for the active window of that name, which the keys typed before open."""
    def opened():
        for window in app:
            if window.name == name and is_showing(window) and \
                    window.getState().contains(pyatspi.STATE_ACTIVE):
                return window
        return None
    return wait_for("the %s window to open" % name, opened, 10)


def focused(top):
    for obj in walk(top):
        if obj.getState().contains(pyatspi.STATE_FOCUSED) and obj.getRole() not in (
                pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
            return obj
    return None
