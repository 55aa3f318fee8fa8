// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/falling_piece.h"

#include <bit>

#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "figures/figure_set.h"

FallingPiece pieceInPlay;
std::uint8_t nextFigure = 0;
std::uint8_t allowedFigures = 0;

namespace {

// Box row k (0 the top) of a turn mask, its four block bits only.
std::uint32_t BoxRow(std::uint32_t shape, int k) { return (shape >> (8 * (3 - k))) & 0x0F; }

// Puts the rows of `shape` into `masks` for a box whose leftmost column has mask bit
// shift + 3. A negative shift moves the row right; bits pushed below bit 0 or above bit 31
// are lost, and Fits notices the loss.
void PlaceShape(std::uint32_t shape, int shift, std::array<std::uint32_t, 4>& masks) {
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t bits = BoxRow(shape, k);
    masks[k] = shift >= 32 ? 0 : shift >= 0 ? bits << shift : bits >> -shift;
  }
}

const FigureRecord& FigureOf(const FallingPiece& piece) {
  return gameFigures.records[piece.figure - 1];
}

void TellPlaygroundPieceMoved() { SendMessage(playground, GM_MOVEPIECE, 0, 0); }

}  // namespace

std::uint8_t AllowedFiguresIn(std::span<const FigureRecord> records, WORD level) {
  // The traditional mode (level 0) plays with the figures of level 1.
  const WORD limit = level < 2 ? 1 : level;
  std::size_t allowed = 0;
  while (allowed < records.size() && allowed < kMaxFigures && records[allowed].level <= limit) {
    ++allowed;
  }
  return static_cast<std::uint8_t>(allowed);
}

std::uint8_t AllowedFiguresAt(WORD level) { return AllowedFiguresIn(gameFigures.records, level); }

void CountAllowedFigures() { allowedFigures = AllowedFiguresAt(GetWindowWord(levelWindow, 0)); }

void ChooseNextFigure() {
  CountAllowedFigures();
  nextFigure = static_cast<std::uint8_t>(Random(allowedFigures));
  SetSpawnShift(playfield.width);
  InvalidateRect(nextWindow, nullptr, TRUE);
}

void MakePiece(std::uint8_t figureIndex, FallingPiece& piece, std::uint8_t turn) {
  const FigureRecord& record = gameFigures.records[figureIndex];
  piece.figure = static_cast<std::uint8_t>(figureIndex + 1);
  piece.turn = turn;
  PlaceShape(record.turns[turn], playfield.spawnShift, piece.masks);
  piece.bitmap = record.bitmap;
  piece.column = static_cast<std::int16_t>(playfield.width - playfield.spawnShift - 2);
  piece.points = static_cast<std::uint8_t>(record.points[turn] & 0xFF);
  piece.row = 0;
}

void NewPiece() {
  // The turn is drawn before the next figure.
  const auto turn = static_cast<std::uint8_t>(Random(4));
  MakePiece(nextFigure, pieceInPlay, turn);
  pieceInPlay.row = static_cast<std::uint8_t>(kTopVisibleRow - LowestBoxRow(pieceInPlay));
  nextFigure = static_cast<std::uint8_t>(Random(allowedFigures));
  InvalidateRect(nextWindow, nullptr, TRUE);
}

int LowestBoxRow(const FallingPiece& piece) {
  int k = 3;
  while (k > 0 && piece.masks[k] == 0) --k;
  return k;
}

bool FitsBelow() {
  const FallingPiece& piece = pieceInPlay;
  for (int k = 3; k >= 0; --k) {
    if ((piece.masks[k] & RowMask(piece.row + k + 1)) != 0) {
      return false;
    }
  }
  return true;
}

bool Fits(const FallingPiece& candidate) {
  // A block beyond the left wall either stands above bit W + 1 or was pushed out of the
  // 32 bits; one beyond the right wall was pushed below bit 0. Lost blocks show as fewer
  // bits in the masks than in the shape.
  int placedBlocks = 0;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t mask = candidate.masks[k];
    if ((mask & ~playfield.fullRow) != 0 || (mask & RowMask(candidate.row + k)) != 0) {
      return false;
    }
    placedBlocks += std::popcount(mask);
  }
  const std::uint32_t shape = FigureOf(candidate).turns[candidate.turn] & kBoxBits;
  return placedBlocks == std::popcount(shape);
}

bool MoveLeft() {
  FallingPiece& piece = pieceInPlay;
  for (int k = 0; k < 4; ++k) {
    if (((piece.masks[k] << 1) & RowMask(piece.row + k)) != 0) {
      return false;
    }
  }
  --piece.column;
  for (auto& mask : piece.masks) {
    mask <<= 1;
  }
  TellPlaygroundPieceMoved();
  return true;
}

bool MoveRight() {
  FallingPiece& piece = pieceInPlay;
  for (int k = 0; k < 4; ++k) {
    if (((piece.masks[k] >> 1) & RowMask(piece.row + k)) != 0) {
      return false;
    }
  }
  ++piece.column;
  for (auto& mask : piece.masks) {
    mask >>= 1;
  }
  TellPlaygroundPieceMoved();
  return true;
}

void TurnedPiece(FallingPiece& candidate, const FallingPiece& piece, bool forward) {
  candidate = piece;
  candidate.turn = static_cast<std::uint8_t>((piece.turn + (forward ? 1 : 3)) % 4);
  PlaceShape(FigureOf(piece).turns[candidate.turn], playfield.width - piece.column - 2,
             candidate.masks);
}

bool TurnPiece(bool forward) {
  FallingPiece candidate;
  TurnedPiece(candidate, pieceInPlay, forward);
  if (!Fits(candidate)) {
    return false;
  }
  pieceInPlay = candidate;
  TellPlaygroundPieceMoved();
  return true;
}

void DropPiece() {
  while (FitsBelow()) {
    ++pieceInPlay.row;
  }
  TellPlaygroundPieceMoved();
}
