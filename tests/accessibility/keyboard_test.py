# SPDX-License-Identifier: GPL-3.0-or-later
"""Every dialog by keyboard, as a screen reader follows it: Tab moves the focus through every
control that takes it, in reading order (the order of the dialog's tree), and back to where it
began; Shift+Tab goes the other way."""
import re

import pyatspi

from screen_reader import (DIALOGS, close_dialog, close_player_dialog, describe, fail, find,
                           focused, is_focusable, is_showing, keys, main_window, open_dialog,
                           open_player_dialog, pump, start_program, wait_for)

MENU_ROLES = {pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
              pyatspi.ROLE_POPUP_MENU}


def stops(dialog):
    """The controls that Tab should reach, in reading order; a control's own focusable parts
    (a combo box's line, a list's items) belong to it."""
    found = []

    def visit(obj):
        for child in obj:
            if child is None or child.getRole() in MENU_ROLES or not is_showing(child):
                continue
            if is_focusable(child) and child.getState().contains(pyatspi.STATE_SENSITIVE):
                found.append(child)
            else:
                visit(child)
    visit(dialog)
    return found


def stop_of(obj, all_stops):
    """The stop that the focused object is, or is part of."""
    while obj is not None:
        for index, stop in enumerate(all_stops):
            if stop == obj:
                return index
        obj = obj.parent
    return None


def check_tab_order(app, name, dialog):
    expected = stops(dialog)
    if not expected:
        return 0
    names = [describe(stop) for stop in expected]

    # A control that has the focus itself wins over one whose part says it has it (a list
    # item may keep its focused state after the list has lost the focus).
    def current():
        for index, stop in enumerate(expected):
            if stop.getState().contains(pyatspi.STATE_FOCUSED):
                return index
        obj = focused(dialog)
        return stop_of(obj, expected) if obj is not None else None
    start = wait_for("the focus on a control of %s" % name, lambda: current() is not None, 5)
    start = current()
    for direction, key in ((1, "Tab"), (-1, "shift+Tab")):
        at = start
        for _ in expected:
            keys(key)
            want = (at + direction) % len(expected)
            wait_for("%s to move the focus from %s to %s in %s (it is on %s)" % (
                key, names[at], names[want], name,
                describe(focused(dialog)) if focused(dialog) else "nothing"),
                lambda: current() == want, 5)
            at = want
        if at != start:
            fail("%s did not come back to %s in %s" % (key, names[start], name))
    return len(expected)


def falling_column(field):
    match = re.search(r"falling in column (\d+)", field.description)
    return int(match.group(1)) if match else None


def check_menu_gives_keys_back(app):
    """After a menu is closed with Escape, Left moves the falling figure at once."""
    field = find(main_window(app), pyatspi.ROLE_CANVAS, "Field")
    keys("F2")
    column = wait_for("a falling figure", lambda: falling_column(field), 10)
    keys("alt+o")
    pump(0.3)
    keys("Escape", "Left")
    wait_for("Left after the closed menu to move the figure from column %d (the field says %r)"
             % (column, field.description), lambda: falling_column(field) == column - 1, 5)
    keys("shift+F2")


def main():
    process, app = start_program()
    try:
        for name, open_keys, close_keys in DIALOGS:
            dialog = open_dialog(app, name, open_keys)
            pump(0.3)
            count = check_tab_order(app, name, dialog)
            print("%s: Tab and Shift+Tab reach all %d controls in reading order" % (name, count))
            close_dialog(app, dialog, name, close_keys)
        check_menu_gives_keys_back(app)
        print("The game's keys reach the game at once after a menu closed with Escape")
        dialog = open_player_dialog(app)
        pump(0.3)
        count = check_tab_order(app, "Player Details", dialog)
        if count != 4:
            fail("Tab reached %d controls of Player Details, not its two fields and two buttons"
                 % count)
        print("Player Details: Tab and Shift+Tab reach all %d controls in reading order" % count)
        close_player_dialog(app)
        print("PASS")
    finally:
        process.terminate()
        process.wait(10)


main()
