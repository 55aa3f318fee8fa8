// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include <array>

#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine_fixture.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

using Masks = std::array<std::uint32_t, 4>;

class FallingPieceTest : public EngineTest {
 protected:
  // Makes the piece in play as NewPiece does, from the given figure in the turn the seed draws.
  void NewPieceOf(std::uint8_t figure) {
    CountAllowedFigures();
    nextFigure = static_cast<std::uint8_t>(figure - 1);
    NewPiece();
  }
  // Makes a piece of `figure` in `turn` and moves it fully into the visible rows.
  void SpawnVisible(std::uint8_t figure, std::uint8_t turn) {
    Spawn(figure, turn);
    pieceInPlay.row = 3;
  }
  int Moves() const { return CountOf(GM_MOVEPIECE); }
};

struct SpawnCase {
  int width;
  std::uint32_t barMask;  // box row 1 of the bar in turn 0
  int column;
  int leftmostVisible;  // visible column of the bar's first block
};

void PrintTo(const SpawnCase& c, std::ostream* os) { *os << "width " << c.width; }

class SpawnPosition : public FallingPieceTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnPosition, BarStandsInTheMiddleOfTheTopVisibleRow) {
  const SpawnCase& c = GetParam();
  UseField(c.width, 20);
  Spawn(kBar, 0);
  EXPECT_EQ(pieceInPlay.masks, (Masks{0, c.barMask, 0, 0}));
  EXPECT_EQ(pieceInPlay.column, c.column);
  EXPECT_EQ(pieceInPlay.row, 0);
  EXPECT_EQ(pieceInPlay.figure, kBar);
  EXPECT_EQ(pieceInPlay.points, 10);
  EXPECT_EQ(c.barMask, ColumnBits(c.width, {c.leftmostVisible, c.leftmostVisible + 1,
                                            c.leftmostVisible + 2, c.leftmostVisible + 3}));
}

INSTANTIATE_TEST_SUITE_P(Widths, SpawnPosition,
                         ::testing::Values(SpawnCase{6, 0x3C, 2, 1}, SpawnCase{12, 0x1E0, 5, 4},
                                           SpawnCase{29, 0x1E000, 14, 13}),
                         [](const auto& test) {
                           return "Width" + std::to_string(test.param.width);
                         });

TEST_F(FallingPieceTest, NewPieceDrawsTheTurnThenTheNextFigureAndLowersThePiece) {
  SetLevel(10);
  CountAllowedFigures();
  // Find a seed whose first draw gives turn 0 or 2, in which the bar lies in box row 1 or 2.
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    SeedRandom(seed);
    const int turn = Random(4);
    const int next = Random(allowedFigures);
    SeedRandom(seed);
    NewPieceOf(kBar);
    ASSERT_EQ(pieceInPlay.turn, turn) << "seed " << seed;
    ASSERT_EQ(nextFigure, next) << "seed " << seed;
    // The lowest block always stands in the top visible row.
    int lowest = 3;
    while (pieceInPlay.masks[lowest] == 0) --lowest;
    ASSERT_EQ(pieceInPlay.row + lowest, kTopVisibleRow) << "seed " << seed;
    if (turn == 0) {
      EXPECT_EQ(pieceInPlay.row, 2);
      EXPECT_EQ(pieceInPlay.masks, (Masks{0, 0x1E0, 0, 0}));
    }
    if (turn == 1) {
      EXPECT_EQ(pieceInPlay.row, 0);
    }
  }
  EXPECT_NE(platform_test::UpdateRect(nextWindow).right, 0) << "next window invalidated";
}

