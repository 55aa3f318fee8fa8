// SPDX-License-Identifier: GPL-3.0-or-later
// The block painters shared by the playground, the next-figure window, the figure viewer and
// the figure editor. A block is a 16 by 16 bitmap; in the playground the visible cell (v, y)
// occupies the client pixels 16v to 16v + 15 and 16y to 16y + 15.
#pragma once

#include "engine/falling_piece.h"
#include "figures/figure_set.h"
#include "platform/platform.h"

// Width and height of a block in pixels.
inline constexpr int kBlockSize = 16;

// Copies the 16 by 16 bitmap to pixel (x * step, y * step): step 16 places it on a field cell,
// step 8 on the half-cell grid of a preview.
void PaintBlock(HDC dc, HBITMAP bitmap, int x, int y, int step);

// Paints the cells of the playfield from cell column firstColumn and field row firstRow up to
// (not including) endColumn and endRow: a block for a figure number, the brush selected in the
// context for an empty cell.
void PaintCells(HDC dc, int firstColumn, int firstRow, int endColumn, int endRow);

// Paints the blocks of the piece with its bitmap; box rows in the hidden rows are clipped away.
void PaintPiece(HDC dc, const FallingPiece& piece);

// Fills the places of the piece's blocks with the brush selected in the context.
void ErasePiece(HDC dc, const FallingPiece& piece);

// Paints turn `turn` (0 to 3) of the figure as a 4 by 4 preview: the block of preview column p
// and row q lies at pixel (8 + 16p, 8 + 16q). Bits 4 to 7 of a row byte are not painted.
void PaintFigureTurn(HDC dc, const FigureRecord& figure, int turn);

// Clears the window to its own background at once and paints the preview into it. The blocks
// are drawn only now: the window's own paint handling does not draw them again.
void ShowFigureTurn(HWND window, const FigureRecord& figure, int turn);
