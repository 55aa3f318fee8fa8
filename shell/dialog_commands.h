// The commands of the main menu that open the dialogs and windows of other parts of the
// program. The main window calls one of these for each such WM_COMMAND and then answers 0.
// Each dialog is modal and owned by the main window, which is disabled while it runs.
#pragma once

#include "shell/platform/platform.h"

// View > Figures (127): shows the game's figure set in the figure viewer. The menu item is
// greyed while the viewer is open.
void ViewFiguresCommand(HWND mainWindow);

// Options > Fieldmetrics (177): the dialog that sets the field's width and height.
void FieldmetricsCommand(HWND mainWindow);

// Options > Level (178): the dialog that sets the level at which the next game starts.
void LevelCommand(HWND mainWindow);

// Help > About Tumbix (205): the About box.
void AboutCommand(HWND mainWindow);
