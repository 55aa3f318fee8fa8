// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player. It looks at a field and at the piece in play and chooses where the piece
// goes: among every position that the piece can reach from where it stands by turning, then
// shifting, then dropping, the one whose field it rates best. No windows: the Demo drives the
// game's own piece with the moves it chooses, the playtest plays whole games with it.
//
// Reach. From the start position the piece turns forward or back, one turn at a time, each
// turn fitting at the start column (the shorter way round first, forward on a tie); in each
// turn so reached it then shifts left or right one column at a time as long as it fits, and
// from each of those columns it drops as far as it fits. A turn whose shape equals one already
// searched gives the same places and is skipped, and so is a place that a turn of the same shape
// shifted in its box has already rated. The moves are made at the start row: the player is
// quicker than the clock.
//
// Rating. The field after the landing and the removal of full rows is measured by eight
// features and rated by their weighted sum (larger is better):
//   landing height      height above the floor of the middle of the landed piece: the mean of
//                       its lowest and its highest row, the bottom visible row counting 1
//   eroded piece cells  rows removed times the piece's own blocks in those rows
//   row transitions     changes between block and gap along every row, walls counting as blocks
//   column transitions  changes between block and gap down every column, the floor a block
//   holes               gaps with a block somewhere above them in their column
//   well sums           gaps with blocks (or walls) on both sides, a run of d such gaps one
//                       below the other counting 1 + 2 + ... + d
//   hole depth          for every hole, the blocks above it in its column
//   rows with holes     rows that hold at least one hole
// The first six are Pierre Dellacherie's, the last two Thiery and Scherrer's (BCTS, 2009): they
// see what an obstacle or a covered gap costs, a hole under a tall column or holes spread over
// many rows being worse than one hole near the top. The weights were found by the
// cross-entropy method (bench/tune/tune_player.cpp: 10 generations of 30 tables, each table
// playing 40 levels games of the shipped set on 12 by 20 from level 1, looking ahead, seeds
// 1001 to 1040), starting from BCTS's own weights: landing height -19.0, eroded cells 19.4,
// row transitions -19.9, column transitions -23.8, holes 2.4, well sums -13.2, hole depth
// -0.4, rows with holes -55.7. A hole as such weighs little: what costs is a row that holds
// one, so the player covers a deep well of an obstacle level with one row of holes and
// removes the rows above it. The weights are kept in millionths and rated in whole numbers,
// so that the same field gets the same rating on every machine and the same seed gives the
// same game. Of two places with the same rating the one found first wins: fewer turns, then
// fewer shifts, left first.
//
// Looking ahead. Given the next figure too (the next window shows it), the player rates each of
// the best places for the piece in play by the best place of the next figure on the field it
// leaves (the next figure taken in its first turn), so that it prepares a field the next piece
// can use: the 16 best places by their own rating are rated again so. That costs some twenty
// times the time of one choice.
//
// Speed. The field is measured once for each choice, and where it is the field of the last
// choice with a few more blocks (one piece more, as in a game), only the rows and columns that
// gained blocks are measured again. Each landing then changes only the rows and columns the
// piece touches, and only those are measured again (a landing that removes rows measures the
// whole field). Two turns of the same shape, shifted in their box, land on the same places, and
// each place is rated once. What the columns give (where the piece rests, its new holes and
// their depth, the column transitions) is summed for four neighbouring places at once; each
// place then counts its row transitions and, only if it can still beat the best place so far,
// its wells (the wells of a place fall by no more than the wells of its columns). The search
// keeps only the best rating, its measure unrolled for the size of the turn, and measures the
// features of the place it chooses once more at the end. The bit counts use the processor's
// instruction where it has one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/falling_piece.h"
#include "engine/playfield.h"
#include "figures/figure_set.h"

// The field as the player sees it: the row masks alone, in the coordinates of playfield.h
// (rows 0 to H + 2 are `walls` plus their blocks, row H + 3 is `fullRow`, the rest 0).
struct Board {
  int width = 0;
  int height = 0;
  std::uint32_t walls = 0;
  std::uint32_t fullRow = 0;
  std::array<std::uint32_t, kFieldRows> rows{};
};

// The board of a playfield.
Board BoardOf(const Playfield& field);

