// SPDX-License-Identifier: GPL-3.0-or-later
// The piece in play: made from a figure of the game's figure set, shifted, turned and dropped
// over the playfield. Every move is first tested against the row masks and refused in silence
// where it does not fit; the tick that moves the piece down and lands it is in landing.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/playfield.h"
#include "figures/figure_set.h"
#include "platform/platform.h"

// The piece in play. Its 4 by 4 box stands with box column k (0 the leftmost) in cell column
// column + 2 + k and box row k in field row row + k; masks[k] is box row k in the bits of
// the row masks, so the box's leftmost column has mask bit W + 1 - column. A box row whose
// mask is 0 holds no block; the box may reach past a wall or below the floor only with such
// empty rows and columns.
struct FallingPiece {
  std::uint8_t figure = 0;  // figure number, 1 to the set's count: what its cells get on landing
  std::uint8_t turn = 0;    // the turn, 0 to 3, whose shape the piece shows
  std::array<std::uint32_t, 4> masks{};  // box row 0 (the top) first
  HBITMAP bitmap = nullptr;              // the figure's bitmap
  std::int16_t column = 0;
  std::uint8_t points = 0;  // low 8 bits of the figure's points in the turn it was made in
  std::uint8_t row = 0;
};

extern FallingPiece pieceInPlay;
// Index (from 0) into the game's figure set of the figure of the next piece.
extern std::uint8_t nextFigure;
// How many figures the current level allows: the first allowedFigures records of the set.
extern std::uint8_t allowedFigures;

// The number of leading records of a set sorted by level (of the game's set, without `records`)
// whose level is at most `level`, levels 0 and 1 both counting as 1.
std::uint8_t AllowedFiguresIn(std::span<const FigureRecord> records, WORD level);
std::uint8_t AllowedFiguresAt(WORD level);
// Sets allowedFigures for the level the level window shows.
void CountAllowedFigures();
// Counts the allowed figures, draws nextFigure among them, sets the spawn shift and has the
// next-figure window repainted.
void ChooseNextFigure();
// Fills `piece` from figure figureIndex (from 0) in turn `turn`, its box at the top middle of
// the field (field rows 0 to 3).
void MakePiece(std::uint8_t figureIndex, FallingPiece& piece, std::uint8_t turn);
// Makes the piece in play from nextFigure in a random turn, lowered so that its lowest block
// stands in the top visible row, then draws a new nextFigure. Does not test whether it fits.
void NewPiece();
// The box row (0 to 3) of the piece's lowest block; 0 for a piece without blocks.
int LowestBoxRow(const FallingPiece& piece);
// True if the piece in play could stand one row lower.
bool FitsBelow();
// True if the candidate could stand where it is: no block on a block, a wall or the floor,
// and none beyond a wall.
bool Fits(const FallingPiece& candidate);
// Shift the piece in play one column, if it fits; give whether it moved.
bool MoveLeft();
bool MoveRight();
// Makes `candidate` a copy of `piece` in the next (forward) or previous turn, turned about its
// box. Points, bitmap, column and row stay: a piece keeps the points of the turn it was made in.
void TurnedPiece(FallingPiece& candidate, const FallingPiece& piece, bool forward);
// Turns the piece in play, if the turned piece fits; gives whether it turned.
bool TurnPiece(bool forward);
// Moves the piece in play down as far as it fits, without landing it.
void DropPiece();

// The same moves on any field and piece, with the piece's figure record: what the functions
// above do to the game's piece on the game's field, without telling any window. A replay played
// without windows (engine/playtest.h) moves its pieces with these.
namespace piece_rules {
bool FitsBelow(const Playfield& field, const FallingPiece& piece);
bool Fits(const Playfield& field, const FallingPiece& candidate, const FigureRecord& figure);
bool Shift(const Playfield& field, FallingPiece& piece, bool right);
void Turned(const Playfield& field, FallingPiece& candidate, const FallingPiece& piece,
            const FigureRecord& figure, bool forward);
bool Turn(const Playfield& field, FallingPiece& piece, const FigureRecord& figure, bool forward);
void Drop(const Playfield& field, FallingPiece& piece);
void Make(const Playfield& field, const FigureRecord& record, std::uint8_t figureIndex,
          FallingPiece& piece, std::uint8_t turn);
}  // namespace piece_rules
