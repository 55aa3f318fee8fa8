// SPDX-License-Identifier: GPL-3.0-or-later
// The field window runs whole games in the real program: pieces fall on the clock's ticks and
// land, rows vanish, levels advance, the game is paused, stopped, aborted and ends.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"
#include "views/field_window.h"

namespace {

using FieldWindowTest = GameTest;

// The visible columns the piece in play covers.
std::vector<int> PieceColumns() {
  std::uint32_t bits = 0;
  for (std::uint32_t mask : pieceInPlay.masks) bits |= mask;
  std::vector<int> columns;
  for (int v = 0; v < playfield.width; ++v) {
    if ((bits >> (playfield.width - v) & 1) != 0) columns.push_back(v);
  }
  return columns;
}

// The visible row of the piece's lowest block.
int PieceBottom() { return pieceInPlay.row + LowestBoxRow(pieceInPlay) - kTopVisibleRow; }

// Fills visible row y but for the columns the piece in play covers.
void FillRowBesidePiece(int y) {
  const std::vector<int> gap = PieceColumns();
  for (int v = 0; v < playfield.width; ++v) {
    if (std::find(gap.begin(), gap.end(), v) == gap.end()) SetBlock(v, y, 1);
  }
}

bool RowEmpty(int y) { return playfield.rows[y + kTopVisibleRow] == playfield.walls; }

TEST_F(FieldWindowTest, APieceFallsOneRowATickAndLandsOnTheTickAfterItRests) {
  ASSERT_TRUE(Choose(kStartCommand));
  ASSERT_TRUE(running);
  EXPECT_EQ(PieceBottom(), 0);
  const int height = playfield.height;
  for (int y = 1; y < height; ++y) {
    Tick();
    ASSERT_EQ(PieceBottom(), y);
  }
  Tick();  // cannot fall: rests
  EXPECT_EQ(PieceBottom(), height - 1);
  EXPECT_EQ(Score(), 0);
  Tick();  // lands; a new piece stands at the top
  EXPECT_GT(Score(), 0);
  EXPECT_EQ(PieceBottom(), 0);
  EXPECT_NE(playfield.rows[height - 1 + kTopVisibleRow], playfield.walls);
}

TEST_F(FieldWindowTest, TicksOfTheLevelTimerSpeedUpOnlyTheTraditionalMode) {
  ASSERT_TRUE(Choose(kTraditionalCommand));
  ASSERT_TRUE(Choose(kStartCommand));
  const UINT before = platform_test::TimerPeriod(fieldWindow, kClockTimer);
  TickLevelTimer();
  EXPECT_LT(platform_test::TimerPeriod(fieldWindow, kClockTimer), before);
}

TEST_F(FieldWindowTest, FullRowsVanishAndCountDown) {
  ASSERT_TRUE(Choose(kStartCommand));
  FillRowBesidePiece(playfield.height - 1);
  FillRowBesidePiece(playfield.height - 2);
  SetBlock(0, playfield.height - 3, 1);  // a block above moves down with the rows
  Press(VK_SPACE);
  TickUntilLanded();
  EXPECT_EQ(Lines(), LevelTable[1].lines - 2);
  EXPECT_TRUE(RowEmpty(playfield.height - 2));
  EXPECT_EQ(playfield.cells[playfield.height - 1 + kTopVisibleRow][kFirstVisibleColumn], 1);
}

// Each case: the level played, and the level and lines shown once its last line is gone.
struct LevelStep {
  WORD level;
  WORD next;
};

class NextLevelTest : public FieldWindowTest, public testing::WithParamInterface<LevelStep> {};

TEST_P(NextLevelTest, TheLastLineOfALevelPreparesTheNext) {
  SendMessage(fieldWindow, GM_SETLEVEL, GetParam().level, 0);
  // Start prepares the level's field from the game's seed; then it is emptied and one line left.
  ASSERT_TRUE(Choose(kStartCommand));
  ResetPlayfield();
  SendMessage(linesWindow, GM_SETVALUE, 1, 0);
  FillRowBesidePiece(playfield.height - 1);
  Press(VK_SPACE);
  TickUntilLanded();
  EXPECT_EQ(Level(), GetParam().next);
  EXPECT_EQ(currentLevel, GetParam().next);
  EXPECT_EQ(Lines(), LevelTable[GetParam().next].lines);
  EXPECT_TRUE(running);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         testing::Values(LevelStep{1, 2}, LevelStep{5, 6}, LevelStep{10, 1}));

TEST_F(FieldWindowTest, EscapeStopsAtOnceThenSaysTheGameWasAborted) {
  ASSERT_TRUE(Choose(kStartCommand));
  bool runningWhileBoxShown = true;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox&) {
    runningWhileBoxShown = running;
    return IDOK;
  });
  Press(VK_ESCAPE);
  EXPECT_FALSE(runningWhileBoxShown);
  EXPECT_FALSE(running);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Game aborted!"});
  EXPECT_TRUE(platform_test::ShownDialogs().empty());  // no Hall of Fame entry
  EXPECT_FALSE(Greyed(kStartCommand));
}

