// SPDX-License-Identifier: GPL-3.0-or-later
// "EditField": one clickable cell of the figure editor's grids. A click turns the cell on or
// off, shows its new colour at once (light grey on, white off) and tells the editor.
//
// Window words, 16 bits each:
//   0  the state: 0 clear, 1 set
//   2  the turn, 0 to 3
//   4  the row, 0 at the top
//   6  the column, 0 at the right (the bit order of a turn's row byte)
#pragma once

#include "platform/platform.h"

inline constexpr int kCellState = 0;
inline constexpr int kCellTurn = 2;
inline constexpr int kCellRow = 4;
inline constexpr int kCellColumn = 6;
inline constexpr int kEditFieldBytes = 8;

LRESULT EDITFIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the cell's state and shows it at once.
void ShowCellState(HWND cell, bool set);
