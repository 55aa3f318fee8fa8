// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "engine/playfield.h"

namespace {

// The playfield needs no windows: its size is set directly, as the field window sets it.
void Prepare(int width, int height) {
  // The masks come from the width and ResetPlayfield fills the rows from them, so it runs last.
  // The playfield is shared, and each test has to set it up again.
  playfield.width = static_cast<std::uint16_t>(width);
  playfield.height = static_cast<std::uint16_t>(height);
  SetWallMasks(playfield.width);
  SetSpawnShift(playfield.width);
  ResetPlayfield();
}

// For width W, fullRow has its lowest W + 2 bits set and spawnShift is W / 2 - 1, rounded down: 12
// gives 0x3FFF and 5, 29 gives 31 set bits and 13.
struct WidthCase {
  int width;
  std::uint32_t fullRow;
  std::uint32_t walls;
  int spawnShift;
};

// GoogleTest finds this by argument-dependent lookup and names the width in failure messages
// instead of dumping bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << "width " << c.width; }

class WallMasks : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WallMasks, FollowTheWidth) {
  const WidthCase& c = GetParam();
  Prepare(c.width, 20);
  EXPECT_EQ(playfield.fullRow, c.fullRow);
  EXPECT_EQ(playfield.walls, c.walls);
  EXPECT_EQ(playfield.spawnShift, c.spawnShift);
  // The walls are bits 0 and W + 1 of the full row, and nothing lies above it.
  EXPECT_EQ(playfield.walls & ~playfield.fullRow, 0u);
  EXPECT_EQ(playfield.fullRow >> (c.width + 2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Widths, WallMasks,
                         ::testing::Values(WidthCase{6, 0xFF, 0x81, 2},
                                           WidthCase{12, 0x3FFF, 0x2001, 5},
                                           WidthCase{29, 0x7FFFFFFF, 0x40000001, 13}),
                         [](const auto& test) {
                           return "Width" + std::to_string(test.param.width);
                         });

TEST(Playfield, ResetGivesWallsFloorAndEmptyCells) {
  Prepare(12, 20);
  SetBlock(4, 7, 2);  // left over from an earlier level
  ResetPlayfield();
  // Field row h is stored in row h + 3, so these are three rows above the field and its 20 rows;
  // the floor follows in row 23.
  for (int r = 0; r <= 22; ++r) EXPECT_EQ(playfield.rows[r], 0x2001u) << "row " << r;
  EXPECT_EQ(playfield.rows[23], 0x3FFFu);
  for (int r = 24; r < kFieldRows; ++r) EXPECT_EQ(playfield.rows[r], 0u) << "row " << r;
  for (const auto& row : playfield.cells) {
    for (std::uint16_t cell : row) EXPECT_EQ(cell, 0);
  }
}

TEST(Playfield, TallestFieldHasItsFloorInRow25) {
  Prepare(29, 22);
  EXPECT_EQ(playfield.rows[24], 0x40000001u);
  EXPECT_EQ(playfield.rows[25], 0x7FFFFFFFu);
  EXPECT_EQ(playfield.rows[26], 0u);
  EXPECT_EQ(playfield.rows[27], 0u);
}

TEST(Playfield, SetBlockWritesTheCellAndTheMaskBit) {
  Prepare(12, 20);
  SetBlock(0, 0, 3);
  EXPECT_EQ(playfield.cells[3][3], 3);
  // Column v is bit W - v of the mask but index v + 3 in cells. Column 0 is thus bit 12, next to
  // the left wall's bit 13, and column 11 is bit 1.
  EXPECT_EQ(playfield.rows[3], 0x2001u | 0x1000u);
  SetBlock(11, 19, 1);
  EXPECT_EQ(playfield.cells[22][14], 1);
  EXPECT_EQ(playfield.rows[22], 0x2001u | 0x2u);
  // The wall cells stay empty.
  EXPECT_EQ(playfield.cells[22][15], 0);
  EXPECT_EQ(playfield.cells[3][2], 0);
}

TEST(Playfield, FilledRowEqualsTheFullRowMask) {
  for (int width : {6, 12, 29}) {
    Prepare(width, 6);
    for (int v = 0; v < width; ++v) {
      // Row 5, the lowest of six, is stored in row 8. Checking before each block shows that the
      // row becomes full only with its last column.
      EXPECT_NE(playfield.rows[8], playfield.fullRow)
          << "width " << width << " before column " << v;
      SetBlock(v, 5, 1);
    }
    EXPECT_EQ(playfield.rows[8], playfield.fullRow) << "width " << width;
  }
}

TEST(Playfield, RowPastTheTableCountsAsEmpty) {
  Prepare(12, 22);
  EXPECT_EQ(RowMask(25), playfield.fullRow);
  EXPECT_EQ(RowMask(28), 0u);
  EXPECT_EQ(RowMask(31), 0u);
}

}  // namespace
