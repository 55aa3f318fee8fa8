// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/playfield.h"
#include "engine_fixture.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

class LandingTest : public EngineTest {
 protected:
  // Drops the piece in play and runs the ticks that land it; gives the number of ticks.
  int DropAndLand() {
    DropPiece();
    bool landed = false;
    int ticks = 0;
    while (!landed && ticks < 100) {
      StepDown(landed);
      ++ticks;
    }
    return ticks;
  }
  // Every row's mask agrees with its cells, walls and floor included, and no mask has a bit
  // outside the field.
  void ExpectMasksMatchCells() {
    const int width = playfield.width;
    for (int r = 0; r <= playfield.height + 2; ++r) {
      const std::uint32_t mask = playfield.rows[r];
      EXPECT_EQ(mask & playfield.walls, playfield.walls) << "row " << r;
      EXPECT_EQ(mask & ~playfield.fullRow, 0u) << "row " << r;
      for (int v = 0; v < width; ++v) {
        EXPECT_EQ((mask >> (width - v) & 1) != 0, playfield.cells[r][v + 3] != 0)
            << "row " << r << " column " << v;
      }
    }
  }
  int NextLevelPosts() {
    platform_test::ProcessPending();
    return CountOf(GM_NEXTLEVEL);
  }
};

TEST_F(LandingTest, PieceRestsOneTickThenLands) {
  Spawn(kSquare, 0);
  DropPiece();
  bool landed = true;
  const int movesBefore = CountOf(GM_MOVEPIECE);
  StepDown(landed);
  EXPECT_FALSE(landed);
  EXPECT_TRUE(resting);
  EXPECT_EQ(CountOf(GM_MOVEPIECE), movesBefore + 1) << "painted again in place";
  EXPECT_EQ(playfield.rows[22], playfield.walls);
  StepDown(landed);
  EXPECT_TRUE(landed);
  EXPECT_FALSE(resting);
  EXPECT_EQ(CountOf(GM_MOVEPIECE), movesBefore + 1) << "a landing sends no move";
  EXPECT_EQ(playfield.rows[22], playfield.walls | ColumnBits(12, {5, 6}));
  EXPECT_EQ(playfield.cells[22][8], kSquare);
  EXPECT_EQ(playfield.cells[21][9], kSquare);
}

TEST_F(LandingTest, ARestingPieceThatCanFallAgainFallsAndStopsResting) {
  SetBlock(5, 19, 1);
  SetBlock(6, 19, 1);
  SetBlock(7, 18, 1);
  Spawn(kSquare, 0);  // visible columns 5 and 6
  DropPiece();
  bool landed = false;
  StepDown(landed);
  ASSERT_TRUE(resting);
  MoveLeft();
  MoveLeft();  // over columns 3 and 4, where nothing lies below
  StepDown(landed);
  EXPECT_FALSE(landed);
  EXPECT_FALSE(resting);
  EXPECT_EQ(DropAndLand(), 2);
  EXPECT_EQ(playfield.cells[22][6], kSquare);
}

// One landing: the piece, the rows filled beforehand (all but `gaps`), and what the score,
// the lines and the next-level post must then be.
struct LandingCase {
  std::string name;
  WORD level;
  WORD linesBefore;
  std::uint8_t figure;
  std::uint8_t turn;
  std::uint32_t shape;  // replaces every turn of the figure when not 0
  std::vector<int> filledRows;
  std::vector<int> gaps;
  int scoreAdded;
  WORD linesAfter;
  int nextLevelPosts;
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class LandingScore : public LandingTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingScore, AddsPointsBonusesAndLines) {
  const LandingCase& c = GetParam();
  SetLevel(c.level);
  SetLines(c.linesBefore);
  SetScore(100);
  if (c.shape != 0) gameFigures.records[c.figure - 1].turns = {c.shape, c.shape, c.shape, c.shape};
  for (int y : c.filledRows) FillRowExcept(y, c.gaps);
  Spawn(c.figure, c.turn);
  DropAndLand();
  EXPECT_EQ(Score(), 100 + c.scoreAdded);
  EXPECT_EQ(Lines(), c.linesAfter);
  EXPECT_EQ(NextLevelPosts(), c.nextLevelPosts);
  ExpectMasksMatchCells();
}

