// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/block_painters.h"

#include <algorithm>

#include "base/window_helpers.h"
#include "engine/playfield.h"
#include "views/block_marks.h"

namespace {

// A memory context with a block's bitmap selected into it, the source of block copies; the
// bitmap is selected out again before the context goes.
class BlockSource {
 public:
  BlockSource(HDC target, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(target)), previous_(SelectObject(dc_, bitmap)) {}
  ~BlockSource() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  BlockSource(const BlockSource&) = delete;
  BlockSource& operator=(const BlockSource&) = delete;

  void CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, kBlockSize, kBlockSize, dc_, 0, 0, SRCCOPY);
    PaintBlockMark(target, dc_, x, y);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Calls place(x, y) with the top-left pixel of every block of the piece, walking the five
// visible columns column - 1 to column + 3 and in each the box rows from the bottom up.
//
// The column bit starts as the left-wall bit (walls - 1 is bit W + 1) moved to the box's
// leftmost column, bit W + 1 - column. It is 64 bits wide because on a 29-wide field a box
// standing two columns past the left wall (column -2, allowed when its two left box columns
// are empty) starts at bit 32, one above the masks' width.
template <typename Place>
void ForEachBlock(const FallingPiece& piece, Place place) {
  std::uint64_t columnBit = playfield.walls - 1;
  if (piece.column >= 0) {
    columnBit >>= piece.column;
  } else {
    columnBit <<= -piece.column;
  }
  for (int v = piece.column - 1; v <= piece.column + 3; ++v, columnBit >>= 1) {
    for (int k = 3; k >= 0; --k) {
      if ((piece.masks[k] & columnBit) != 0) {
        place(kBlockSize * v, kBlockSize * (piece.row - kTopVisibleRow + k));
      }
    }
  }
}

}  // namespace

void PaintBlock(HDC dc, HBITMAP bitmap, int x, int y, int step) {
  BlockSource(dc, bitmap).CopyTo(dc, x * step, y * step);
}

void PaintCells(HDC dc, int firstColumn, int firstRow, int endColumn, int endRow) {
  // An update rectangle larger than the field (a playground not yet resized to it) must not
  // read past the tables.
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  endRow = std::min(endRow, kFieldRows);
  endColumn = std::min(endColumn, kFieldColumns);
  for (int r = firstRow; r < endRow; ++r) {
    for (int x = firstColumn; x < endColumn; ++x) {
      const unsigned figure = playfield.cells[r][x] & 0xFF;
      const int left = kBlockSize * (x - kFirstVisibleColumn);
      const int top = kBlockSize * (r - kTopVisibleRow);
      if (figure == 0) {
        PatBlt(dc, left, top, kBlockSize, kBlockSize, PATCOPY);
      } else {
        PaintBlock(dc, GameFigureBitmap(figure), x - kFirstVisibleColumn, r - kTopVisibleRow,
                   kBlockSize);
      }
    }
  }
}

void PaintPiece(HDC dc, const FallingPiece& piece) {
  const BlockSource source(dc, piece.bitmap);
  ForEachBlock(piece, [&](int x, int y) { source.CopyTo(dc, x, y); });
}

void ErasePiece(HDC dc, const FallingPiece& piece) {
  ForEachBlock(piece, [&](int x, int y) { PatBlt(dc, x, y, kBlockSize, kBlockSize, PATCOPY); });
}

void PaintFigureTurn(HDC dc, const FigureRecord& figure, int turn) {
  // Row byte 0 (bits 24 to 31) is preview row 0; in a row byte bit 3 is preview column 0.
  const std::uint32_t mask = figure.turns[turn & 3];
  constexpr int kPreviewStep = 8;
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) {
      const std::uint32_t rowByte = mask >> (8 * (3 - q));
      if ((rowByte & (8u >> p)) != 0) {
        PaintBlock(dc, figure.bitmap, 1 + 2 * p, 1 + 2 * q, kPreviewStep);
      }
    }
  }
}

void ShowFigureTurn(HWND window, const FigureRecord& figure, int turn) {
  RepaintNow(window);
  HDC dc = GetDC(window);
  PaintFigureTurn(dc, figure, turn);
  ReleaseDC(window, dc);
}
