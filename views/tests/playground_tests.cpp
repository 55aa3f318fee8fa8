// SPDX-License-Identifier: GPL-3.0-or-later
// The playground: cells and the piece painted on exact pixels, lean moves, and the messages it
// passes on to the shadow bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/game_messages.h"
#include "views/block_painters.h"
#include "views/tests/view_fixture.h"

namespace view_test {
namespace {

class PlaygroundTest : public FieldFixture {};

// Every visible cell gets a figure number from a pattern with empty cells, both figures and
// a cell whose high byte is set (only the low byte names the figure).
void FillPattern(int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int v = 0; v < width; ++v) {
      const int colour = (v + 2 * y) % 3;
      if (colour != 0) SetBlock(v, y, static_cast<std::uint16_t>(colour));
    }
  }
  playfield.cells[kTopVisibleRow][kFirstVisibleColumn] = 0x0101;
}

TEST_F(PlaygroundTest, FullRepaintPaintsEveryCellFromItsFigureNumber) {
  struct Size {
    int width, height;
  };
  for (Size size : {Size{12, 20}, Size{6, 6}, Size{29, 22}}) {
    SCOPED_TRACE(testing::Message() << size.width << " by " << size.height);
    platform_test::Reset();
    MakeField(size.width, size.height, false);
    FillPattern(size.width, size.height);
    platform_test::ResetCounts();
    RepaintPlayground();
    ExpectField({}, Square::kRedBlock);
    // Rows 3 to H + 3 and columns 3 to W + 3 are walked; the last row and column fall outside
    // the client area and draw nothing, so every visible cell is drawn exactly once.
    const auto& counts = platform_test::Counts();
    EXPECT_EQ(counts.bitBlts + counts.patBlts, size.width * size.height);
    // The layer's erase of the update region and the cells: each pixel twice, none beyond.
    EXPECT_EQ(counts.pixels, 2L * size.width * size.height * 16 * 16);
  }
}

TEST_F(PlaygroundTest, PaintRequestPaintsOnlyTheCellsOfItsRectangle) {
  MakeField(12, 20, false);
  FillPattern(12, 20);
  RepaintPlayground();
  platform_test::ResetCounts();
  // Cell (2, 3) exactly: its right and bottom edges lie on the grid, which takes one more
  // column and row.
  const RECT cell{32, 48, 48, 64};
  InvalidateRect(playground, &cell, TRUE);
  platform_test::ProcessPending();
  const auto& counts = platform_test::Counts();
  // The walk covers four cells, but three lie outside the update region and draw nothing: the
  // erase and the one cell are all that change.
  EXPECT_EQ(counts.bitBlts + counts.patBlts, 1);
  EXPECT_EQ(counts.pixels, 2 * 16 * 16);
  ExpectField({}, Square::kRedBlock);
}

TEST_F(PlaygroundTest, NewPieceInTheHiddenRowsShowsOnlyItsVisibleRows) {
  MakeField(12, 20, false);
  // A vertical bar of four in box column 1, its top three rows hidden.
  pieceInPlay = PieceAt(12, {4, 4, 4, 4}, 5, 0, RedBlock());
  platform_test::ResetCounts();
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  EXPECT_EQ(CellsOf(pieceInPlay, 12), (std::vector<std::pair<int, int>>{{5, 0}}));
  ExpectField({{5, 0}}, Square::kRedBlock);
  // Nothing is erased for a new piece.
  EXPECT_EQ(platform_test::Counts().patBlts, 0);
}

