// SPDX-License-Identifier: GPL-3.0-or-later
// A simple player for whole games in tests and benchmarks: it tries every turn and every
// column for the piece in play and drops it where its lowest block comes to lie deepest.
#pragma once

#include "engine/falling_piece.h"
#include "engine/playfield.h"

// Leaves the piece in play turned, shifted and dropped to the deepest place found; ties go to
// the first tried (fewer turns, then the leftmost shift). Does not land it.
inline void DropDeepest() {
  const FallingPiece start = pieceInPlay;
  int bestTurns = 0;
  int bestShift = 0;
  int bestDepth = -1;
  for (int turns = 0; turns < 4; ++turns) {
    for (int shift = -playfield.width; shift <= playfield.width; ++shift) {
      pieceInPlay = start;
      bool placed = true;
      for (int t = 0; t < turns && placed; ++t) placed = TurnPiece(true);
      for (int s = 0; s < shift && placed; ++s) placed = MoveRight();
      for (int s = 0; s > shift && placed; --s) placed = MoveLeft();
      if (!placed) continue;
      DropPiece();
      const int depth = pieceInPlay.row + LowestBoxRow(pieceInPlay);
      if (depth > bestDepth) {
        bestDepth = depth;
        bestTurns = turns;
        bestShift = shift;
      }
    }
  }
  pieceInPlay = start;
  for (int t = 0; t < bestTurns; ++t) TurnPiece(true);
  for (int s = 0; s < bestShift; ++s) MoveRight();
  for (int s = 0; s > bestShift; --s) MoveLeft();
  DropPiece();
}