TEST_F(FallingPieceTest, MovesStopAtTheWalls) {
  SpawnVisible(kBar, 0);  // visible columns 4 to 7
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(MoveLeft());
  EXPECT_EQ(pieceInPlay.masks[1], ColumnBits(12, {0, 1, 2, 3}));
  EXPECT_EQ(pieceInPlay.column, 1);
  EXPECT_FALSE(MoveLeft());
  EXPECT_EQ(pieceInPlay.column, 1);
  EXPECT_EQ(pieceInPlay.masks[1], ColumnBits(12, {0, 1, 2, 3}));
  EXPECT_EQ(Moves(), 4) << "a refused move sends nothing";

  for (int i = 0; i < 8; ++i) EXPECT_TRUE(MoveRight());
  EXPECT_FALSE(MoveRight());
  EXPECT_EQ(pieceInPlay.masks[1], ColumnBits(12, {8, 9, 10, 11}));
  EXPECT_EQ(pieceInPlay.column, 9);
  EXPECT_EQ(Moves(), 12);
}

TEST_F(FallingPieceTest, MovesStopAtBlocks) {
  SpawnVisible(kTee, 0);  // the bar in visible row 0, columns 4 to 6; the stem at 5 in row 1
  SetBlock(3, 0, 1);
  SetBlock(7, 1, 1);
  EXPECT_FALSE(MoveLeft());
  EXPECT_EQ(pieceInPlay.column, 5);
  EXPECT_TRUE(MoveRight()) << "the bar passes over the block in row 1";
  EXPECT_FALSE(MoveRight()) << "the stem would stand on it";
  EXPECT_EQ(pieceInPlay.masks, (Masks{ColumnBits(12, {5, 6, 7}), ColumnBits(12, {6}), 0, 0}));
  EXPECT_EQ(Moves(), 1);
}

TEST_F(FallingPieceTest, TurnsOntoABlockAreRefused) {
  SpawnVisible(kBar, 0);  // row 1 of the box: visible row 1, columns 4 to 7
  SetBlock(6, 3, 5);      // where turn 1 (box column 2) would reach
  const FallingPiece before = pieceInPlay;
  EXPECT_FALSE(TurnPiece(true));
  EXPECT_EQ(pieceInPlay.turn, before.turn);
  EXPECT_EQ(pieceInPlay.masks, before.masks);
  EXPECT_EQ(Moves(), 0);
  EXPECT_TRUE(TurnPiece(false));  // turn 3 uses box column 1, which is free
  EXPECT_EQ(pieceInPlay.turn, 3);
  EXPECT_EQ(pieceInPlay.masks, (Masks{ColumnBits(12, {5}), ColumnBits(12, {5}), ColumnBits(12, {5}),
                                      ColumnBits(12, {5})}));
  EXPECT_EQ(Moves(), 1);
}

TEST_F(FallingPieceTest, TurnOntoTheLeftWallIsRefused) {
  SpawnVisible(kBar, 1);  // a column in box column 2
  while (MoveLeft()) {
  }
  EXPECT_EQ(pieceInPlay.masks[0], ColumnBits(12, {0}));
  const FallingPiece before = pieceInPlay;
  EXPECT_FALSE(TurnPiece(true));
  EXPECT_FALSE(TurnPiece(false));
  EXPECT_EQ(pieceInPlay.masks, before.masks);
  EXPECT_EQ(pieceInPlay.turn, 1);
  EXPECT_EQ(pieceInPlay.column, before.column);
}

TEST_F(FallingPieceTest, BoxMayReachPastTheRightWallButNoTurnIntoThoseColumns) {
  SpawnVisible(kBar, 3);  // a column in box column 1; box columns 2 and 3 empty
  while (MoveRight()) {
  }
  EXPECT_EQ(pieceInPlay.masks[0], ColumnBits(12, {11}));
  EXPECT_EQ(pieceInPlay.column + 2 + 3, 16) << "the box's right column lies beyond the wall";
  const FallingPiece before = pieceInPlay;
  EXPECT_FALSE(TurnPiece(true));
  EXPECT_EQ(pieceInPlay.masks, before.masks);
  EXPECT_EQ(pieceInPlay.turn, 3);
}

// A shape whose only blocks would lie wholly beyond a wall leaves no bit in the masks at all;
// such a turn must still be refused.
struct BeyondCase {
  int width;
  std::uint32_t from;  // a one-column shape at the wall
  std::uint32_t to;    // the shape it turns into, in the box column beyond the wall
  bool towardsLeft;
};

