// Commands of the main menu that open the dialogs and windows of other parts of the program.
// Each takes the main window, which owns what it opens.
#pragma once

#include "shell/platform/platform.h"

// Main-menu command numbers of the commands below.
inline constexpr UINT kChangeFiguresCommand = 104;
inline constexpr UINT kEditFiguresCommand = 151;

// Change Figures: lets the user choose a figure file and, when it passes the game checks, plays
// with its figures from the next figure on. A file that fails keeps the set in use: the
// reader's own message comes first, then "Error in figure file". Only while no game runs.
void ChangeFiguresCommand(HWND mainWindow);

// Edit Figures: runs the figure editor; the command is greyed while the editor is open.
void EditFiguresCommand(HWND mainWindow);
