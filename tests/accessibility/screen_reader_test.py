# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it: every focusable object of the main window and of
every dialog has a name and a role of its own; the value windows, the next window and the
playground tell what they show; a played game's lines and score arrive as value events."""
import re

import pyatspi

from screen_reader import (DIALOGS, check_tree, close_dialog, close_player_dialog, fail, find,
                           keys, main_window, open_dialog, open_player_dialog, pump,
                           start_program, wait_for, walk)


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


HALL_COLUMNS = ["Name", "Score", "Level", "Date", "Motto"]


def check_hall_table(dialog):
    """The Hall of Fame reads as a table: a row for each of the twenty entries, in the columns
    its lines show, the shipped file's best entry first."""
    table = find(dialog, pyatspi.ROLE_TABLE, ".*")
    if table is None:
        fail("the Hall of Fame has no table")
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (20, len(HALL_COLUMNS)):
        fail("the Hall of Fame's table has %d rows of %d columns, not 20 of %d"
             % (cells.nRows, cells.nColumns, len(HALL_COLUMNS)))
    titles = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
    if titles != HALL_COLUMNS:
        fail("the Hall of Fame's columns are %s, not %s" % (titles, HALL_COLUMNS))

    def row(r):
        return [cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)]
    best, last = row(0), row(19)
    if best[:3] + best[4:] != ["Marla Quint", "4210", "7", "Go, go!"] or \
            not re.fullmatch(r"\d\d\D\d\d\D26", best[3]):
        fail("the table's first row reads %s" % best)
    if last[0] != "" or last[1:3] != ["0", "0"]:
        fail("the table's last row reads %s" % last)
    if table.getChildAtIndex(5).getRole() != pyatspi.ROLE_TABLE_CELL or \
            table.getChildAtIndex(5).name != "Tobias":
        fail("the table's sixth child is not the cell of the second row's name")
    print("Hall of Fame: a table of 20 rows in the columns %s" % ", ".join(titles))


KEY_ACTIONS = ["Move left", "Move right", "Turn back", "Turn on", "Drop"]


def check_keys_dialog(dialog):
    """Each key field reads as a button that the player presses to give its action a new key,
    named by the action and its key."""
    buttons = [obj.name for obj in walk(dialog)
               if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and ": " in obj.name]
    actions = [name.split(": ")[0] for name in buttons]
    if actions != KEY_ACTIONS or not all(name.split(": ")[1] for name in buttons):
        fail("the Keys dialog's key fields read as %s, not as buttons named by %s and a key"
             % (buttons, KEY_ACTIONS))
    print("Keys: the key fields are buttons: %s" % ", ".join(buttons))

    # The screen reader's press makes the first field wait for its key, as Space does; Escape,
    # which no action can have, is refused and ends the wait.
    first = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Move left: .*")
    action = first.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail("the key field %r offers no press action, only %s" % (first.name, names))
    action.doAction(names.index("press"))
    wait_for("the Keys dialog to ask for the new key of Move left",
             lambda: find(dialog, pyatspi.ROLE_LABEL, 'Press the new key for "Move left".'), 5)
    keys("Escape")
    wait_for("the Keys dialog to refuse Escape",
             lambda: find(dialog, pyatspi.ROLE_LABEL, "Escape ends a game.*"), 5)


def check_playtest_dialog(dialog):
    """Each choice of the playtest is a text field named by its label."""
    for label in ("Games:", "Level:", "Seed:", "Width:", "Height:"):
        if find(dialog, pyatspi.ROLE_TEXT, label) is None and \
                find(dialog, pyatspi.ROLE_ENTRY, label) is None:
            fail("the Playtest dialog has no text field named %r" % label)


def check_player_dialog(app):
    """The Player Details dialog after a game's end: every focusable object named, the fields
    by their labels; Cancel enters the score and opens the Hall of Fame, which the Alt+F4
    closes."""
    dialog = open_player_dialog(app)
    count = check_tree(dialog, "Player Details")
    for label in ("Name:", "Motto:"):
        if find(dialog, pyatspi.ROLE_TEXT, label) is None and \
                find(dialog, pyatspi.ROLE_ENTRY, label) is None:
            fail("Player Details has no text field named %r" % label)
    print("Player Details: %d objects, every focusable one named" % count)
    close_player_dialog(app)


def main():
    process, app = start_program()
    try:
        window = main_window(app)
        field = check_main_window(window)
        for name, open_keys, close_keys in DIALOGS:
            dialog = open_dialog(app, name, open_keys)
            count = check_tree(dialog, name)
            print("%s: %d objects, every focusable one named" % (name, count))
            if name == "Hall of Fame":
                check_hall_table(dialog)
            if name == "Keys":
                check_keys_dialog(dialog)
            if name == "Playtest":
                check_playtest_dialog(dialog)
            close_dialog(app, dialog, name, close_keys)
        play_two_rows(window, field)
        check_player_dialog(app)
        print("PASS")
    finally:
        process.terminate()
        process.wait(10)


main()
