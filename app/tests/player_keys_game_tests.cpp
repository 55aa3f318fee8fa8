// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own keys in the running program: the keys of the settings file move, turn and
// drop the piece, the arrows and the space bar then do nothing, the mouse buttons keep their
// meaning, and a bad setting is reported at start with the default in its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

// Each case: the key pressed, and how the piece's column, turn and row change (the row by at
// least `rowsDown`).
struct KeyCase {
  const char* name;
  UINT key;
  int columnStep;
  int turnStep;
  int rowsDown;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class OwnKeysTest : public GameTest, public testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    settings_ =
        "[tumbix]\nlevels=on\nshadow=on\nkeyleft=A\nkeyright=d\nkeyturnleft=S\nkeyturnright="
        "W\nkeydrop=Enter\n";
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    playerKeys = kDefaultPlayerKeys;
    SetRepeatedKeys({VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN});
  }
};

TEST_P(OwnKeysTest, TheKeysOfTheSettingsMoveThePieceAndNoOthers) {
  const KeyCase& c = GetParam();
  ASSERT_TRUE(BoxTexts().empty());
  ASSERT_TRUE(Choose(kStartCommand));
  const FallingPiece before = pieceInPlay;
  Press(c.key);
  EXPECT_EQ(pieceInPlay.column, before.column + c.columnStep);
  EXPECT_EQ(pieceInPlay.turn, (before.turn + c.turnStep) % 4);
  if (c.rowsDown == 0) {
    EXPECT_EQ(pieceInPlay.row, before.row);
  } else {
    EXPECT_GE(pieceInPlay.row, before.row + c.rowsDown);
  }
  EXPECT_TRUE(running);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OwnKeysTest,
    testing::Values(KeyCase{"AMovesLeft", 'A', -1, 0, 0}, KeyCase{"DMovesRight", 'D', 1, 0, 0},
                    KeyCase{"STurnsBack", 'S', 0, 3, 0}, KeyCase{"WTurnsOn", 'W', 0, 1, 0},
                    KeyCase{"EnterDrops", VK_RETURN, 0, 0, 15},
                    KeyCase{"LeftArrowDoesNothing", VK_LEFT, 0, 0, 0},
                    KeyCase{"UpArrowDoesNothing", VK_UP, 0, 0, 0},
                    KeyCase{"SpaceBarDoesNothing", VK_SPACE, 0, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

// Each case: the mouse button, and how the piece's column and turn change.
struct ButtonCase {
  int button;
  int columnStep;
  int turnStep;
};

class OwnKeysMouseTest : public OwnKeysTest {};

TEST_F(OwnKeysMouseTest, TheMouseButtonsKeepTheirMeaning) {
  ASSERT_TRUE(Choose(kStartCommand));
  for (const ButtonCase& c : {ButtonCase{0, -1, 0}, ButtonCase{1, 1, 0}, ButtonCase{2, 0, 1}}) {
    const FallingPiece before = pieceInPlay;
    platform_test::Click(mainWindow, 200, 150, c.button);
    EXPECT_EQ(pieceInPlay.column, before.column + c.columnStep) << "button " << c.button;
    EXPECT_EQ(pieceInPlay.turn, (before.turn + c.turnStep) % 4) << "button " << c.button;
  }
}

class BadKeySettingTest : public GameTest {
 protected:
  void SetUp() override {
    settings_ = "[tumbix]\nlevels=on\nshadow=on\nkeyleft=Ctrl+A\nkeyright=L\n";
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    playerKeys = kDefaultPlayerKeys;
    SetRepeatedKeys({VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN});
  }
};

TEST_F(BadKeySettingTest, IsReportedAtStartAndTheDefaultMovesThePiece) {
  EXPECT_EQ(
      BoxTexts(),
      std::vector<std::string>{
          "Setting keyleft: \"Ctrl+A\" is not a key that can move the figures; Left is used."});
  ASSERT_TRUE(Choose(kStartCommand));
  const FallingPiece before = pieceInPlay;
  Press(VK_LEFT);
  EXPECT_EQ(pieceInPlay.column, before.column - 1);
  Press('L');
  EXPECT_EQ(pieceInPlay.column, before.column);
}

}  // namespace