// Blocks in the piece's columns right under it: the piece rests and lands where it stands, and
// the next piece has no room.
void BlockUnderPiece() {
  for (int v : PieceColumns()) SetBlock(v, PieceBottom() + 1, 1);
}

TEST_F(FieldWindowTest, ANewPieceWithoutRoomEndsTheGame) {
  ASSERT_TRUE(Choose(kStartCommand));
  BlockUnderPiece();
  TickUntilLanded();
  EXPECT_FALSE(running);
  // The program's directory here holds no Hall of Fame, which the game's end tells.
  const std::string noHallOfFame = "Highscore (" + (directory_.path() / "tumbix.hsc").string() +
                                   ") cannot be read: No such file or directory.";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"That's it!", noHallOfFame}));
  EXPECT_FALSE(Greyed(kStartCommand));
  EXPECT_TRUE(Greyed(kStopCommand));
}

TEST_F(FieldWindowTest, KeysAndTicksDoNothingWhilePaused) {
  ASSERT_TRUE(Choose(kStartCommand));
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  const FallingPiece before = pieceInPlay;
  Tick();
  for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE}) Press(key);
  Press(VK_SPACE);
  EXPECT_EQ(pieceInPlay.row, before.row);
  EXPECT_EQ(pieceInPlay.column, before.column);
  EXPECT_EQ(pieceInPlay.turn, before.turn);
  EXPECT_TRUE(running);
  EXPECT_TRUE(BoxTexts().empty());
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  Tick();
  EXPECT_EQ(pieceInPlay.row, before.row + 1);
}

TEST_F(FieldWindowTest, KeysAndTicksDoNothingWhileIdle) {
  const Playfield before = playfield;
  Tick();
  for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE}) Press(key);
  Press(VK_SPACE);
  EXPECT_EQ(playfield.rows, before.rows);
  EXPECT_FALSE(running);
  EXPECT_TRUE(BoxTexts().empty());
}

// Ticks count only while a game is played: in every other state the field window holds its
// timers, so that nothing wakes the program while nothing can move.
TEST_F(FieldWindowTest, TimersAreHeldWhileNoGameIsPlayed) {
  EXPECT_TRUE(platform_test::TimersHeld(fieldWindow));
  ASSERT_TRUE(Choose(kTraditionalCommand));
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, kLevelTimer), 4000u);  // set, but held
  EXPECT_TRUE(platform_test::TimersHeld(fieldWindow));
  ASSERT_TRUE(Choose(kStartCommand));
  EXPECT_FALSE(platform_test::TimersHeld(fieldWindow));
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  EXPECT_TRUE(platform_test::TimersHeld(fieldWindow));
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  EXPECT_FALSE(platform_test::TimersHeld(fieldWindow));
  ASSERT_TRUE(Choose(kStopCommand));
  EXPECT_TRUE(platform_test::TimersHeld(fieldWindow));
}

// The clock keeps its rhythm through a pause, as if its ticks had come and been ignored: a pause
// neither brings the next row sooner nor puts it off.
TEST_F(FieldWindowTest, APauseKeepsTheClocksRhythm) {
  platform_test::StopClock();
  ASSERT_TRUE(Choose(kStartCommand));  // level 1: a row every 500 ms, the first at 500
  const int row = pieceInPlay.row;
  platform_test::RunFor(400);
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  platform_test::RunFor(50);
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  platform_test::RunFor(49);
  EXPECT_EQ(pieceInPlay.row, row);
  platform_test::RunFor(1);
  EXPECT_EQ(pieceInPlay.row, row + 1);
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);
  platform_test::RunFor(10000);
  EXPECT_EQ(pieceInPlay.row, row + 1);
  SendMessage(fieldWindow, GM_PAUSE, 0, 0);  // at 10500, when a tick falls due
  platform_test::RunFor(0);
  EXPECT_EQ(pieceInPlay.row, row + 2);
}