void PrintTo(const BeyondCase& c, std::ostream* os) {
  *os << (c.towardsLeft ? "left" : "right") << " wall, width " << c.width;
}

class TurnBeyondAWall : public FallingPieceTest,
                        public ::testing::WithParamInterface<BeyondCase> {};

TEST_P(TurnBeyondAWall, IsRefused) {
  const BeyondCase& c = GetParam();
  UseField(c.width, 20);
  gameFigures.records[0].turns = {c.from, c.to, c.from, c.to};
  SpawnVisible(kBar, 0);
  while (c.towardsLeft ? MoveLeft() : MoveRight()) {
  }
  const FallingPiece before = pieceInPlay;
  FallingPiece candidate;
  TurnedPiece(candidate, pieceInPlay, true);
  EXPECT_FALSE(Fits(candidate));
  EXPECT_FALSE(TurnPiece(true));
  EXPECT_EQ(pieceInPlay.masks, before.masks);
  EXPECT_EQ(pieceInPlay.turn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, TurnBeyondAWall,
    ::testing::Values(BeyondCase{12, 0x04040404, 0x01010101, false},  // right: below bit 0
                      BeyondCase{29, 0x04040404, 0x01010101, false},
                      BeyondCase{12, 0x01010101, 0x08080808, true},   // left: above bit W + 1
                      BeyondCase{29, 0x01010101, 0x08080808, true}),  // left: past bit 31
    [](const auto& test) {
      return std::string(test.param.towardsLeft ? "Left" : "Right") + "Width" +
             std::to_string(test.param.width);
    });

TEST_F(FallingPieceTest, FourForwardTurnsOrForwardAndBackRestoreThePiece) {
  for (std::uint8_t figure = kBar; figure <= kJay; ++figure) {
    SpawnVisible(figure, 2);
    const FallingPiece start = pieceInPlay;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(TurnPiece(true)) << "figure " << int{figure};
      EXPECT_EQ(pieceInPlay.points, start.points) << "a turn keeps the points";
      EXPECT_EQ(pieceInPlay.column, start.column);
      EXPECT_EQ(pieceInPlay.row, start.row);
    }
    EXPECT_EQ(pieceInPlay.masks, start.masks) << "figure " << int{figure};
    EXPECT_EQ(pieceInPlay.turn, start.turn);
    ASSERT_TRUE(TurnPiece(true));
    ASSERT_TRUE(TurnPiece(false));
    EXPECT_EQ(pieceInPlay.masks, start.masks) << "figure " << int{figure};
    EXPECT_EQ(pieceInPlay.turn, start.turn);
    EXPECT_EQ(pieceInPlay.points, 10 * figure + 2);
  }
}

TEST_F(FallingPieceTest, TurnedShapeIsPlacedAtThePiecesColumn) {
  SpawnVisible(kEll, 0);
  MoveLeft();
  MoveLeft();
  FallingPiece candidate;
  TurnedPiece(candidate, pieceInPlay, true);
  // Turn 1 of the L is 0x0C040400: box columns 0 and 1, then column 1 twice. The box's
  // leftmost column now stands at visible column 2.
  EXPECT_EQ(candidate.masks,
            (Masks{ColumnBits(12, {2, 3}), ColumnBits(12, {3}), ColumnBits(12, {3}), 0}));
  EXPECT_EQ(candidate.turn, 1);
  EXPECT_EQ(candidate.points, pieceInPlay.points);
}

TEST_F(FallingPieceTest, HighBitsOfARowByteAreNoBlocks) {
  gameFigures.records[1].turns = {0xF6F60000, 0x06060000, 0x06060000, 0x06060000};
  Spawn(kSquare, 0);
  EXPECT_EQ(pieceInPlay.masks, (Masks{0x6u << 5, 0x6u << 5, 0, 0}));
  EXPECT_EQ(gameFigures.records[1].turns[0], 0xF6F60000u) << "the set keeps the mask as read";
}

