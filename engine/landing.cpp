// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/landing.h"

#include <algorithm>

#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"

bool resting = false;
std::uint64_t rowsRemoved = 0;

namespace {
constexpr int kCellPixels = 16;  // a block is 16 by 16 pixels in the playground
constexpr unsigned kMaxValue = 0xFFFF;
}  // namespace

WORD ValueOf(HWND valueWindow) { return GetWindowWord(valueWindow, 0); }

void SetValue(HWND valueWindow, WORD value) { SendMessage(valueWindow, GM_SETVALUE, value, 0); }

void AddToValue(HWND valueWindow, unsigned amount) {
  SetValue(valueWindow, static_cast<WORD>(std::min(kMaxValue, ValueOf(valueWindow) + amount)));
}

void StepDown(bool& landed) {
  landed = false;
  if (FitsBelow()) {
    ++pieceInPlay.row;
    resting = false;
    SendMessage(playground, GM_MOVEPIECE, 0, 0);
  } else if (resting) {
    MergePiece();
    RemoveFullRows();
    landed = true;
    resting = false;
  } else {
    // The piece stays one tick, in which it may still be shifted, turned or dropped.
    resting = true;
    SendMessage(playground, GM_MOVEPIECE, 0, 0);
  }
}

void MergePiece() {
  const FallingPiece& piece = pieceInPlay;
  const int width = playfield.width;
  for (int j = 0; j < 4; ++j) {
    const std::uint32_t mask = piece.masks[j];
    if (mask == 0) {
      continue;
    }
    const int r = piece.row + j;
    playfield.rows[r] |= mask;
    // Mask bit b is cell column W + 3 - b; box column k of the piece is cell column
    // column + 2 + k.
    for (int k = 0; k < 4; ++k) {
      const int x = piece.column + 2 + k;
      const int bit = width + 3 - x;
      if (bit >= 0 && bit < 32 && (mask >> bit & 1) != 0) {
        playfield.cells[r][x] = piece.figure;
      }
    }
  }
  AddToValue(scoreWindow, piece.points);
}

unsigned RemovedRowsBonus(int lowestBoxRow, int rows) {
  return rows == 0 ? 0 : static_cast<unsigned>(lowestBoxRow + 2 * (rows - 1));
}

void RemoveFullRows() {
  const int k = LowestBoxRow(pieceInPlay);
  int r = pieceInPlay.row + k;
  int removed = 0;
  while (r >= kTopVisibleRow) {
    if (playfield.rows[r] == playfield.fullRow) {
      ++removed;
      ++rowsRemoved;
      AddToValue(scoreWindow, RemovedRowsBonus(k, removed) - RemovedRowsBonus(k, removed - 1));
      CountLine();
      RemoveRow(r);
      // The row above has moved into r: test it again.
    } else {
      --r;
    }
  }
  const bool removedAny = removed > 0;
  if (removedAny && ValueOf(levelWindow) != 0 && ValueOf(linesWindow) == 0) {
    PostMessage(fieldWindow, GM_NEXTLEVEL, 0, 0);
  }
}

void RemoveRow(int r) {
  // Everything above r moves down one row, the hidden rows included, so that blocks of a
  // piece that landed partly in the hidden rows come down into view in masks and cells
  // alike and no block is left behind twice. Wall and margin cells are 0 in every row, so
  // whole rows of cells can be moved.
  std::copy_backward(playfield.rows.begin(), playfield.rows.begin() + r,
                     playfield.rows.begin() + r + 1);
  std::copy_backward(playfield.cells.begin(), playfield.cells.begin() + r,
                     playfield.cells.begin() + r + 1);
  playfield.rows[0] = playfield.walls;
  playfield.cells[0].fill(0);

  // The pixels of the visible rows above r move one block down; the removed row's pixels go
  // out of the rectangle, and the strip uncovered at the top is painted from the cells.
  const RECT above{0, 0, playfield.width * kCellPixels, (r - 2) * kCellPixels};
  ScrollWindow(playground, 0, kCellPixels, &above, &above);
}

void CountLine() {
  if (ValueOf(levelWindow) == 0) {
    AddToValue(linesWindow, 1);
  } else if (const WORD needed = ValueOf(linesWindow); needed > 0) {
    SetValue(linesWindow, static_cast<WORD>(needed - 1));
  }
}