// The vertical bar (turn 1, points 11) stands in visible column 6 with blocks in all four box
// rows; turn 0 of the square scores 20; the bar turned into box row 0 scores 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingScore,
    ::testing::Values(
        LandingCase{"NoRowOnlyPoints", 1, 7, kSquare, 0, 0, {}, {}, 20, 7, 0},
        LandingCase{"NoRowBesideAGap", 1, 7, kSquare, 0, 0, {19}, {0}, 20, 7, 0},
        LandingCase{"TwoRowsFromBoxRow3", 1, 10, kBar, 1, 0, {18, 19}, {6}, 11 + 3 + 2, 8, 0},
        LandingCase{"OneRowFromBoxRow0", 1, 10, kBar, 0, 0x0F000000, {19}, {4, 5, 6, 7}, 10, 9, 0},
        LandingCase{
            "ThreeRowsOneNeeded", 3, 1, kBar, 1, 0, {17, 18, 19}, {6}, 11 + 3 + 2 + 2, 0, 1},
        LandingCase{"TwoRowsOfFiveNeeded", 4, 5, kBar, 1, 0, {18, 19}, {6}, 11 + 3 + 2, 3, 0},
        LandingCase{"FourRowsOnTheLastNeeded",
                    10,
                    4,
                    kBar,
                    1,
                    0,
                    {16, 17, 18, 19},
                    {6},
                    11 + 3 + 2 + 2 + 2,
                    0,
                    1},
        LandingCase{
            "TraditionalCountsUp", 0, 5, kBar, 1, 0, {17, 18, 19}, {6}, 11 + 3 + 2 + 2, 8, 0},
        LandingCase{"TraditionalFromZero", 0, 0, kBar, 1, 0, {19}, {6}, 11 + 3, 1, 0}),
    [](const auto& test) { return test.param.name; });

TEST_F(LandingTest, RowsWithANonFullRowBetweenBothGoAndTheRestMovesDown) {
  SetScore(0);
  SetLines(10);
  FillRowExcept(17, {6}, 2);     // field row 20
  FillRowExcept(18, {0, 6}, 3);  // field row 21, stays incomplete
  FillRowExcept(19, {6}, 4);     // field row 22
  SetBlock(2, 5, 5);             // a marker higher up, field row 8
  Spawn(kBar, 1);                // the vertical bar falls into column 6, visible rows 16 to 19
  DropAndLand();

  EXPECT_EQ(Score(), 11 + 3 + 2);
  EXPECT_EQ(Lines(), 8);
  // The former row 21, completed by the bar except column 0, is now the bottom row.
  EXPECT_EQ(playfield.rows[22], playfield.fullRow & ~ColumnBits(12, {0}));
  EXPECT_EQ(playfield.cells[22][4], 3);
  EXPECT_EQ(playfield.cells[22][9], kBar);
  EXPECT_EQ(playfield.cells[22][3], 0);
  // The bar's top block, field row 19, moved two rows down; the marker too.
  EXPECT_EQ(playfield.rows[21], playfield.walls | ColumnBits(12, {6}));
  EXPECT_EQ(playfield.cells[21][9], kBar);
  EXPECT_EQ(playfield.rows[10], playfield.walls | ColumnBits(12, {2}));
  EXPECT_EQ(playfield.cells[10][5], 5);
  EXPECT_EQ(playfield.rows[8], playfield.walls);
  // The rows that came in at the top are empty.
  for (int r = 0; r <= 4; ++r) {
    EXPECT_EQ(playfield.rows[r], playfield.walls) << "row " << r;
    for (int x = 0; x < kFieldColumns; ++x) EXPECT_EQ(playfield.cells[r][x], 0) << r << "," << x;
  }
  EXPECT_EQ(playfield.rows[23], playfield.fullRow) << "the floor stays";
  ExpectMasksMatchCells();
}

