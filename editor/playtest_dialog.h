// SPDX-License-Identifier: GPL-3.0-or-later
// The figure editor's playtest ("PlaytestBox"): the player chooses the games, the level (0 the
// traditional mode), the field's width and height and the seed, and Start checks them, each
// out-of-range value in the game's own error box, and then the computer player plays the
// editor's figures with them on a thread of its own while the dialog shows its progress; then
// the dialog shows the table of the figures, the last line of the report and a histogram of
// the lines of each game. Cancel stops the games and closes the dialog; the editor stays usable
// all the while, as the dialog's loop keeps running.
//
// Layout: the choices in two rows at the top, Start and the second button at their right, the
// status line under them, the progress bar under it, the table of the figures in the
// fixed-pitch font and the histogram (games over lines, from the fewest lines of a game at the
// left to the most at the right, the tallest bar as high as the plot). The second button says
// "Cancel" while the games run, "Close" afterwards.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/playtest.h"
#include "figures/figure_set.h"
#include "platform/platform.h"

// The class "PlaytestView" of the dialog's painted parts (registered with the editor's classes):
// window word 0 says which part a window is.
inline constexpr int kPlaytestViewBytes = 2;

// Checks the figures as the game checks a figure file (a figure of level 1, no empty turn;
// each fault in an error box) and runs the playtest dialog over `owner` with them, sorted by
// level as the game sorts them. Its choices show `options` until the player changes them; the
// options they do not show are played as given. Gives whether the dialog ran.
bool RunPlaytestDialog(HWND owner, std::span<const FigureRecord> figures,
                       const PlaytestOptions& options = {});

// What the histogram shows instead of its bars when every game of the report reached the piece
// limit (its bars would show nothing but chance): that they did; empty otherwise.
std::string HistogramNote(const PlaytestReport& report);

// The report of the last playtest the dialog ran, as far as it got.
const PlaytestReport& LastPlaytestReport();

BOOL PLAYTESTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PLAYTESTVIEWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
