// SPDX-License-Identifier: GPL-3.0-or-later
// The figure editor: the modal dialog "FigEditBox" with its menu "FEDMENU", in which the user
// builds and changes figure files. It shows one figure of the editor's document at a time: its
// number, bitmap name and level, each of its four turns as a grid of 4 by 4 clickable cells
// ("EditField" windows) and as a preview painted with the figure's bitmap, and its points in
// each turn.
//
// The dialog starts with an empty, unnamed document and writes the current figure into its
// controls after every command; a change of a control's text or a click on a cell is an edit
// of the current figure, and the first edit of an empty document makes its first figure.
// Nothing the user made is dropped without asking: New, Open and closing ask first whether
// a modified document is to be saved. The dialog ends only through command 1 (Quit Editor, the
// system menu's Close, Enter outside the push buttons); Escape does nothing.
#pragma once

#include "base/resource_ids.h"
#include "platform/platform.h"

BOOL FIGEDITDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Called by a cell after a click, with its turn, row, column and new state (1 set, 0 clear).
void CellChanged(int turn, int row, int column, int state);

// The cell window of (turn, row, column) while the editor is open, else 0 (also for a place
// outside the grids).
HWND EditorCell(int turn, int row, int column);