TEST_F(FieldWindowTest, ThePauseCommandHoldsTheGameWhileItsBoxIsOpen) {
  ASSERT_TRUE(Choose(kStartCommand));
  const int row = pieceInPlay.row;
  bool pausedWhileShown = false;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox& box) {
    pausedWhileShown = paused;
    EXPECT_EQ(box.text, "P A U S E");
    platform_test::FireTimer(fieldWindow, kClockTimer);
    platform_test::ProcessPending();
    return IDOK;
  });
  ASSERT_TRUE(Choose(kPauseCommand));
  EXPECT_TRUE(pausedWhileShown);
  EXPECT_FALSE(paused);
  EXPECT_EQ(pieceInPlay.row, row);
}

TEST_F(FieldWindowTest, StopKeepsTheLevelReachedAndPreparesIt) {
  SendMessage(fieldWindow, GM_SETLEVEL, 3, 0);
  ASSERT_TRUE(Choose(kStartCommand));
  SendMessage(fieldWindow, GM_NEXTLEVEL, 0, 0);
  SendMessage(fieldWindow, GM_NEXTLEVEL, 0, 0);
  SendMessage(scoreWindow, GM_SETVALUE, 120, 0);
  SeedRandom(99);
  ASSERT_TRUE(Choose(kStopCommand));
  EXPECT_EQ(Level(), 5);
  EXPECT_EQ(Lines(), 15);
  EXPECT_EQ(Score(), 0);
  const auto stopped = playfield.rows;
  SeedRandom(99);
  PrepareLevel(5);
  EXPECT_EQ(stopped, playfield.rows);
  ResetPlayfield();
  EXPECT_NE(stopped, playfield.rows) << "level 5 has a pattern";
}

TEST_F(FieldWindowTest, TheSameSizeAgainChangesNothing) {
  const Playfield before = playfield;
  RECT frameBefore;
  GetWindowRect(fieldWindow, &frameBefore);
  SetBlock(0, 5, 1);  // a prepared field would lose it
  const auto withBlock = playfield.rows;
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(12, 20));
  EXPECT_EQ(playfield.rows, withBlock);
  EXPECT_EQ(playfield.width, before.width);
  RECT frame;
  GetWindowRect(fieldWindow, &frame);
  EXPECT_EQ(frame.right - frame.left, frameBefore.right - frameBefore.left);
  EXPECT_EQ(frame.bottom - frame.top, frameBefore.bottom - frameBefore.top);
}

TEST_F(FieldWindowTest, ANewSizeResizesFieldPlaygroundAndShadowBar) {
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(29, 22));
  EXPECT_EQ(GetWindowWord(fieldWindow, 0), 29);
  EXPECT_EQ(GetWindowWord(fieldWindow, 2), 22);
  EXPECT_EQ(playfield.width, 29);
  EXPECT_EQ(playfield.height, 22);
  RECT frame;
  GetWindowRect(fieldWindow, &frame);
  EXPECT_EQ(frame.right - frame.left, 29 * 16 + 34);
  EXPECT_EQ(frame.bottom - frame.top, 22 * 16 + 52 + GetSystemMetrics(SM_CYCAPTION));
  RECT client;
  GetClientRect(playground, &client);
  EXPECT_EQ(client.right, 29 * 16);
  EXPECT_EQ(client.bottom, 22 * 16);
  GetClientRect(shadowBar, &client);
  EXPECT_EQ(client.right, 29 * 16);
}

// The cells of level 4's table on a W by H field: two legs in the lower half and a top above
// them (the pattern draws no random places, only colours).
bool InTablePattern(int width, int height, int v, int y) {
  const int legs = (width - 6) / 2;
  const int top = (height - 1) / 2;
  if (y > top) return v == legs || v == legs + 5;
  return y == top && v >= 2 && v <= width - 3;
}

// Field sizes that level 4 is prepared at after 12 by 20. Columns: width, height.
struct NewSize {
  int width;
  int height;
};
constexpr NewSize kNewSizes[] = {{20, 15}, {10, 22}, {6, 6}, {29, 22}};

// Level 4 prepared at 12 by 20, then the field set to `size`.
void PrepareLevelFourThenResize(const NewSize& size) {
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(12, 20));
  SendMessage(fieldWindow, GM_SETLEVEL, 4, 0);
  platform_test::ProcessPending();
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(size.width, size.height));
  platform_test::ProcessPending();
}

