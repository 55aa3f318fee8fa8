// SPDX-License-Identifier: GPL-3.0-or-later
// The shadow bar: one block under every column the piece covers, placed under the playground.
#include <gtest/gtest.h>

#include <set>

#include "base/game_messages.h"
#include "views/shadow_bar.h"
#include "views/tests/view_fixture.h"

namespace view_test {
namespace {

class ShadowBarTest : public FieldFixture {
 protected:
  // Expects a block of `square` under exactly the visible columns in `columns`.
  void ExpectBar(const std::set<int>& columns, Square square) {
    for (int v = 0; v < width_; ++v) {
      const Square expected = columns.count(v) != 0 ? square : Square::kLightGreyGround;
      EXPECT_EQ(Name(SquareAt(shadowBar, 16 * v, 0)), Name(expected)) << "column " << v;
    }
  }
};

TEST_F(ShadowBarTest, MarksEveryColumnThePieceCoversWhateverItsHeight) {
  struct Case {
    std::array<std::uint8_t, 4> rows;
    int column;
    std::set<int> columns;
  };
  const Case cases[] = {
      {{0x4, 0x4, 0x4, 0x4}, 5, {5}},     // one column, four rows high
      {{0, 0xF, 0, 0}, 3, {2, 3, 4, 5}},  // four columns, one row
      {{0x8, 0x1, 0x8, 0}, 9, {8, 11}},   // two columns at the right wall, rows apart
      {{0x1, 0x1, 0, 0}, -1, {1}},        // box reaching past the left wall
  };
  MakeField(12, 20, true);
  for (const Case& c : cases) {
    pieceInPlay = PieceAt(12, c.rows, c.column, 5, RedBlock());
    SendMessage(playground, GM_NEWPIECE, 0, 0);
    ExpectBar(c.columns, Square::kRedBlock);
  }
}

TEST_F(ShadowBarTest, FollowsMovesAndIsEmptyAfterStopUntilTheNextPiece) {
  MakeField(10, 12, true);
  pieceInPlay = PieceAt(10, {0, 0xC, 0xC, 0}, 4, 3, BlueBlock());
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  ExpectBar({3, 4}, Square::kBlueBlock);
  pieceInPlay = PieceAt(10, {0, 0xC, 0xC, 0}, 2, 3, BlueBlock());
  SendMessage(playground, GM_MOVEPIECE, 0, 0);
  ExpectBar({1, 2}, Square::kBlueBlock);

  SendMessage(playground, GM_STOP, 0, 0);
  // The bar is repainted from the message loop, not at once.
  const RECT pending = platform_test::UpdateRect(shadowBar);
  EXPECT_EQ(pending.right - pending.left, 10 * 16);
  platform_test::ProcessPending();
  ExpectBar({}, Square::kBlueBlock);

  pieceInPlay = PieceAt(10, {0x8, 0, 0, 0}, 6, 3, RedBlock());
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  ExpectBar({5}, Square::kRedBlock);
}

TEST_F(ShadowBarTest, StaysUnderThePlaygroundAfterNewMetrics) {
  MakeField(12, 20, true);
  playfield.width = 7;
  SetWallMasks(7);
  SetWindowWord(field_, 0, 7);
  SetWindowWord(field_, 2, 9);
  SendMessage(playground, GM_SETMETRICS, 0, 0);

  RECT ground, bar;
  GetWindowRect(playground, &ground);
  GetWindowRect(shadowBar, &bar);
  EXPECT_EQ(bar.left, ground.left);
  EXPECT_EQ(bar.right, ground.right);
  EXPECT_EQ(bar.top, ground.bottom + 2);
  EXPECT_EQ(bar.bottom - bar.top, kShadowBarHeight);
  RECT client;
  GetClientRect(shadowBar, &client);
  EXPECT_EQ(client.right, 7 * 16);
  EXPECT_EQ(client.bottom, 16);
}

TEST_F(ShadowBarTest, MoveTouchesOnlyThePieceAndTheBar) {
  MakeField(12, 20, true);
  pieceInPlay = PieceAt(12, {0, 0x6, 0xC, 0}, 5, 6, RedBlock());  // an S over three columns
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  pieceInPlay = PieceAt(12, {0, 0x6, 0xC, 0}, 5, 7, RedBlock());  // one row down
  platform_test::ResetCounts();
  SendMessage(playground, GM_MOVEPIECE, 0, 0);

  // The playground erases four blocks and paints four; the bar is cleared (16 pixels high,
  // 12 cells wide) and gets three blocks. Nothing else is drawn.
  const auto& counts = platform_test::Counts();
  EXPECT_EQ(counts.patBlts, 4);
  EXPECT_EQ(counts.bitBlts, 4 + 3);
  EXPECT_EQ(counts.textOuts, 0);
  EXPECT_EQ(counts.pixels, (4 + 4 + 3) * 16 * 16 + 12 * 16 * 16);
  ExpectBar({4, 5, 6}, Square::kRedBlock);
}

}  // namespace
}  // namespace view_test
