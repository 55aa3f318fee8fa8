// The main menu's commands that open the dialogs and windows of other parts of the program:
// Change Figures, Highscore, the figure viewer, the figure editor, Fieldmetrics, Level and
// About.
#pragma once

#include "shell/platform/platform.h"

// Carries out one of those commands for the main window; gives false for any other command.
bool DialogCommand(HWND mainWindow, UINT command);
