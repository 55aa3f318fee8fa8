// SPDX-License-Identifier: GPL-3.0-or-later
// The Hall of Fame window and the two ways into it: the game's end (EnterHighscore) and the
// main window's Highscore command (ShowHighscores).
//
// The window shows the highscore table as a text of 22 lines in the fixed-pitch font: line 0
// and line 21 are empty, line 1 + i shows entry i. A line reads, from the left, two columns of
// margin, the name, the score with its right edge 7 columns behind the widest name, the level
// with its right edge 7 columns further, and after 2 more columns the date and then, 2 columns
// behind the date, the motto. The text is 256 columns wide; the window scrolls over it by
// whole lines and columns.
//
// A window is a pop-up owned by the main window. While any is open, item 126 (Highscore) of
// the main menu is greyed; the table's texts are kept until the last window closes.
#pragma once

#include <string>

#include "platform/platform.h"

// Registers the window class "Highscore"; gives FALSE when that fails.
BOOL RegisterHighscoreClass(HINSTANCE instance);

// At the game's end, with the level it ended at and its score: reads the table, lets the score
// enter it with the player's name and motto, rewrites the file (a failure is reported with an
// error box that names it and the reason) and opens a Hall of Fame window. The name and motto
// are asked before the file is locked for the rewrite, which places the entry into the file as
// other games sharing it have left it meanwhile. A file that cannot be read is told with an
// error box that names it and the reason, and left as it is.
void EnterHighscore(WORD level, WORD score);

// The Highscore command: reads the table and opens a Hall of Fame window; a file that cannot be
// read is told as at the game's end.
void ShowHighscores();

// Greys the Highscore command and opens a Hall of Fame window over the table as it stands.
void OpenHallOfFame();

// An error box over a file of the player's: string-table text `number` with the file's path
// (shortened where a long one would push the reason out of the box) and the reason.
void SayFileProblem(UINT number, const std::string& path, const std::string& reason);

LRESULT HIGHSCOREWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The date of entry `index` as the window shows it: two digits at least for each number, the
// month counted from 1 and the year within its century, in the order `dateOrder` gives
// (1 day-month-year, 2 year-month-day, any other month-day-year), joined by `separator`.
std::string FormatEntryDate(int index, int dateOrder, const char* separator);
