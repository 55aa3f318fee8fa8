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
  piece_rules::Make(playfield, gameFigures.records[figureIndex], figureIndex, piece, turn);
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

// The rules of the moves, on any field and piece: the game's piece on the game's field below,
// a replay's on its own (engine/playtest.h).
namespace piece_rules {

bool FitsBelow(const Playfield& field, const FallingPiece& piece) {
  for (int k = 3; k >= 0; --k) {
    const unsigned r = piece.row + k + 1;
    if ((piece.masks[k] & (r < kFieldRows ? field.rows[r] : 0)) != 0) return false;
  }
  return true;
}

// A block beyond the left wall either stands above bit W + 1 or was pushed out of the 32 bits;
// one beyond the right wall was pushed below bit 0. Lost blocks show as fewer bits in the
// masks than in the shape.
bool Fits(const Playfield& field, const FallingPiece& candidate, const FigureRecord& figure) {
  int placedBlocks = 0;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t mask = candidate.masks[k];
    const unsigned r = candidate.row + k;
    if ((mask & ~field.fullRow) != 0 || (mask & (r < kFieldRows ? field.rows[r] : 0)) != 0) {
      return false;
    }
    placedBlocks += std::popcount(mask);
  }
  const std::uint32_t shape = figure.turns[candidate.turn] & kBoxBits;
  return placedBlocks == std::popcount(shape);
}

bool Shift(const Playfield& field, FallingPiece& piece, bool right) {
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t moved = right ? piece.masks[k] >> 1 : piece.masks[k] << 1;
    const unsigned r = piece.row + k;
    if ((moved & (r < kFieldRows ? field.rows[r] : 0)) != 0) return false;
  }
  piece.column = static_cast<std::int16_t>(piece.column + (right ? 1 : -1));
  for (auto& mask : piece.masks) mask = right ? mask >> 1 : mask << 1;
  return true;
}

void Turned(const Playfield& field, FallingPiece& candidate, const FallingPiece& piece,
            const FigureRecord& figure, bool forward) {
  candidate = piece;
  candidate.turn = static_cast<std::uint8_t>((piece.turn + (forward ? 1 : 3)) % 4);
  PlaceShape(figure.turns[candidate.turn], field.width - piece.column - 2, candidate.masks);
}

bool Turn(const Playfield& field, FallingPiece& piece, const FigureRecord& figure, bool forward) {
  FallingPiece candidate;
  Turned(field, candidate, piece, figure, forward);
  if (!Fits(field, candidate, figure)) return false;
  piece = candidate;
  return true;
}

void Drop(const Playfield& field, FallingPiece& piece) {
  while (FitsBelow(field, piece)) ++piece.row;
}

void Make(const Playfield& field, const FigureRecord& record, std::uint8_t figureIndex,
          FallingPiece& piece, std::uint8_t turn) {
  piece.figure = static_cast<std::uint8_t>(figureIndex + 1);
  piece.turn = turn;
  PlaceShape(record.turns[turn], field.spawnShift, piece.masks);
  piece.bitmap = record.bitmap;
  piece.column = static_cast<std::int16_t>(field.width - field.spawnShift - 2);
  piece.points = static_cast<std::uint8_t>(record.points[turn] & 0xFF);
  piece.row = 0;
}

}  // namespace piece_rules

bool FitsBelow() { return piece_rules::FitsBelow(playfield, pieceInPlay); }

bool Fits(const FallingPiece& candidate) {
  return piece_rules::Fits(playfield, candidate, FigureOf(candidate));
}

bool MoveLeft() {
  if (!piece_rules::Shift(playfield, pieceInPlay, false)) return false;
  TellPlaygroundPieceMoved();
  return true;
}

bool MoveRight() {
  if (!piece_rules::Shift(playfield, pieceInPlay, true)) return false;
  TellPlaygroundPieceMoved();
  return true;
}

void TurnedPiece(FallingPiece& candidate, const FallingPiece& piece, bool forward) {
  piece_rules::Turned(playfield, candidate, piece, FigureOf(piece), forward);
}

bool TurnPiece(bool forward) {
  if (!piece_rules::Turn(playfield, pieceInPlay, FigureOf(pieceInPlay), forward)) return false;
  TellPlaygroundPieceMoved();
  return true;
}

void DropPiece() {
  piece_rules::Drop(playfield, pieceInPlay);
  TellPlaygroundPieceMoved();
}
