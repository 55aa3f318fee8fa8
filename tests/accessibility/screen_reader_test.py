# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it: every focusable object of the main window and of
every dialog has a name and a role of its own; the value windows, the next window and the
playground tell what they show; a played game's lines and score arrive as value events."""
import re

import pyatspi

from screen_reader import (DIALOGS, check_tree, close_dialog, fail, find, keys, main_window,
                           open_dialog, pump, start_program, wait_for)


def value(obj):
    return int(obj.queryValue().currentValue)


def check_main_window(window):
    check_tree(window, "main window")
    shown = {}
    for name in ("Level", "Lines", "Score"):
        label = find(window, pyatspi.ROLE_LABEL, name)
        if label is None:
            fail("no label %r with the number in the main window" % name)
        shown[name] = value(label)
    if shown != {"Level": 1, "Lines": 10, "Score": 0}:
        fail("the value windows read %s before a game, not level 1, 10 lines, score 0" % shown)
    if find(window, pyatspi.ROLE_IMAGE, r"Next figure: 1, yellow") is None:
        fail("no image named 'Next figure: 1, yellow' (the set has squares only)")
    field = find(window, pyatspi.ROLE_CANVAS, "Field")
    if field is None:
        fail("no canvas named 'Field' in the main window")
    if field.description != "Stack 0 of 20 rows high, 0 holes":
        fail("the empty field is described as %r" % field.description)
    return field


def falling_column(field):
    match = re.search(r"figure 1 falling in column (\d+), turn [1-4]$", field.description)
    return int(match.group(1)) if match else None


# Six squares side by side fill the two bottom rows of the 12 columns.
def play_two_rows(window, field):
    events = []

    def heard(event):
        if event.source is not None and event.source.name in ("Lines", "Score"):
            events.append((event.source.name, value(event.source)))
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-value")
    score = find(window, pyatspi.ROLE_LABEL, "Score")
    keys("F2")
    for target in (1, 3, 5, 7, 9, 11):
        column = wait_for("a falling square in the field's description",
                          lambda: falling_column(field), 10)
        keys(*(["Left"] * (column - target) + ["Right"] * (target - column)))
        wait_for("the square in column %d (the description says %r)" % (target, field.description),
                 lambda: falling_column(field) == target, 5)
        points = value(score)
        keys("space")
        # The square lands on the clock's next tick; then the next one falls.
        wait_for("the square to land", lambda: value(score) > points, 5)
    wait_for("Lines to drop to 8 through a value event (heard: %s)" % events,
             lambda: ("Lines", 8) in events, 10)
    scores = [v for name, v in events if name == "Score"]
    if len(scores) < 6 or scores != sorted(scores):
        fail("the score's value events did not follow the six landings: %s" % scores)
    wait_for("the field described with its two rows gone",
             lambda: field.description.startswith("Stack 0 of 20 rows high, 0 holes"), 5)
    keys("shift+F2")


def main():
    process, app = start_program()
    try:
        window = main_window(app)
        field = check_main_window(window)
        for name, open_keys, close_keys in DIALOGS:
            dialog = open_dialog(app, name, open_keys)
            count = check_tree(dialog, name)
            print("%s: %d objects, every focusable one named" % (name, count))
            close_dialog(app, dialog, name, close_keys)
        play_two_rows(window, field)
        print("PASS")
    finally:
        process.terminate()
        process.wait(10)


main()
