// SPDX-License-Identifier: GPL-3.0-or-later
// Folder engine/, fourth floor: the game's rules without windows (playfield, falling piece,
// landing and scoring, levels, the game's figure set). It includes the floors below; the field
// window, which paints through the views, stands on the views' floor.
//
// The playfield: the store of a game. Every row is kept twice, as a 32-bit row mask on which
// all collision, move and full-row tests work, and as a row of 16-bit cells that tells the
// painter which figure's bitmap each block has. Walls and floor are bits of the masks, so a
// piece touching them collides as with any block.
//
// Coordinates shared by the masks, the cells and the piece, for a field of W columns and
// H rows:
//   field row r     0 to 2: hidden rows above the field, where a new piece starts
//                   3 to H + 2: the visible rows; visible row y = r - 3, 0 at the top
//                   H + 3: the floor;  H + 4 to 27: outside the field, always empty
//   cell column x   3 to W + 2: the visible columns; visible column v = x - 3, 0 at the left
//                   2 and W + 3: the left and right wall
//                   0, 1 and W + 4 to 34: margin, where only empty box columns may lie
//   mask bit b      b = W + 3 - x: bit W + 1 is the left wall, bit W the leftmost visible
//                   column, bit 1 the rightmost, bit 0 the right wall
// So visible cell (v, y) is cells[y + 3][v + 3] and bit W - v of rows[y + 3].
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kFieldRows = 28;     // up to 24 rows: 3 hidden, 22 visible, the floor
inline constexpr int kFieldColumns = 35;  // cells of a row, margins and walls included
inline constexpr int kTopVisibleRow = 3;  // field row of visible row 0
inline constexpr int kFirstVisibleColumn = 3;
inline constexpr int kMinFieldWidth = 6;
inline constexpr int kMaxFieldWidth = 29;
inline constexpr int kMinFieldHeight = 6;
inline constexpr int kMaxFieldHeight = 22;

// Invariants of a prepared field: rows[0] to rows[H + 2] hold `walls` plus their blocks,
// rows[H + 3] is `fullRow`, the rows below are 0 and no mask has a bit above W + 1. The cells
// of walls, floor and margin are 0, and a visible cell is nonzero exactly when its bit is set.
struct Playfield {
  std::uint16_t width = 0;                       // W, equal to the field window's word 0
  std::uint16_t height = 0;                      // H, equal to the field window's word 2
  std::array<std::uint32_t, kFieldRows> rows{};  // bit set: wall, floor or block
  // 0 empty, n from 1 to 255 a block painted with the bitmap of figure number n
  std::array<std::array<std::uint16_t, kFieldColumns>, kFieldRows> cells{};
  std::uint32_t fullRow = 0;    // bits 0 to W + 1: a completely filled row, walls included
  std::uint32_t walls = 0;      // bits 0 and W + 1: an empty row
  std::uint8_t spawnShift = 0;  // floor(W / 2) - 1: shifts a new figure's shape to the middle
};

extern Playfield playfield;

// The mask of field row r; a row past the table counts as empty.
inline std::uint32_t RowMask(unsigned r) { return r < kFieldRows ? playfield.rows[r] : 0; }

// Sets every row mask and every cell to 0.
void ClearPlayfield();
// Derives fullRow and walls from the width.
void SetWallMasks(std::uint16_t width);
void SetWallMasks(Playfield& field, std::uint16_t width);
// The spawn shift of a field `width` columns wide, and its setting in the game's field.
std::uint8_t SpawnShiftFor(std::uint16_t width);
void SetSpawnShift(std::uint16_t width);
// Empties the field of `height` rows: walls in every row down to the last visible one, the
// floor below, nothing else. Without an argument: the game's playfield.
void ResetPlayfield();
void ResetPlayfield(Playfield& field);
// Puts a block of figure number `colour` at visible column v, visible row y; keeping v and y
// inside the field is the caller's duty. Without a field: the game's playfield.
void SetBlock(int v, int y, std::uint16_t colour);
void SetBlock(Playfield& field, int v, int y, std::uint16_t colour);
