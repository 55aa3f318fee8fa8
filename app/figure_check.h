// SPDX-License-Identifier: GPL-3.0-or-later
// The figure-file check of the command line, `tumbix --check-figures FILE`, for people who
// write figure files by hand: it loads the file as the game does at start-up, without a window.
#pragma once

#include "figures/figure_set.h"

// The option that asks for the check.
inline constexpr const char* kCheckFiguresOption = "--check-figures";

// Loads `fileName` with the game checks. Every message the load shows goes to standard error
// as "caption: text", and after a failed load the message the game shows at start-up; when the
// file could not be read at all, a last line gives the reason in the system's words:
//   "tumbix: FILE: No such file or directory"
// When the
// file passes, one line to standard output gives the number of figures and their levels:
//   "3 figures: levels 1 1 2"
// Gives the exit code: 0 when the file passes, 1 when it does not.
int CheckFigureFileCommand(const char* fileName);

// Loads `fileName` into the empty `set` with the game checks and the messages of the check;
// gives whether it passed. The playtest of the command line loads its file with it.
bool LoadFigureFileForCommand(const char* fileName, FigureSet& set);
