// SPDX-License-Identifier: GPL-3.0-or-later
// The 4 by 4 preview of a figure's turn and the next-figure window that shows one.
#include <gtest/gtest.h>

#include "engine/falling_piece.h"
#include "views/block_painters.h"
#include "views/tests/view_fixture.h"

namespace view_test {
namespace {

class PreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    RegisterOnce();
    parent_ = CreateWindow("TestField", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0,
                           ProgramInstance(), nullptr);
    // The next window's client area: 80 wide, as the main window makes it, without caption.
    next_ = CreateWindow("Next", "", WS_CHILD | WS_VISIBLE, 2, 2, 80, 80, parent_, 0,
                         ProgramInstance(), nullptr);
    ASSERT_NE(next_, nullptr);
    gameFigures = FigureSet{};
    nextFigure = 0;
    platform_test::ProcessPending();
  }
  void TearDown() override {
    platform_test::Reset();
    gameFigures = FigureSet{};
  }

  // Expects the 4 by 4 preview in `window` to show blocks exactly at the (p, q) of `blocks`,
  // and the margins left and above the preview to stay white.
  static void ExpectPreview(HWND window, std::uint16_t blocks, Square square) {
    for (int q = 0; q < 4; ++q) {
      for (int p = 0; p < 4; ++p) {
        const bool block = (blocks >> (4 * q + p) & 1) != 0;
        EXPECT_EQ(Name(SquareAt(window, 8 + 16 * p, 8 + 16 * q)),
                  Name(block ? square : Square::kWhiteGround))
            << "preview column " << p << " row " << q;
      }
    }
    for (int i = 0; i < 80; ++i) {
      EXPECT_EQ(platform_test::ClientPixel(window, i, 7), kWhite);
      EXPECT_EQ(platform_test::ClientPixel(window, 7, i), kWhite);
    }
  }

  static FigureRecord Figure(std::uint32_t turn0, std::uint32_t turn1, HBITMAP bitmap) {
    FigureRecord record;
    record.level = 1;
    record.turns = {turn0, turn1, 0, 0};
    record.bitmap = bitmap;
    return record;
  }

  HWND parent_ = nullptr;
  HWND next_ = nullptr;
};

// Bit 4q + p of the expectation is preview column p, row q.
TEST_F(PreviewTest, TurnShowsItsBlocksOnTheSixteenPixelGridAfterTheMargin) {
  struct Case {
    std::uint32_t mask;
    std::uint16_t blocks;
  };
  const Case cases[] = {
      {0x08000000, 0x0001},  // row byte 0 bit 3: top left
      {0x00000001, 0x8000},  // row byte 3 bit 0: bottom right
      {0x00010000, 0x0080},  // row byte 1 bit 0: column 3, row 1
      {0x0C0C0000, 0x0033},  // a square in the top left corner
      {0x04040404, 0x2222},  // a bar in column 1
      {0xF0F0F0F0, 0x0000},  // bits 4 to 7 are outside the box
      {0xF8F0F0F1, 0x8001}, {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    HWND preview = CreateWindow("TestField", "", WS_CHILD | WS_VISIBLE, 100, 100, 80, 80, parent_,
                                0, ProgramInstance(), nullptr);
    platform_test::ProcessPending();
    ShowFigureTurn(preview, Figure(0x0F0F0F0F, c.mask, RedBlock()), 1);
    ExpectPreview(preview, c.blocks, Square::kRedBlock);
    DestroyWindow(preview);
  }
}

TEST_F(PreviewTest, ShowingAnotherTurnClearsTheOldOne) {
  const FigureRecord figure = Figure(0x0F0F0F0F, 0x00060000, BlueBlock());
  ShowFigureTurn(next_, figure, 0);
  ExpectPreview(next_, 0xFFFF, Square::kBlueBlock);
  ShowFigureTurn(next_, figure, 1);
  ExpectPreview(next_, 0x0060, Square::kBlueBlock);
}

TEST_F(PreviewTest, NextWindowShowsTheNextFigureInItsFirstTurnAtEveryRepaint) {
  gameFigures.records = {Figure(0x0F000000, 0x04040404, RedBlock()),
                         Figure(0x00000C0C, 0x08080808, BlueBlock())};
  gameFigures.count = 2;
  nextFigure = 1;
  InvalidateRect(next_, nullptr, TRUE);
  platform_test::ProcessPending();
  ExpectPreview(next_, 0x3300, Square::kBlueBlock);

  // Uncovered later: the same figure again.
  InvalidateRect(next_, nullptr, TRUE);
  platform_test::ProcessPending();
  ExpectPreview(next_, 0x3300, Square::kBlueBlock);

  nextFigure = 0;
  InvalidateRect(next_, nullptr, TRUE);
  platform_test::ProcessPending();
  ExpectPreview(next_, 0x000F, Square::kRedBlock);
}

TEST_F(PreviewTest, NextWindowWithoutFiguresStaysWhite) {
  nextFigure = 3;
  InvalidateRect(next_, nullptr, TRUE);
  platform_test::ProcessPending();
  ExpectPreview(next_, 0, Square::kRedBlock);
}

}  // namespace
}  // namespace view_test
