// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played by a simple strategy, checked landing by landing against the scoring
// rules worked out independently from the field before each landing.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/game_messages.h"
#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine/tests/drop_strategy.h"
#include "engine_fixture.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// Plays up to 400 pieces from a fixed seed at each chosen level. After DropDeepest places a piece,
// RowsItCompletes and LowestBoxRow predict the bonus; two StepDown calls then land it, and score,
// lines, posts and field are compared. The prediction has to come before the second StepDown,
// because landing changes the field it reads.
class WholeGame : public EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  // The rows the piece in play would complete if it landed where it stands, and the box row
  // of its lowest block.
  static int RowsItCompletes() {
    int full = 0;
    for (int k = 0; k < 4; ++k) {
      const int r = pieceInPlay.row + k;
      // An empty box row may lie over the floor, whose mask equals fullRow, and would otherwise
      // count as completed. Rows above the visible field do not count.
      if (pieceInPlay.masks[k] != 0 && r >= kTopVisibleRow &&
          (playfield.rows[r] | pieceInPlay.masks[k]) == playfield.fullRow) {
        ++full;
      }
    }
    return full;
  }
  static int LowestBoxRow() {
    int k = 3;
    while (k > 0 && pieceInPlay.masks[k] == 0) --k;
    return k;
  }
  // A failed ASSERT leaves only this helper, so the game loop goes on to the next piece.
  void ExpectFieldConsistent(int piece) {
    const int width = playfield.width;
    for (int r = 0; r < kFieldRows; ++r) {
      const std::uint32_t mask = playfield.rows[r];
      if (r <= playfield.height + 2) {
        ASSERT_EQ(mask & ~playfield.fullRow, 0u) << "piece " << piece << " row " << r;
        ASSERT_EQ(mask & playfield.walls, playfield.walls) << "piece " << piece << " row " << r;
        ASSERT_NE(mask, playfield.fullRow) << "a full row was left, piece " << piece;
        for (int v = 0; v < width; ++v) {
          // For width 12, column 0 is bit 12 of the mask and cell 3 of the row.
          ASSERT_EQ((mask >> (width - v) & 1) != 0, playfield.cells[r][v + 3] != 0)
              << "piece " << piece << " row " << r << " column " << v;
        }
      } else {
        ASSERT_EQ(mask, r == playfield.height + 3 ? playfield.fullRow : 0u) << "row " << r;
      }
    }
  }
};

TEST_P(WholeGame, EveryLandingScoresAndCountsByTheRules) {
  const WORD level = static_cast<WORD>(GetParam());
  SetLevel(level);
  SetLines(LevelTable[level].lines);
  SetScore(0);
  SeedRandom(static_cast<std::uint32_t>(1000 + level));
  PrepareLevel(level);
  // NewPiece uses up nextFigure and draws another, so the first one must be chosen beforehand.
  ChooseNextFigure();
  NewPiece();
  int pieces = 0;
  int removed = 0;
  for (; pieces < 400 && FitsBelow(); ++pieces) {
    DropDeepest();
    const int full = RowsItCompletes();
    // A vertical bar completing four rows has its lowest block in box row 3, so its bonus is 3 + 2
    // * 3 = 9.
    const int bonus = full == 0 ? 0 : LowestBoxRow() + 2 * (full - 1);
    const int points = pieceInPlay.points;
    const WORD scoreBefore = Score();
    const WORD linesBefore = Lines();
    const int postsBefore = CountOf(GM_NEXTLEVEL);
    bool landed = false;
    StepDown(landed);
    ASSERT_FALSE(landed) << "a piece rests one tick first";
    StepDown(landed);
    ASSERT_TRUE(landed);
    // The next-level message is posted, so it is recorded only when the queue is processed.
    platform_test::ProcessPending();

    EXPECT_EQ(Score(), std::min(65535, scoreBefore + points + bonus)) << "piece " << pieces;
    const int expectedLines = level == 0 ? linesBefore + full : std::max(0, linesBefore - full);
    EXPECT_EQ(Lines(), expectedLines) << "piece " << pieces;
    // The recording window does not act on the post, so the counter stays at 0 and a later landing
    // that completes rows must post again.
    const bool levelDone = level != 0 && full > 0 && expectedLines == 0;
    EXPECT_EQ(CountOf(GM_NEXTLEVEL) - postsBefore, levelDone ? 1 : 0) << "piece " << pieces;
    ExpectFieldConsistent(pieces);
    removed += full;
    NewPiece();
  }
  // These bounds keep the test from passing on a game that ends early or never completes a row.
  EXPECT_GT(pieces, 20);
  EXPECT_GT(removed, 0) << "the strategy clears rows";
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGame, ::testing::Values(0, 1, 5, 6, 10),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

}  // namespace
