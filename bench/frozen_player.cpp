// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/frozen_player.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace frozen {
namespace {

struct PlayerWeights {
  std::int64_t landingHeight;
  std::int64_t erodedCells;
  std::int64_t rowTransitions;
  std::int64_t columnTransitions;
  std::int64_t holes;
  std::int64_t wellSums;
};

// El-Tetris's weights in millionths.
constexpr PlayerWeights kWeights{-4500159, 3418127, -3217888, -9348695, -7899265, -3385597};

std::int64_t Rate(const Features& f, const PlayerWeights& w) {
  return f.landingHalfRows * w.landingHeight +
         2 * (f.erodedCells * w.erodedCells + f.rowTransitions * w.rowTransitions +
              f.columnTransitions * w.columnTransitions + f.holes * w.holes +
              f.wellSums * w.wellSums);
}

// The engine's placement helpers, copied so that they inline here as they did.
bool MasksOf(const Board& board, std::uint32_t shape, int column, BoxMasks& masks) {
  // Box column k stands on mask bit W + 1 - column - k, so a row byte's bit j (bit 3 is box
  // column 0) lands on bit j + shift.
  const int shift = board.width - column - 2;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t bits = (shape >> (8 * (3 - k))) & 0x0F;
    if (shift >= 32) {
      if (bits != 0) return false;
      masks[k] = 0;
    } else if (shift >= 0) {
      const std::uint64_t placed = std::uint64_t{bits} << shift;
      if ((placed & ~std::uint64_t{board.fullRow}) != 0) return false;
      masks[k] = static_cast<std::uint32_t>(placed);
    } else {
      if (-shift >= 4 ? bits != 0 : (bits & ((1u << -shift) - 1)) != 0) return false;
      masks[k] = -shift >= 4 ? 0 : bits >> -shift;
    }
  }
  return true;
}

bool FitsHere(const Board& board, const BoxMasks& masks, int row) {
  for (int k = 0; k < 4; ++k) {
    if (masks[k] == 0) continue;
    const int r = row + k;
    if (r < 0 || r >= kFieldRows || (masks[k] & board.rows[r]) != 0) return false;
  }
  return true;
}

int LowestRowOf(const BoxMasks& masks) {
  int k = 3;
  while (k > 0 && masks[k] == 0) --k;
  return k;
}

