// SPDX-License-Identifier: GPL-3.0-or-later
// The playtest: the same seed gives the same games, a game plays by the game's own rules (the
// real engine, driven by the same player with the same seed, lands the same pieces with the
// same score, lines and field), and a playtest stops when it is told to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_messages.h"
#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/player.h"
#include "engine/playfield.h"
#include "engine/playtest.h"
#include "engine/random.h"
#include "engine/tests/test_figures.h"
#include "engine_fixture.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

PlaytestOptions ShortGames(int games, int pieceLimit) {
  PlaytestOptions options;
  options.games = games;
  options.pieceLimit = pieceLimit;
  return options;
}

bool SameGames(const PlaytestReport& a, const PlaytestReport& b) {
  if (a.games.size() != b.games.size() || a.figures.size() != b.figures.size()) return false;
  for (std::size_t g = 0; g < a.games.size(); ++g) {
    const PlaytestGame& x = a.games[g];
    const PlaytestGame& y = b.games[g];
    if (x.lines != y.lines || x.score != y.score || x.pieces != y.pieces || x.level != y.level ||
        x.reachedLimit != y.reachedLimit) {
      return false;
    }
  }
  for (std::size_t f = 0; f < a.figures.size(); ++f) {
    const FigureTally& x = a.figures[f];
    const FigureTally& y = b.figures[f];
    if (x.pieces != y.pieces || x.holes != y.holes || x.landingHalfRows != y.landingHalfRows) {
      return false;
    }
  }
  return true;
}

TEST(PlaytestTest, TheSameSeedGivesTheSameGames) {
  const std::vector<FigureRecord> figures = TestFigureRecords();
  PlaytestOptions options = ShortGames(3, 400);
  options.level = 3;  // an obstacle pattern and level changes draw from the sequence too
  options.seed = 7;
  const PlaytestReport first = RunPlaytest(figures, options);
  const PlaytestReport again = RunPlaytest(figures, options);
  ASSERT_EQ(first.games.size(), 3u);
  EXPECT_TRUE(SameGames(first, again));

  options.seed = 8;
  const PlaytestReport other = RunPlaytest(figures, options);
  EXPECT_FALSE(SameGames(first, other)) << "another seed plays other games";
  // Game g of seed S is game 0 of seed S + g.
  PlaytestOptions one = options;
  one.games = 1;
  one.seed = 8;
  EXPECT_EQ(RunPlaytest(figures, one).games[0].score, first.games[1].score);
}

TEST(PlaytestTest, EveryPieceIsCountedForItsFigure) {
  // In the traditional mode only the figures of level 1 come: the bar, the square, the T and
  // the S of the test set.
  const std::vector<FigureRecord> figures = TestFigureRecords();
  const PlaytestReport report = RunPlaytest(figures, ShortGames(4, 300));
  std::uint64_t pieces = 0;
  for (const PlaytestGame& game : report.games) pieces += game.pieces;
  std::uint64_t counted = 0;
  for (std::size_t f = 0; f < report.figures.size(); ++f) {
    counted += report.figures[f].pieces;
    if (figures[f].level == 1) {
      EXPECT_GT(report.figures[f].pieces, 0u) << "figure " << f + 1;
      EXPECT_GT(report.figures[f].landingHalfRows, 0u) << "figure " << f + 1;
    } else {
      EXPECT_EQ(report.figures[f].pieces, 0u) << "figure " << f + 1;
    }
  }
  EXPECT_EQ(counted, pieces);
  EXPECT_EQ(GamesAtLimit(report), 4) << "the test set is easy for the player";
}

TEST(PlaytestTest, StopsWhenTheProgressSaysSo) {
  const std::vector<FigureRecord> figures = TestFigureRecords();
  std::vector<std::pair<int, int>> told;
  const PlaytestReport report = RunPlaytest(figures, ShortGames(10, 50), [&](int done, int total) {
    told.emplace_back(done, total);
    return done < 2;
  });
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(report.games.size(), 2u);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 10}, {2, 10}}));

  // Told to go on after the last game, it is done, not cancelled.
  const PlaytestReport whole =
      RunPlaytest(figures, ShortGames(2, 50), [](int, int) { return true; });
  EXPECT_FALSE(whole.cancelled);
  EXPECT_EQ(whole.games.size(), 2u);
}