TEST_F(LandingTest, BlocksInTheHiddenRowsComeDownWithTheRowsAbove) {
  for (int y = 2; y <= 19; ++y) SetBlock(6, y, 7);  // a column that the bar lands on
  FillRowExcept(1, {6}, 2);
  Spawn(kBar, 1);  // box rows 0 to 3 in field rows 0 to 3, visible column 6
  SetScore(0);
  SetLines(10);
  EXPECT_EQ(DropAndLand(), 2);
  // The bar came to rest in field rows 1 to 4, three blocks still hidden; row 4 was completed.
  EXPECT_EQ(Score(), 11 + 3);
  EXPECT_EQ(Lines(), 9);
  const std::uint32_t barBit = ColumnBits(12, {6});
  EXPECT_EQ(playfield.rows[0], playfield.walls);
  EXPECT_EQ(playfield.rows[1], playfield.walls);
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(playfield.rows[r], playfield.walls | barBit) << "row " << r;
    EXPECT_EQ(playfield.cells[r][9], kBar) << "row " << r;
  }
  EXPECT_EQ(playfield.cells[5][9], 7);
  int barCells = 0;
  for (const auto& row : playfield.cells) {
    for (std::uint16_t cell : row) barCells += cell == kBar ? 1 : 0;
  }
  EXPECT_EQ(barCells, 3) << "four blocks, one removed, none doubled";
  ExpectMasksMatchCells();
}

TEST_F(LandingTest, RemovingTheBottomRowScrollsTheRowsAboveByOneBlock) {
  ValidateRect(playground, nullptr);
  HDC dc = GetDC(playground);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT row18{0, 288, 192, 304};    // visible row 18
  const RECT right{192, 288, 200, 304};  // beside the field: must not move
  const RECT below{0, 320, 192, 336};    // below the field: must not move
  FillRect(dc, &row18, red);
  FillRect(dc, &right, blue);
  FillRect(dc, &below, blue);
  ReleaseDC(playground, dc);
  DeleteObject(red);
  DeleteObject(blue);
  platform_test::ResetCounts();

  FillRowExcept(19, {});
  RemoveRow(22);

  EXPECT_EQ(platform_test::Counts().scrolls, 1);
  EXPECT_EQ(platform_test::ClientPixel(playground, 10, 310), RGB(255, 0, 0))
      << "row 18 moved to 19";
  EXPECT_NE(platform_test::ClientPixel(playground, 10, 295), RGB(255, 0, 0));
  EXPECT_EQ(platform_test::ClientPixel(playground, 195, 295), RGB(0, 0, 255));
  EXPECT_NE(platform_test::ClientPixel(playground, 195, 310), RGB(0, 0, 255));
  EXPECT_EQ(platform_test::ClientPixel(playground, 10, 325), RGB(0, 0, 255));
  const RECT invalid = platform_test::UpdateRect(playground);
  EXPECT_EQ(invalid.left, 0);
  EXPECT_EQ(invalid.top, 0);
  EXPECT_EQ(invalid.right, 192);
  EXPECT_EQ(invalid.bottom, 16);
  EXPECT_EQ(playfield.rows[22], playfield.walls);
}

TEST_F(LandingTest, ScoreStopsAtTheLargestValueInsteadOfWrapping) {
  SetScore(65530);
  Spawn(kSquare, 0);
  DropAndLand();
  EXPECT_EQ(Score(), 65535);
}

TEST_F(LandingTest, CountLineNeverGoesBelowZeroInTheLevels) {
  SetLevel(2);
  SetLines(1);
  CountLine();
  EXPECT_EQ(Lines(), 0);
  CountLine();
  EXPECT_EQ(Lines(), 0);
  SetLevel(0);
  CountLine();
  EXPECT_EQ(Lines(), 1);
}

}  // namespace
