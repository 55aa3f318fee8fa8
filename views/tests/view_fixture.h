// SPDX-License-Identifier: GPL-3.0-or-later
// What the views' tests share: two block bitmaps that are easy to tell apart, a field window
// that stands in for the engine's, a playfield of a chosen size and pieces placed on it, and a
// look at the blocks that landed in a window's backing image.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "figures/figure_set.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/marked_blocks.h"

namespace view_test {

using test_blocks::kBlue;
using test_blocks::kMarker;
using test_blocks::kRed;
inline constexpr COLORREF kLightGrey = RGB(192, 192, 192);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// What fills a 16 by 16 square of a window: one of the test blocks (each solid with a black
// marker pixel in its top-left corner, so that a block one pixel off is caught), a plain
// background, or anything else.
enum class Square { kRedBlock, kBlueBlock, kLightGreyGround, kWhiteGround, kOther };

Square SquareAt(HWND window, int x, int y);
std::string Name(Square square);

// Registers the views' classes, the test bitmaps and the test classes once.
void RegisterOnce();
HBITMAP RedBlock();
HBITMAP BlueBlock();

// A piece on a field of width `width`: rows[k] is box row k as a row nibble (bit 3 the
// leftmost box column), placed as the engine places shapes.
FallingPiece PieceAt(int width, std::array<std::uint8_t, 4> rows, int column, int row,
                     HBITMAP bitmap);

// The visible cells (v, y) that a piece's blocks occupy, by its box geometry.
std::vector<std::pair<int, int>> CellsOf(const FallingPiece& piece, int width);

// A field window of W by H cells with its playground at (15, 15) and, when asked, the shadow
// bar 2 pixels below the playground; the globals the views read are set to them.
class FieldFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void MakeField(int width, int height, bool withShadow);
  void MakeShadowBar();
  // Repaints the whole playground from the message loop's paint.
  void RepaintPlayground();
  // Expects the playground to show `pieceCells` as `pieceSquare` and every other visible
  // cell as the playfield's cells say.
  void ExpectField(const std::vector<std::pair<int, int>>& pieceCells, Square pieceSquare);
  Square CellSquare(int v, int y) const;

  HWND field_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace view_test
