// SPDX-License-Identifier: GPL-3.0-or-later
// One game for every driver: games played in the real field window, by keys and by the Demo,
// are played again without windows from their recordings and reach the same pieces, lines and
// score; the replay the window game leaves beside the Hall of Fame is, byte for byte, the one
// the windowless game writes from the same events; a seed gives the same game every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/game_messages.h"
#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/playtest.h"
#include "engine/random.h"
#include "figures/figure_set.h"
#include "highscore/highscore_table.h"
#include "highscore/replay_file.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"
#include "views/field_window.h"

namespace {

std::string ShippedFigures() {
  std::ifstream file(TUMBIX_SOURCE_DIR "/resources/tumbix.fig", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Each case: the level the game starts at, whether the Demo plays it, and the seed.
struct DriverCase {
  const char* name;
  WORD level;
  bool demo;
  std::uint32_t seed;
};

void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

class OneGameTest : public GameTest, public testing::WithParamInterface<DriverCase> {
 protected:
  void SetUp() override {
    figures_ = ShippedFigures();
    fixedGameSeed = GetParam().seed;
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    fixedGameSeed.reset();
  }

  // Keys and ticks from a little generator of our own, more keys than ticks, so that pieces
  // are shifted and turned against walls and blocks before they land.
  void PlayByKeys(int steps) {
    static constexpr UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE};
    RandomSequence driver(GetParam().seed + 7);
    for (int i = 0; i < steps && running; ++i) {
      const int choice = driver.Below(9);
      if (choice < 5) {
        Press(kKeys[choice]);
      } else {
        Tick();
      }
    }
  }
  void PlayByDemo(int steps) {
    for (int i = 0; i < steps && running; ++i) {
      platform_test::FireTimer(fieldWindow, kDemoTimer);
      platform_test::ProcessPending();
      if (i % 2 == 0) Tick();
    }
  }
};

TEST_P(OneGameTest, TheWindowlessGameReachesWhatTheWindowReached) {
  const DriverCase& c = GetParam();
  SendMessage(fieldWindow, GM_SETLEVEL, c.level, 0);
  ASSERT_TRUE(Choose(c.demo ? kDemoCommand : kStartCommand));
  if (c.demo) {
    PlayByDemo(3000);
  } else {
    PlayByKeys(4000);
  }
  const Replay& recorded = GameRecording();
  ASSERT_EQ(recorded.seed, c.seed);
  ASSERT_EQ(recorded.level, c.level);
  ASSERT_FALSE(recorded.events.empty());
  const PlaytestGame again = ReplayRecordedGame(gameFigures.records, recorded);
  if (!c.demo) {
    EXPECT_FALSE(running) << "the keys play a game to its end";
  }
  if (running) {
    // Still running: the windowless game ran out of events where the window stands now.
    EXPECT_TRUE(again.reachedLimit);
    EXPECT_EQ(again.score, Score());
    EXPECT_EQ(again.lines, rowsRemoved);
    Choose(kStopCommand);
    return;
  }
  platform_test::ProcessPending();
  EXPECT_FALSE(again.reachedLimit) << "the game ended where the window's did";
  EXPECT_EQ(again.lines, recorded.lines);
  EXPECT_EQ(again.score, recorded.score);
  EXPECT_EQ(again.pieces, recorded.pieces);
  EXPECT_GT(again.pieces, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, OneGameTest,
                         testing::Values(DriverCase{"KeysAtLevel1", 1, false, 11},
                                         DriverCase{"KeysInTheTraditionalMode", 0, false, 12},
                                         DriverCase{"KeysOverScatteredBlocks", 6, false, 13},
                                         DriverCase{"KeysOverAStack", 10, false, 14},
                                         DriverCase{"DemoAtLevel1", 1, true, 15},
                                         DriverCase{"DemoOverRuns", 7, true, 16}),
                         [](const auto& test) { return std::string(test.param.name); });

class ReplayBesideHallTest : public GameTest {
 protected:
  void SetUp() override {
    figures_ = ShippedFigures();
    fixedGameSeed = 99;
    directory_.Write("tumbix.hsc", "");
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    fixedGameSeed.reset();
  }
  // Drops every piece at once: a short game that ends.
  void PlayToTheEnd() {
    ASSERT_TRUE(Choose(kStartCommand));
    for (int i = 0; i < 2000 && running; ++i) {
      Press(i % 3 == 0 ? VK_LEFT : VK_SPACE);
      Tick();
    }
    ASSERT_FALSE(running) << "the game did not end in 2000 ticks";
    platform_test::ProcessPending();
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
};

TEST_F(ReplayBesideHallTest, TheLastGamesReplayIsTheBytesTheWindowlessGameWrites) {
  PlayToTheEnd();
  const std::string written = Bytes(LastReplayPath());
  ASSERT_FALSE(written.empty()) << LastReplayPath();
  std::string reason;
  std::optional<Replay> read = ParseReplay(written, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->seed, 99u);
  Replay again = *read;
  const PlaytestGame game = ReplayRecordedGame(gameFigures.records, again);
  again.lines = game.lines;
  again.score = game.score;
  again.pieces = game.pieces;
  EXPECT_EQ(ReplayText(again), written);
  // The game entered the empty Hall of Fame: its entry has the same replay.
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].score, read->score);
  EXPECT_EQ(Bytes(EntryReplayPath(highscores[0])), written);
}

TEST_F(ReplayBesideHallTest, TheSameSeedPlaysTheSameFiguresAndAFreshOneAnother) {
  auto figuresOfAGame = [this] {
    std::vector<int> figures;
    EXPECT_TRUE(Choose(kStartCommand));
    for (int i = 0; i < 8 && running; ++i) {
      figures.push_back(pieceInPlay.figure);
      Press(VK_SPACE);
      TickUntilLanded();
    }
    Choose(kStopCommand);
    return figures;
  };
  const std::vector<int> first = figuresOfAGame();
  EXPECT_EQ(figuresOfAGame(), first);
  fixedGameSeed.reset();
  SendMessage(fieldWindow, GM_SETLEVEL, 1, 0);
  figuresOfAGame();
  const std::uint32_t seed = GameRecording().seed;
  figuresOfAGame();
  EXPECT_NE(GameRecording().seed, seed) << "each game without a fixed seed gets its own";
}

}  // namespace
