// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/playfield.h"

Playfield playfield;

void ClearPlayfield() {
  playfield.rows.fill(0);
  for (auto& row : playfield.cells) {
    row.fill(0);
  }
}

void SetWallMasks(std::uint16_t width) {
  // 2^(W + 2) - 1 and 2^(W + 1) + 1; W is at most 29, so bit 31 stays clear.
  playfield.fullRow = (std::uint32_t{1} << (width + 2)) - 1;
  playfield.walls = (std::uint32_t{1} << (width + 1)) + 1;
}

void SetSpawnShift(std::uint16_t width) {
  playfield.spawnShift = static_cast<std::uint8_t>(((width - 4) >> 1) + 1);
}

void ResetPlayfield() {
  ClearPlayfield();
  const int floorRow = playfield.height + kTopVisibleRow;
  for (int r = 0; r < floorRow; ++r) {
    playfield.rows[r] = playfield.walls;
  }
  playfield.rows[floorRow] = playfield.fullRow;
}

void SetBlock(int v, int y, std::uint16_t colour) {
  playfield.cells[y + kTopVisibleRow][v + kFirstVisibleColumn] = colour;
  // walls - 1 is bit W + 1 alone; shifted right by v + 1 it is bit W - v.
  playfield.rows[y + kTopVisibleRow] |= (playfield.walls - 1) >> (v + 1);
}