// The number of set bits, counted in place: the library's count is a call into the runtime
// on processors the build does not assume to have the instruction, and it is the player's
// innermost step.
constexpr int Bits(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

// The row masks' bits of the visible columns: 1 to W.
std::uint32_t VisibleBits(const Board& board) { return board.fullRow ^ board.walls; }

int FloorRow(const Board& board) { return board.height + kTopVisibleRow; }

// The first row from the top that holds a block; the floor's row when none does.
int StackTop(const Board& board) {
  const int floor = FloorRow(board);
  int r = 0;
  while (r < floor && board.rows[r] == board.walls) ++r;
  return r;
}

// Height above the floor of field row r: the bottom visible row is 1.
int HeightOf(const Board& board, int r) { return FloorRow(board) - r; }

int TopBlockRow(const BoxMasks& masks) {
  int k = 0;
  while (k < 3 && masks[k] == 0) ++k;
  return k;
}

// Merges the masks into `rows` and removes the full visible rows; gives how many went and how
// many of the piece's blocks went with them.
struct Removal {
  int rows = 0;
  int pieceCells = 0;
};

Removal MergeAndRemove(const Board& board, std::array<std::uint32_t, kFieldRows>& rows,
                       const BoxMasks& masks, int row) {
  Removal removal;
  std::uint32_t full = 0;  // bit k: box row k completed a row
  for (int k = 0; k < 4; ++k) {
    if (masks[k] == 0) continue;
    const int r = row + k;
    rows[r] |= masks[k];
    if (r >= kTopVisibleRow && rows[r] == board.fullRow) {
      full |= 1u << k;
      ++removal.rows;
      removal.pieceCells += Bits(masks[k]);
    }
  }
  if (full == 0) return removal;
  // Keep the rows that stay, bottom up; the rows freed at the top are empty.
  int to = row + 3;
  for (int from = row + 3; from >= 0; --from) {
    const int k = from - row;
    if (k >= 0 && (full >> k & 1) != 0) continue;
    rows[to--] = rows[from];
  }
  while (to >= 0) rows[to--] = board.walls;
  return removal;
}

// The four field features below the landing, measured on `rows` from row `top` (every row
// above it is empty) to the last visible row.
void MeasureField(const Board& board, const std::array<std::uint32_t, kFieldRows>& rows, int top,
                  Features& features) {
  const int floor = FloorRow(board);
  const std::uint32_t visible = VisibleBits(board);
  // Bits 0 to W: bit b against bit b + 1 covers every neighbouring pair from wall to wall.
  const std::uint32_t pairs = board.fullRow >> 1;
  while (top < floor && rows[top] == board.walls) ++top;

  // An empty row has two transitions, one at each wall.
  int rowTransitions = 2 * top;
  // Above the first row with a block every column is empty, as it is above the field.
  int columnTransitions =
      top > 0 ? Bits((rows[top - 1] ^ rows[top]) & visible) : Bits(rows[top] & visible);
  int holes = 0;
  int wellSums = 0;
  std::uint32_t covered = 0;
  // The length of the well run that reaches down to the present row, for every column at once,
  // as a counter of five bit planes (a run is at most 25 rows).
  std::array<std::uint32_t, 5> run{};
  for (int r = top; r < floor; ++r) {
    const std::uint32_t x = rows[r];
    rowTransitions += Bits((x ^ (x >> 1)) & pairs);
    columnTransitions += Bits((x ^ rows[r + 1]) & visible);
    // Gaps are few: most rows need no count of holes or wells.
    if (const std::uint32_t covers = covered & ~x; covers != 0) holes += Bits(covers);
    covered |= x & visible;

    const std::uint32_t wells = ~x & (x << 1) & (x >> 1) & visible;
    if (wells == 0) {
      run.fill(0);
      continue;
    }
    std::uint32_t carry = wells;
    for (std::uint32_t& plane : run) {
      const std::uint32_t next = plane & carry;
      plane = (plane ^ carry) & wells;
      carry = next;
    }
    for (int i = 0; i < static_cast<int>(run.size()); ++i) {
      if (run[i] != 0) wellSums += Bits(run[i]) << i;
    }
  }
  features.rowTransitions = rowTransitions;
  features.columnTransitions = columnTransitions;
  features.holes = holes;
  features.wellSums = wellSums;
}

// DropRow for a board whose first row with a block is `stackTop`.
int DropRowOver(const Board& board, const BoxMasks& masks, int row, int stackTop) {
  // Rows above the stack hold nothing but the walls, and the piece fits between the walls
  // where it stands, so it falls freely until its box reaches the row above the stack.
  row = std::max(row, stackTop - 4);
  while (FitsHere(board, masks, row + 1)) ++row;
  return row;
}

// Assess for a board whose first row with a block is `stackTop`.
Features AssessOver(const Board& board, const BoxMasks& masks, int row, int stackTop) {
  std::array<std::uint32_t, kFieldRows> rows = board.rows;
  const Removal removal = MergeAndRemove(board, rows, masks, row);
  Features features;
  const int pieceTop = row + TopBlockRow(masks);
  features.landingHalfRows = HeightOf(board, pieceTop) + HeightOf(board, row + LowestRowOf(masks));
  features.rowsRemoved = removal.rows;
  features.erodedCells = removal.rows * removal.pieceCells;
  // Removal only moves rows down, so nothing lies above the higher of the two tops.
  MeasureField(board, rows, std::max(0, std::min(stackTop, pieceTop)), features);
  return features;
}

// Every place reachable in one turn: the masks at the start column and those at the columns
// to the left and right of it, in the order they are tried.
struct TurnPlaces {
  BoxMasks start{};
  std::array<BoxMasks, 32> left{};
  std::array<BoxMasks, 32> right{};
  int leftCount = 0;
  int rightCount = 0;
};

void FindShifts(const Board& board, int row, TurnPlaces& places) {
  BoxMasks masks = places.start;
  while (places.leftCount < static_cast<int>(places.left.size())) {
    for (auto& mask : masks) mask <<= 1;
    if (!FitsHere(board, masks, row)) break;
    places.left[places.leftCount++] = masks;
  }
  masks = places.start;
  while (places.rightCount < static_cast<int>(places.right.size())) {
    for (auto& mask : masks) mask >>= 1;
    if (!FitsHere(board, masks, row)) break;
    places.right[places.rightCount++] = masks;
  }
}

// The way to each turn from the start turn: the number of steps, > 0 forward, < 0 back, and
// whether it can be gone at all.
struct TurnWay {
  int turn = 0;
  int steps = 0;
  BoxMasks masks{};
};

// Whether the piece can turn `steps` times (> 0 forward, < 0 back) at its start place, each
// turn fitting; `masks` then holds the last turn's masks.
bool CanTurn(const Board& board, const PlayerPiece& piece, int steps, BoxMasks& masks) {
  const int direction = steps > 0 ? 1 : 3;
  int turn = piece.turn;
  for (int i = 0; i < std::abs(steps); ++i) {
    turn = (turn + direction) % 4;
    if (!MasksOf(board, piece.shapes[turn], piece.column, masks) ||
        !FitsHere(board, masks, piece.row)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Move ChooseMove(const Board& board, const PlayerPiece& piece) {
  const PlayerWeights& weights = kWeights;
  Move best;
  best.turn = piece.turn;
  best.column = piece.column;
  BoxMasks startMasks{};
  if (!MasksOf(board, piece.shapes[piece.turn], piece.column, startMasks) ||
      !FitsHere(board, startMasks, piece.row)) {
    // It cannot move; it falls while the row below is free, as the clock lets it.
    int row = piece.row;
    while (FitsHere(board, startMasks, row + 1)) ++row;
    best.row = row;
    best.features = AssessOver(board, startMasks, row, StackTop(board));
    best.rating = Rate(best.features, weights);
    return best;
  }

  // The ways to the turns, fewest steps first, forward before back.
  constexpr int kSteps[] = {0, 1, -1, 2, -2, 3, -3};
  std::array<TurnWay, 4> ways{};
  int wayCount = 0;
  std::array<bool, 4> reached{};
  for (const int steps : kSteps) {
    const int turn = (piece.turn + steps + 4) % 4;
    if (reached[turn]) continue;
    BoxMasks masks = startMasks;
    if (steps != 0 && !CanTurn(board, piece, steps, masks)) continue;
    reached[turn] = true;
    // A shape already searched gives the same places.
    bool same = false;
    for (int i = 0; i < wayCount; ++i) {
      same = same || (piece.shapes[ways[i].turn] & kBoxBits) == (piece.shapes[turn] & kBoxBits);
    }
    if (!same) ways[wayCount++] = TurnWay{turn, steps, masks};
  }

  const int stackTop = StackTop(board);
  for (int i = 0; i < wayCount; ++i) {
    TurnPlaces places;
    places.start = ways[i].masks;
    FindShifts(board, piece.row, places);
    const auto consider = [&](const BoxMasks& masks, int shift) {
      const int row = DropRowOver(board, masks, piece.row, stackTop);
      const Features features = AssessOver(board, masks, row, stackTop);
      const std::int64_t rating = Rate(features, weights);
      if (best.found && rating <= best.rating) return;
      best.found = true;
      best.turnSteps = ways[i].steps;
      best.shift = shift;
      best.turn = ways[i].turn;
      best.column = piece.column + shift;
      best.row = row;
      best.features = features;
      best.rating = rating;
    };
    consider(places.start, 0);
    for (int s = 1; s <= std::max(places.leftCount, places.rightCount); ++s) {
      if (s <= places.leftCount) consider(places.left[s - 1], -s);
      if (s <= places.rightCount) consider(places.right[s - 1], s);
    }
  }
  return best;
}

}  // namespace frozen
