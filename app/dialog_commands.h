// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's commands that open the dialogs and windows of other parts of the program:
// Change Figures, Highscore, the figure viewer, the figure editor, Fieldmetrics, Level and
// About. Each dialog is modal and owned by the main window, which is disabled while it runs.
#pragma once

#include "platform/platform.h"

// Carries out one of those commands for the main window; gives false for any other command.
bool DialogCommand(HWND owner, UINT command);

// View > Figures (127): shows the game's figure set in the figure viewer. The menu item is
// greyed while the viewer is open.
void ViewFiguresCommand(HWND owner);

// Options > Fieldmetrics (177): the dialog that sets the field's width and height.
void FieldmetricsCommand(HWND owner);

// Options > Level (178): the dialog that sets the level at which the next game starts.
void LevelCommand(HWND owner);

// Help > About Tumbix (205): the About box.
void AboutCommand(HWND owner);

// Change Figures: lets the user choose a figure file and, when it passes the game checks, plays
// with its figures from the next figure on. A file that fails keeps the set in use: the
// reader's own message comes first, then "Error in figure file". Only while no game runs.
void ChangeFiguresCommand(HWND owner);

// Edit Figures: runs the figure editor; the command is greyed while the editor is open.
void EditFiguresCommand(HWND owner);
