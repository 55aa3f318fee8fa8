// SPDX-License-Identifier: GPL-3.0-or-later
// A game's end counts the game into the player's statistics file beside the settings: its
// pieces of each figure, its lines, its time without pauses, its score as the best of its level
// or of the traditional mode. A Demo and a stopped game do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "highscore/statistics.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

// Two square figures of level 1, so that pieces of both fall: figure 1 yellow, figure 2 red,
// both 2 by 2 in the middle of their box.
constexpr const char* kTwoSquares =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK NOTLAST\n"
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 REDBLOCK LAST\n";

class GameStatisticsTest : public GameTest {
 protected:
  void SetUp() override {
    figures_ = kTwoSquares;
    GameTest::SetUp();
  }

  std::string StatisticsFile() const { return (directory_.path() / "tumbix.sta").string(); }

  PlayerStatistics Read() const {
    PlayerStatistics read;
    EXPECT_TRUE(ReadStatistics(StatisticsFile(), read)) << StatisticsProblem();
    return read;
  }

  // Lands pieces where they fall until the game ends; gives the pieces of each figure.
  std::vector<DWORD> PlayToTheEnd() {
    std::vector<DWORD> pieces;
    for (int i = 0; i < 200 && running; ++i) {
      const std::uint8_t figure = pieceInPlay.figure;
      const WORD scoreBefore = Score();
      TickUntilLanded();
      if (Score() == scoreBefore) continue;  // the game ended before the piece landed
      if (pieces.size() < figure) pieces.resize(figure);
      ++pieces[figure - 1];
    }
    platform_test::ProcessPending();
    EXPECT_FALSE(running) << "the game did not end";
    return pieces;
  }
};

TEST_F(GameStatisticsTest, AGameThatEndsCountsItsPiecesLinesScoreAndTimeWithoutPauses) {
  platform_test::StopClock();
  ASSERT_TRUE(Choose(kStartCommand));
  // Two rows full but for the piece's columns: its landing removes both.
  std::vector<int> beside;
  const std::uint32_t bits =
      pieceInPlay.masks[0] | pieceInPlay.masks[1] | pieceInPlay.masks[2] | pieceInPlay.masks[3];
  for (int v = 0; v < playfield.width; ++v)
    if ((bits >> (playfield.width - v) & 1) == 0) beside.push_back(v);
  for (int y : {playfield.height - 1, playfield.height - 2})
    for (int v : beside) SetBlock(v, y, 1);
  platform_test::AdvanceClock(61'000);
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  platform_test::AdvanceClock(30'000);  // paused: not counted
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  platform_test::AdvanceClock(2'400);
  std::vector<DWORD> pieces = PlayToTheEnd();
  const WORD level = Level();
  ASSERT_TRUE(std::filesystem::exists(StatisticsFile())) << "no statistics file was written";

  const PlayerStatistics s = Read();
  EXPECT_EQ(s.games, 1u);
  EXPECT_EQ(s.figurePieces, pieces);
  DWORD total = 0;
  for (DWORD n : pieces) total += n;
  EXPECT_GT(total, 2u);
  EXPECT_EQ(s.pieces, total);
  EXPECT_EQ(s.lines, 2u);
  EXPECT_EQ(s.seconds, 63u) << "61 s and 2.4 s played, 30 s paused";
  ASSERT_EQ(s.lastScores.size(), 1u);
  EXPECT_GT(s.lastScores[0], 0);
  for (int l = 0; l < kStatisticsLevels; ++l)
    EXPECT_EQ(s.best[l], l == level ? s.lastScores[0] : 0) << "level " << l;
  EXPECT_EQ(BoxTexts().size(), 2u) << "That's it! and the missing Hall of Fame, nothing more";
}

TEST_F(GameStatisticsTest, TheTraditionalModeHasItsOwnBestAndGamesAddUp) {
  Choose(kTraditionalCommand);
  ASSERT_EQ(Level(), 0);
  for (int game = 0; game < 2; ++game) {
    ASSERT_TRUE(Choose(kStartCommand));
    PlayToTheEnd();
  }
  const PlayerStatistics s = Read();
  EXPECT_EQ(s.games, 2u);
  ASSERT_EQ(s.lastScores.size(), 2u);
  EXPECT_EQ(s.best[0], std::max(s.lastScores[0], s.lastScores[1]));
  for (int l = 1; l < kStatisticsLevels; ++l) EXPECT_EQ(s.best[l], 0) << "level " << l;
}

TEST_F(GameStatisticsTest, AStoppedGameAndADemoAreNotCounted) {
  ASSERT_TRUE(Choose(kStartCommand));
  TickUntilLanded();
  ASSERT_TRUE(Choose(kStopCommand));
  ASSERT_TRUE(Choose(kDemoCommand));
  PlayToTheEnd();
  EXPECT_FALSE(std::filesystem::exists(StatisticsFile())) << "a game that did not end counted";
}

}  // namespace