TEST(PlaytestTest, ReportFiguresOfItsGames) {
  struct Case {
    std::vector<std::uint64_t> lines;
    double mean;
    double median;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{7}, 7, 7},
      {{10, 1, 3}, 14.0 / 3, 3},
      {{1, 5, 3, 10}, 4.75, 4},
  };
  for (const Case& c : cases) {
    PlaytestReport report;
    for (const std::uint64_t lines : c.lines) {
      PlaytestGame game;
      game.lines = lines;
      game.score = 2 * lines;
      game.reachedLimit = lines >= 5;
      report.games.push_back(game);
    }
    EXPECT_DOUBLE_EQ(MeanLines(report), c.mean) << c.lines.size() << " games";
    EXPECT_DOUBLE_EQ(MedianLines(report), c.median) << c.lines.size() << " games";
    EXPECT_DOUBLE_EQ(MeanScore(report), 2 * c.mean) << c.lines.size() << " games";
    EXPECT_EQ(GamesAtLimit(report),
              std::count_if(c.lines.begin(), c.lines.end(), [](auto n) { return n >= 5; }));
  }
}

// The real engine plays the game that the playtest plays: same seed, same player.
class PlaytestAgainstEngine : public EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  // Moves the piece in play as the player says, with the game's own moves, each of which must
  // be accepted; then drops it and lets the clock land it.
  static void PlayPiece() {
    const Move move =
        ChooseMove(BoardOf(playfield),
                   PlayerPieceOf(pieceInPlay, gameFigures.records[pieceInPlay.figure - 1]));
    for (int t = 0; t < move.turnSteps; ++t) ASSERT_TRUE(TurnPiece(true));
    for (int t = 0; t > move.turnSteps; --t) ASSERT_TRUE(TurnPiece(false));
    for (int s = 0; s < move.shift; ++s) ASSERT_TRUE(MoveRight());
    for (int s = 0; s > move.shift; --s) ASSERT_TRUE(MoveLeft());
    DropPiece();
    ASSERT_EQ(pieceInPlay.turn, move.turn);
    ASSERT_EQ(pieceInPlay.column, move.column);
    ASSERT_EQ(pieceInPlay.row, move.row);
    bool landed = false;
    while (!landed) StepDown(landed);
  }
};

TEST_P(PlaytestAgainstEngine, PlaysTheGamesOwnRules) {
  constexpr int kPieces = 250;
  constexpr std::uint32_t kSeed = 11;
  const WORD startLevel = static_cast<WORD>(GetParam());

  // The engine, as the field window runs it: prepare the level, start, land, next level.
  SetLevel(startLevel);
  SetLines(LevelTable[startLevel].lines);
  SetScore(0);
  SeedRandom(kSeed);
  PrepareLevel(startLevel);
  ChooseNextFigure();
  NewPiece();
  WORD level = startLevel;
  int pieces = 0;
  int lines = 0;
  for (;;) {
    const int postsBefore = CountOf(GM_NEXTLEVEL);
    const WORD linesBefore = Lines();
    PlayPiece();
    if (HasFatalFailure()) return;
    platform_test::ProcessPending();
    lines += level == 0 ? Lines() - linesBefore : linesBefore - Lines();
    ++pieces;
    if (pieces == kPieces) break;
    NewPiece();
    const bool over = !FitsBelow();
    if (CountOf(GM_NEXTLEVEL) > postsBefore) {
      level = level >= 10 ? 1 : level + 1;
      SetLevel(level);
      PrepareLevel(level);
      CountAllowedFigures();
      NewPiece();
      SetLines(LevelTable[level].lines);
    }
    if (over) break;
  }

  PlaytestOptions options;
  options.level = startLevel;
  options.pieceLimit = kPieces;
  std::vector<FigureTally> tally;
  Board end;
  const PlaytestGame game = PlayPlaytestGame(TestFigureRecords(), options, kSeed, tally, &end);
  EXPECT_EQ(game.pieces, static_cast<std::uint64_t>(pieces));
  EXPECT_EQ(game.reachedLimit, pieces == kPieces);
  EXPECT_EQ(game.score, static_cast<std::uint64_t>(Score()))
      << "the test set's points stay below the score window's limit";
  EXPECT_EQ(game.level, level);
  EXPECT_EQ(end.rows, playfield.rows);
  if (level == startLevel) {
    EXPECT_EQ(game.lines, static_cast<std::uint64_t>(lines));
  }
  EXPECT_GT(game.lines, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaytestAgainstEngine, ::testing::Values(0, 1, 3, 5, 9),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

}  // namespace