// A piece as the player sees it: the four turn masks of its figure and where its box stands,
// `column` and `row` as in FallingPiece.
struct PlayerPiece {
  std::array<std::uint32_t, 4> shapes{};
  int turn = 0;
  int column = 0;
  int row = 0;
};

// A piece of the game as the player sees it; `figure` is the piece's figure record.
PlayerPiece PlayerPieceOf(const FallingPiece& piece, const FigureRecord& figure);

// The rows of a piece's 4 by 4 box in the bits of the row masks, box row 0 first.
using BoxMasks = std::array<std::uint32_t, 4>;

// What a landing leaves. Heights are counted in half rows so that the middle of a piece of an
// even number of rows stays a whole number.
struct Features {
  int landingHalfRows = 0;  // twice the landing height
  int rowsRemoved = 0;
  int erodedCells = 0;  // rows removed times the piece's blocks in them
  int rowTransitions = 0;
  int columnTransitions = 0;
  int holes = 0;
  int wellSums = 0;
  int holeDepth = 0;
  int rowsWithHoles = 0;
};

// Weights in millionths; landing height per row (it is applied to half rows halved).
struct PlayerWeights {
  std::int64_t landingHeight;
  std::int64_t erodedCells;
  std::int64_t rowTransitions;
  std::int64_t columnTransitions;
  std::int64_t holes;
  std::int64_t wellSums;
  std::int64_t holeDepth;
  std::int64_t rowsWithHoles;
};

inline constexpr PlayerWeights kPlayerWeights{-18995728, 19418068,  -19904171, -23807875,
                                              2382883,   -13179347, -397706,   -55657178};

// The rating of a field with these features, in half millionths; larger is better.
std::int64_t Rate(const Features& features, const PlayerWeights& weights = kPlayerWeights);

// Where the player puts a piece, and how it gets there.
struct Move {
  bool found = false;  // false: the piece does not fit where it stands, so it cannot move
  int turnSteps = 0;   // turns before the shifts: > 0 forward (Up), < 0 back (Down)
  int shift = 0;       // columns after the turns: > 0 right, < 0 left
  int turn = 0;        // where it lands: its turn, box column and box row
  int column = 0;
  int row = 0;
  Features features;  // of the field it leaves
  std::int64_t rating = 0;
};

// The best place for the piece on the board, the way to it and the field it leaves; with `next`
// (the next figure, as it would appear) the player looks one figure ahead. A piece that does not
// fit where it stands makes no move: the result then drops it straight down from where it
// stands (found is false).
Move ChooseMove(const Board& board, const PlayerPiece& piece, const PlayerPiece* next = nullptr,
                const PlayerWeights& weights = kPlayerWeights);

// Every place the piece reaches, in the order the player tries them, without sharing the places
// of equal shapes: each with its features as measured on the whole field. For the tests, which
// check the quick search against it.
struct Place {
  int turnSteps = 0;
  int shift = 0;
  int turn = 0;
  int column = 0;
  int row = 0;
  Features features;
};
std::vector<Place> AllPlaces(const Board& board, const PlayerPiece& piece);
// Whether this process counts bits with the processor's instruction.
bool HardwareBitCount();
// Makes the choices of this thread count bits in place (true) even where the processor has the
// instruction, or lets them use it again (false): the tests check that both counts choose alike.
void CountBitsInPlace(bool inPlace);

// The box rows of `shape` for a box at `column` of the board; false when a block would lie
// beyond a wall.
bool ShapeMasks(const Board& board, std::uint32_t shape, int column, BoxMasks& masks);
// True when the masks at box row `row` meet no block, wall or floor.
bool FitsAt(const Board& board, const BoxMasks& masks, int row);
// The lowest box row the masks reach from `row` by falling one row at a time.
int DropRow(const Board& board, const BoxMasks& masks, int row);
// The box row (0 to 3) of the lowest block; 0 when there is none.
int LowestBlockRow(const BoxMasks& masks);
// The features of the field that the masks leave when they land at box row `row`, measured on
// the whole field.
Features Assess(const Board& board, const BoxMasks& masks, int row);
// Lands the masks at box row `row`: merges them and removes every full visible row, bottom up,
// everything above moving down; gives the number of rows removed.
int LandOn(Board& board, const BoxMasks& masks, int row);
