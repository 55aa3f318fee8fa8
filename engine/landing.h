// SPDX-License-Identifier: GPL-3.0-or-later
// The tick of the game's clock: moves the piece in play one row down and, when it can fall no
// further, lands it one tick later. Landing merges the piece into the playfield, scores it,
// removes the rows it completed and counts them.
//
// The score, the line counter and the level are not variables of the engine: they are the
// 16-bit numbers the three value windows keep in their word 0, read with GetWindowWord and
// changed only through GM_SETVALUE.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Set by a tick that found that the piece cannot fall; the next tick that finds the same
// lands the piece. Starting, stopping, pausing and the next level leave it as it is.
extern bool resting;
// Rows removed since the game started (the field window sets it to 0 at the start); a replay
// ends with it.
extern std::uint64_t rowsRemoved;

// One tick: moves the piece down, or rests it, or lands it (then `landed` is true).
void StepDown(bool& landed);

// Writes the piece's blocks into masks and cells, hidden rows included, and adds its points.
void MergePiece();
// Removes every full row after a landing, bottom up, with its bonus; posts GM_NEXTLEVEL to
// the field window when the lines of a level are done.
void RemoveFullRows();
// Removes the full visible row r (3 to H + 2): everything above it, the hidden rows included,
// moves one row down in masks and cells, and the playground's picture scrolls with it.
void RemoveRow(int r);
// What removing `rows` rows in one landing scores: the box row (0 to 3) of the piece's lowest
// block for the first, 2 for each further one.
unsigned RemovedRowsBonus(int lowestBoxRow, int rows);
// Counts one removed row: up in the traditional mode (level 0), down to 0 in the levels.
void CountLine();

// The number a value window keeps, and its change through GM_SETVALUE.
WORD ValueOf(HWND valueWindow);
void SetValue(HWND valueWindow, WORD value);
// Adds to a value window's number; the number stops at 65535 rather than wrap round to 0.
void AddToValue(HWND valueWindow, unsigned amount);
