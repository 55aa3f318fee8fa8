// SPDX-License-Identifier: GPL-3.0-or-later
// The Demo's hands: one key per step, the turns, then the shifts, then the drop, to the place
// the player chose; and whole games played that way against the clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/game_messages.h"
#include "engine/demo.h"
#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/player.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine_fixture.h"

namespace {

class DemoTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ForgetDemoPlan();
  }
  // The player's choice as the Demo asks it: looking ahead at the next figure.
  static Move PlayersChoice() {
    const PlayerPiece next = NextFigureAsSeen();
    return ChooseMove(BoardOf(playfield),
                      PlayerPieceOf(pieceInPlay, gameFigures.records[pieceInPlay.figure - 1]),
                      &next);
  }
};

TEST_F(DemoTest, MakesOneKeyAStepTurnsThenShiftsThenDrops) {
  // Each figure in each turn on a field with a rough floor: the steps are the player's keys,
  // one at a time, and they bring the piece to the player's place.
  FillRowExcept(19, {2, 3, 9});
  FillRowExcept(18, {0, 2, 3, 4, 8, 9, 10});
  for (std::uint8_t figure = 1; figure <= kTestFigureCount; ++figure) {
    for (std::uint8_t turn = 0; turn < 4; ++turn) {
      Spawn(figure, turn);
      pieceInPlay.row = static_cast<std::uint8_t>(kTopVisibleRow - LowestBoxRow(pieceInPlay));
      ForgetDemoPlan();
      const Move move = PlayersChoice();
      const int keys = std::abs(move.turnSteps) + std::abs(move.shift) + 1;
      const int movesBefore = CountOf(GM_MOVEPIECE);
      int steps = 0;
      while (DemoStep()) ++steps;
      EXPECT_EQ(steps, keys) << "figure " << int{figure} << " turn " << int{turn};
      EXPECT_EQ(CountOf(GM_MOVEPIECE) - movesBefore, keys) << "every key moved the piece";
      EXPECT_EQ(pieceInPlay.turn, move.turn) << "figure " << int{figure} << " turn " << int{turn};
      EXPECT_EQ(pieceInPlay.column, move.column);
      EXPECT_EQ(pieceInPlay.row, move.row);
    }
  }
}

TEST_F(DemoTest, PlaysWholeGamesAgainstTheClock) {
  // Three steps of the Demo for every tick of the clock, as its 150 ms steps come at level 1's
  // 500 ms: it keeps playing, removes rows and lands every piece it planned.
  SetLevel(1);
  SetLines(LevelTable[1].lines);
  SeedRandom(5);
  PrepareLevel(1);
  ChooseNextFigure();
  NewPiece();
  int pieces = 0;
  const WORD linesBefore = Lines();
  while (pieces < 150 && FitsBelow()) {
    bool landed = false;
    while (!landed) {
      for (int i = 0; i < 3; ++i) DemoStep();
      StepDown(landed);
    }
    ++pieces;
    NewPiece();
    ForgetDemoPlan();
    if (Lines() == 0) break;  // level 1 is done
  }
  EXPECT_TRUE(Lines() == 0 || pieces == 150) << "the Demo topped out after " << pieces;
  EXPECT_LT(Lines(), linesBefore) << "the Demo removed no row";
}

TEST_F(DemoTest, DoesNothingAfterTheDropUntilTheNextPiece) {
  Spawn(kTee, 0);
  pieceInPlay.row = 2;
  while (DemoStep()) {
  }
  const FallingPiece dropped = pieceInPlay;
  const int moves = CountOf(GM_MOVEPIECE);
  EXPECT_FALSE(DemoStep());
  EXPECT_EQ(CountOf(GM_MOVEPIECE), moves);
  EXPECT_EQ(pieceInPlay.row, dropped.row);
  ForgetDemoPlan();
  EXPECT_TRUE(DemoStep()) << "a forgotten plan is made again";
}

}  // namespace