TEST_F(FallingPieceTest, DropFallsOntoTheFloorWithoutLanding) {
  SpawnVisible(kBar, 0);
  DropPiece();
  EXPECT_EQ(pieceInPlay.row + 1, 22) << "the bar lies in the bottom row";
  EXPECT_FALSE(FitsBelow());
  EXPECT_EQ(playfield.rows[22], playfield.walls) << "not merged";
  EXPECT_EQ(Moves(), 1);
  const FallingPiece before = pieceInPlay;
  DropPiece();
  EXPECT_EQ(pieceInPlay.row, before.row);
  EXPECT_EQ(Moves(), 2) << "a drop that cannot fall still repaints";
}

TEST_F(FallingPieceTest, DropStopsOnBlocks) {
  SpawnVisible(kSquare, 0);  // visible columns 5 and 6
  SetBlock(6, 12, 3);
  DropPiece();
  EXPECT_EQ(pieceInPlay.row + 1, 12 + kTopVisibleRow - 1)
      << "lower row of the square above the block";
}

TEST_F(FallingPieceTest, BoxPastTheLastRowOfTheTableCountsAsEmpty) {
  UseField(12, 22);
  // A piece with its only blocks in box row 0 on the bottom row: its box reaches row 27 and
  // the test below it reads row 28.
  gameFigures.records[0].turns = {0x0F000000, 0x0F000000, 0x0F000000, 0x0F000000};
  Spawn(kBar, 0);
  pieceInPlay.row = 24;
  EXPECT_FALSE(FitsBelow());
  pieceInPlay.row = 23;
  EXPECT_TRUE(FitsBelow());
}

struct AllowedCase {
  WORD level;
  int allowed;
};

void PrintTo(const AllowedCase& c, std::ostream* os) { *os << "level " << c.level; }

class AllowedFigures : public FallingPieceTest,
                       public ::testing::WithParamInterface<AllowedCase> {};

TEST_P(AllowedFigures, CountTheLeadingFiguresUpToTheLevel) {
  SetLevel(GetParam().level);
  CountAllowedFigures();
  EXPECT_EQ(allowedFigures, GetParam().allowed);
  ChooseNextFigure();
  EXPECT_LT(nextFigure, GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Levels, AllowedFigures,
                         ::testing::Values(AllowedCase{0, 4}, AllowedCase{1, 4}, AllowedCase{2, 5},
                                           AllowedCase{3, 6}, AllowedCase{4, 6}, AllowedCase{5, 7},
                                           AllowedCase{10, 7}),
                         [](const auto& test) {
                           return "Level" + std::to_string(test.param.level);
                         });

TEST_F(FallingPieceTest, ChooseNextFigureDrawsAmongTheAllowedOnesAndSetsTheSpawnShift) {
  UseField(29, 20);
  playfield.spawnShift = 0;
  SetLevel(1);
  std::array<int, kTestFigureCount> seen{};
  for (int i = 0; i < 400; ++i) {
    ChooseNextFigure();
    ++seen[nextFigure];
  }
  EXPECT_EQ(playfield.spawnShift, 13);
  for (int f = 0; f < 4; ++f) EXPECT_GT(seen[f], 0) << "figure index " << f;
  for (int f = 4; f < kTestFigureCount; ++f) EXPECT_EQ(seen[f], 0) << "figure index " << f;
  EXPECT_NE(platform_test::UpdateRect(nextWindow).bottom, 0) << "next window invalidated";
}

TEST_F(FallingPieceTest, SetOfOneFigureAlwaysGivesIt) {
  gameFigures.records.resize(1);
  gameFigures.count = 1;
  for (WORD level = 0; level <= 10; ++level) {
    SetLevel(level);
    ChooseNextFigure();
    EXPECT_EQ(allowedFigures, 1) << "level " << level;
    EXPECT_EQ(nextFigure, 0);
    NewPiece();
    EXPECT_EQ(pieceInPlay.figure, 1);
    EXPECT_EQ(nextFigure, 0);
  }
}

}  // namespace