TEST_F(PlaygroundTest, PieceAtOrPastTheLeftWallIsPaintedInItsColumns) {
  struct Case {
    int width;
    int column;  // box column k lies in visible column column - 1 + k
    std::array<std::uint8_t, 4> rows;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {12, 1, {0, 0xC, 0x8, 0}, {{0, 2}, {1, 2}, {0, 3}}},
      {12, 0, {0, 0x6, 0x4, 0}, {{0, 2}, {1, 2}, {0, 3}}},
      {12, -1, {0, 0x3, 0x2, 0}, {{0, 2}, {1, 2}, {0, 3}}},
      {6, -1, {0x1, 0x1, 0x1, 0x1}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {29, -1, {0x2, 0x3, 0, 0}, {{0, 1}, {0, 2}, {1, 2}}},
      // Two columns past the wall on the widest field: the box starts above the masks' bits.
      {29, -2, {0x1, 0x1, 0, 0}, {{0, 1}, {0, 2}}},
      // At the right wall.
      {12, 12, {0x8, 0x8, 0, 0}, {{11, 1}, {11, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " column " << c.column);
    platform_test::Reset();
    MakeField(c.width, 10, false);
    pieceInPlay = PieceAt(c.width, c.rows, c.column, 4, BlueBlock());
    ASSERT_EQ(CellsOf(pieceInPlay, c.width), c.cells);
    SendMessage(playground, GM_NEWPIECE, 0, 0);
    ExpectField(c.cells, Square::kBlueBlock);
  }
}

TEST_F(PlaygroundTest, MoveErasesTheOldBlocksWithLightGreyAndPaintsTheNewOnes) {
  MakeField(12, 20, false);
  FillPattern(12, 20);
  // Room for the piece: rows 3 to 7 empty.
  for (int y = 3; y <= 7; ++y) {
    for (int v = 0; v < 12; ++v) playfield.cells[y + 3][v + 3] = 0;
  }
  RepaintPlayground();
  pieceInPlay = PieceAt(12, {0, 0xE, 0x4, 0}, 4, 7, RedBlock());  // a T in rows 5 and 6
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  const auto before = CellsOf(pieceInPlay, 12);

  pieceInPlay = PieceAt(12, {0, 0xE, 0x4, 0}, 5, 6, RedBlock());  // right and up one
  platform_test::ResetCounts();
  SendMessage(playground, GM_MOVEPIECE, 0, 0);
  const auto after = CellsOf(pieceInPlay, 12);
  ExpectField(after, Square::kRedBlock);
  for (auto [v, y] : before) {
    if (std::find(after.begin(), after.end(), std::pair{v, y}) == after.end()) {
      EXPECT_EQ(Name(SquareAt(playground, 16 * v, 16 * y)), Name(Square::kLightGreyGround));
    }
  }
  // Only the four old and the four new places were touched.
  const auto& counts = platform_test::Counts();
  EXPECT_EQ(counts.patBlts, 4);
  EXPECT_EQ(counts.bitBlts, 4);
  EXPECT_EQ(counts.fillRects, 0);
  EXPECT_EQ(counts.pixels, 8 * 16 * 16);
}

TEST_F(PlaygroundTest, TurnInPlaceErasesAndRepaintsWithinItsBox) {
  MakeField(12, 20, false);
  pieceInPlay = PieceAt(12, {0, 0xF, 0, 0}, 5, 6, BlueBlock());
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  pieceInPlay = PieceAt(12, {0x4, 0x4, 0x4, 0x4}, 5, 6, BlueBlock());
  SendMessage(playground, GM_MOVEPIECE, 0, 0);
  ExpectField(CellsOf(pieceInPlay, 12), Square::kBlueBlock);
}

TEST_F(PlaygroundTest, PaintRequestDrawsTheShownPieceOverTheCellsAndTellsTheShadowBar) {
  MakeField(12, 20, true);
  FillPattern(12, 20);
  pieceInPlay = PieceAt(12, {0, 0, 0xC, 0xC}, 5, 3, BlueBlock());
  for (auto [v, y] : CellsOf(pieceInPlay, 12)) playfield.cells[y + 3][v + 3] = 0;
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  SendMessage(shadowBar, GM_STOP, 0, 0);  // the bar empties; only the repaint can refill it
  platform_test::ProcessPending();
  ASSERT_EQ(Name(SquareAt(shadowBar, 16 * 4, 0)), Name(Square::kLightGreyGround));

  RepaintPlayground();
  ExpectField(CellsOf(pieceInPlay, 12), Square::kBlueBlock);
  EXPECT_EQ(Name(SquareAt(shadowBar, 16 * 4, 0)), Name(Square::kBlueBlock));
  EXPECT_EQ(Name(SquareAt(shadowBar, 16 * 5, 0)), Name(Square::kBlueBlock));
}

TEST_F(PlaygroundTest, StopLeavesTheBlocksUntilTheCellsAreRepainted) {
  MakeField(12, 20, false);
  pieceInPlay = PieceAt(12, {0, 0, 0xF, 0}, 5, 5, RedBlock());
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  const auto cells = CellsOf(pieceInPlay, 12);
  platform_test::ResetCounts();
  SendMessage(playground, GM_STOP, 0, 0);
  EXPECT_EQ(platform_test::Counts().pixels, 0);
  ExpectField(cells, Square::kRedBlock);
  RepaintPlayground();
  ExpectField({}, Square::kRedBlock);
}

TEST_F(PlaygroundTest, NewMetricsResizeThePlaygroundInPlace) {
  MakeField(12, 20, false);
  SetWindowWord(field_, 0, 8);
  SetWindowWord(field_, 2, 10);
  SendMessage(playground, GM_SETMETRICS, 0, 0);
  RECT frame;
  GetWindowRect(playground, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(field_, &corner);
  EXPECT_EQ(corner.x, 15);
  EXPECT_EQ(corner.y, 15);
  RECT client;
  GetClientRect(playground, &client);
  EXPECT_EQ(client.right, 8 * 16);
  EXPECT_EQ(client.bottom, 10 * 16);
}

TEST_F(PlaygroundTest, ViewsLetClicksFallThrough) {
  MakeField(12, 20, true);
  HWND next = CreateWindow("Next", "Scout", WS_CHILD | WS_VISIBLE, 230, 0, 80, 104, field_, 0,
                           ProgramInstance(), nullptr);
  HWND value = CreateWindow("Values", "Level", WS_CHILD | WS_VISIBLE, 230, 110, 80, 80, field_, 0,
                            ProgramInstance(), nullptr);
  for (HWND view : {playground, shadowBar, next, value}) {
    EXPECT_EQ(SendMessage(view, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  }
}

}  // namespace
}  // namespace view_test
