// SPDX-License-Identifier: GPL-3.0-or-later
// The playtest of the command line, `tumbix --playtest FILE [--games N] [--level L]
// [--size WxH] [--seed S]`: the computer plays the figure set and the command prints how it
// played, without a window.
#pragma once

#include "engine/playtest.h"

// The option that asks for the playtest.
inline constexpr const char* kPlaytestOption = "--playtest";

// Loads `fileName` as `--check-figures` does (the same messages on standard error and exit
// code 1 when it fails), plays the games and prints to standard output a line naming what was
// played, the table of the figures and the last line of the report:
//   "100 games: mean lines 3331.5, median lines 3332.0, mean score 114726.5, 100 reached 10000
//   pieces"
// Gives the exit code: 0 when the games were played, 1 when the file fails, 130 when Ctrl-C
// (SIGINT) stopped them: the report then covers the games finished, after a line saying so.
// While the games run, standard error shows how many are done when it is a terminal.
int PlaytestCommand(const char* fileName, const PlaytestOptions& options);