// The model: the field is prepared anew for the new size.
TEST_F(FieldWindowTest, APreparedLevelIsPreparedAgainForTheNewSize) {
  for (const NewSize& size : kNewSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height));
    PrepareLevelFourThenResize(size);
    for (int y = 0; y < size.height; ++y) {
      for (int v = 0; v < size.width; ++v) {
        const bool block = playfield.cells[y + kTopVisibleRow][v + kFirstVisibleColumn] != 0;
        ASSERT_EQ(block, InTablePattern(size.width, size.height, v, y))
            << "cell " << v << ", " << y;
      }
    }
  }
}

// The painting: the playground shows exactly that field, not the old size's pattern.
TEST_F(FieldWindowTest, ThePlaygroundShowsTheFieldPreparedForTheNewSize) {
  constexpr COLORREF kEmpty = RGB(192, 192, 192);
  for (const NewSize& size : kNewSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height));
    PrepareLevelFourThenResize(size);
    for (int y = 0; y < size.height; ++y) {
      for (int v = 0; v < size.width; ++v) {
        const COLORREF centre = platform_test::ClientPixel(playground, 16 * v + 8, 16 * y + 8);
        ASSERT_EQ(centre != kEmpty, InTablePattern(size.width, size.height, v, y))
            << "cell " << v << ", " << y;
      }
    }
  }
}

// Each case: shadowing on, and the field window's height without the caption.
struct SizeCase {
  bool shadow;
  int height;
};

class FieldSizeTest : public FieldWindowTest, public testing::WithParamInterface<SizeCase> {
 protected:
  void SetUp() override {
    settings_ = std::string("[tumbix]\nshadow=") + (GetParam().shadow ? "on" : "off") + "\n";
    FieldWindowTest::SetUp();
  }
};

TEST_P(FieldSizeTest, ANewFieldWindowHasTheSizeOfTwelveByTwenty) {
  RECT frame;
  GetWindowRect(fieldWindow, &frame);
  EXPECT_EQ(frame.right - frame.left, 226);
  EXPECT_EQ(frame.bottom - frame.top, GetParam().height + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(shadowBar != nullptr, GetParam().shadow);
  RECT bar{};
  if (shadowBar != nullptr) {
    GetWindowRect(shadowBar, &bar);
    POINT corner{bar.left, bar.top};
    ScreenToClient(fieldWindow, &corner);
    EXPECT_EQ(corner.x, 15);
    EXPECT_EQ(corner.y, 20 * 16 + 19);
  }
}

INSTANTIATE_TEST_SUITE_P(Shadow, FieldSizeTest,
                         testing::Values(SizeCase{false, 354}, SizeCase{true, 372}));

}  // namespace

namespace {

// A Demo plays on its own timer, ends at any key, gives back the level it started at and never
// asks for a box or a Hall of Fame entry.
TEST_F(FieldWindowTest, ADemoPlaysOnItsTimerAndAnyKeyEndsIt) {
  ASSERT_TRUE(Choose(kDemoCommand));
  ASSERT_TRUE(running && demo);
  EXPECT_TRUE(Greyed(kStartCommand));
  EXPECT_TRUE(Greyed(kDemoCommand));
  EXPECT_FALSE(Greyed(kStopCommand));
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, kDemoTimer), kDemoStepPeriod);
  // The Demo's steps bring the piece down to the floor; the clock lands it.
  for (int step = 0; step < 20; ++step) {
    platform_test::FireTimer(fieldWindow, kDemoTimer);
    platform_test::ProcessPending();
  }
  EXPECT_EQ(PieceBottom(), playfield.height - 1) << "the Demo dropped the piece";
  TickUntilLanded();
  EXPECT_GT(Score(), 0);

  Press('A');
  EXPECT_FALSE(running);
  EXPECT_FALSE(demo);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, kDemoTimer), 0u);
  EXPECT_EQ(Score(), 0) << "the field is prepared again";
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(Greyed(kDemoCommand));
}

TEST_F(FieldWindowTest, ADemoThatEndsEntersNoHallOfFame) {
  ASSERT_TRUE(Choose(kDemoCommand));
  BlockUnderPiece();
  TickUntilLanded();
  TickUntilLanded();
  platform_test::ProcessPending();
  EXPECT_FALSE(running);
  EXPECT_FALSE(demo);
  EXPECT_TRUE(BoxTexts().empty()) << "no \"That's it!\"";
  EXPECT_TRUE(platform_test::ShownDialogs().empty()) << "no Hall of Fame entry";
}

}  // namespace
