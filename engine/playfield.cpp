// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/playfield.h"

Playfield playfield;

namespace {

void Clear(Playfield& field) {
  field.rows.fill(0);
  for (auto& row : field.cells) {
    row.fill(0);
  }
}

}  // namespace

void ClearPlayfield() { Clear(playfield); }

void SetWallMasks(std::uint16_t width) { SetWallMasks(playfield, width); }

void SetWallMasks(Playfield& field, std::uint16_t width) {
  // 2^(W + 2) - 1 and 2^(W + 1) + 1; W is at most 29, so bit 31 stays clear.
  field.fullRow = (std::uint32_t{1} << (width + 2)) - 1;
  field.walls = (std::uint32_t{1} << (width + 1)) + 1;
}

std::uint8_t SpawnShiftFor(std::uint16_t width) {
  return static_cast<std::uint8_t>(((width - 4) >> 1) + 1);
}

void SetSpawnShift(std::uint16_t width) { playfield.spawnShift = SpawnShiftFor(width); }

void ResetPlayfield() { ResetPlayfield(playfield); }

void ResetPlayfield(Playfield& field) {
  Clear(field);
  const int floorRow = field.height + kTopVisibleRow;
  for (int r = 0; r < floorRow; ++r) {
    field.rows[r] = field.walls;
  }
  field.rows[floorRow] = field.fullRow;
}

void SetBlock(int v, int y, std::uint16_t colour) { SetBlock(playfield, v, y, colour); }

void SetBlock(Playfield& field, int v, int y, std::uint16_t colour) {
  field.cells[y + kTopVisibleRow][v + kFirstVisibleColumn] = colour;
  // walls - 1 is bit W + 1 alone; shifted right by v + 1 it is bit W - v.
  field.rows[y + kTopVisibleRow] |= (field.walls - 1) >> (v + 1);
}
