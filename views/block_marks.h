// SPDX-License-Identifier: GPL-3.0-or-later
// Block marks: a shape of its own inside each shipped block, in a tone that stands out from
// the block's face, so that blocks are told apart without their colours (and the light-grey
// block stands out from the field's grey). Off unless the player turns them on; the block
// painters draw them over every block they copy.
#pragma once

#include "platform/platform.h"

// Turns the marks on or off; the playground, the shadow bar and the next-figure window are
// painted again at once.
void SetBlockMarks(bool on);
bool BlockMarksShown();

// Draws the mark of the block whose bitmap is selected in `block` over the copy of it at pixel
// (x, y) of `target`, when marks are on and the block's face colour is one of the shipped
// blocks'. The brush selected in `target` stays as it was.
void PaintBlockMark(HDC target, HDC block, int x, int y);
