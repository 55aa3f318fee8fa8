// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/playground.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_helpers.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "views/block_painters.h"

namespace {

// The piece as it is drawn on the screen at this moment, and the reference that says whether
// one is drawn at all (empty after creation and after GM_STOP). A move erases exactly the
// shown copy before it takes the piece in play again.
FallingPiece shownCopy;
const FallingPiece* shownPiece = nullptr;

// The shadow bar follows the playground; with shadowing off shadowBar is 0 and the message
// goes nowhere.
void ForwardToShadowBar(UINT message) { SendMessage(shadowBar, message, 0, 0); }

HBRUSH ClassBrush(HWND window) {
  return reinterpret_cast<HBRUSH>(GetClassWord(window, GCW_HBRBACKGROUND));
}

void OnCreate(HWND window) {
  shownPiece = nullptr;
  SetAccessibleRole(window, AccessibleRole::kCanvas);
  SetAccessibleName(window, LoadText(kFieldName));
}

// The visible cell (v, y) holds a block.
bool Filled(int v, int y) {
  return (playfield.rows[y + kTopVisibleRow] >> (playfield.width - v) & 1) != 0;
}

// The field in words, for a screen reader: how high the stack stands, how many empty cells lie
// under blocks, and where the falling figure is: "Stack 5 of 20 rows high, 2 holes; figure 3
// falling in column 4, turn 1". Columns and turns are counted from 1.
void OnGetDescription(std::string* description) {
  const int width = playfield.width, height = playfield.height;
  int top = height, holes = 0;
  for (int v = 0; v < width; ++v) {
    bool under = false;
    for (int y = 0; y < height; ++y) {
      if (Filled(v, y)) {
        under = true;
        top = std::min(top, y);
      } else if (under) {
        ++holes;
      }
    }
  }
  char text[kTextBufferSize];
  int length =
      std::snprintf(text, sizeof text, LoadText(kStackDescription), height - top, height, holes);
  if (shownPiece != nullptr) {
    const std::uint32_t bits =
        shownCopy.masks[0] | shownCopy.masks[1] | shownCopy.masks[2] | shownCopy.masks[3];
    int leftmost = 0;
    while (leftmost < width && (bits >> (width - leftmost) & 1) == 0) ++leftmost;
    std::snprintf(text + length, sizeof text - std::size_t(length), LoadText(kFigureDescription),
                  int(shownCopy.figure), leftmost + 1, shownCopy.turn + 1);
  }
  *description = text;
}

// Paints the cells of the update rectangle, then the shown piece over them. The range takes
// one more column and row when right or bottom is a multiple of 16; clipping hides it.
void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const RECT& r = paint.rcPaint;
  HGDIOBJ previous = SelectObject(dc, ClassBrush(window));
  PaintCells(dc, r.left / kBlockSize + kFirstVisibleColumn, r.top / kBlockSize + kTopVisibleRow,
             (r.right + kBlockSize) / kBlockSize + kFirstVisibleColumn,
             (r.bottom + kBlockSize) / kBlockSize + kTopVisibleRow);
  SelectObject(dc, previous);
  if (shownPiece != nullptr) SendMessage(window, GM_NEWPIECE, 0, 0);
  EndPaint(window, &paint);
}

// The last piece's blocks stay until the cells are repainted.
void OnStop(HWND window) {
  shownPiece = nullptr;
  UpdateWindow(window);
  ForwardToShadowBar(GM_STOP);
  AccessibleDescriptionChanged(window);
}

// Takes the new size from the field window's words 0 (W) and 2 (H).
void OnSetMetrics(HWND window) {
  HWND field = GetParent(window);
  const int width = GetWindowWord(field, 0);
  const int height = GetWindowWord(field, 2);
  MoveChildKeepPos(window, width * kBlockSize + 2, height * kBlockSize + 2, FALSE);
  // The field has been prepared anew for its size: every cell is painted again, not only what
  // a larger window uncovers, so that nothing of the old size's pattern stays on the screen.
  InvalidateRect(window, nullptr, FALSE);
  ForwardToShadowBar(GM_SETMETRICS);
  UpdateWindow(window);
}

void ShowPieceInPlay(HDC dc) {
  shownCopy = pieceInPlay;
  shownPiece = &shownCopy;
  PaintPiece(dc, shownCopy);
}

void OnNewPiece(HWND window) {
  HDC dc = GetDC(window);
  ShowPieceInPlay(dc);
  ReleaseDC(window, dc);
  ForwardToShadowBar(GM_NEWPIECE);
  AccessibleDescriptionChanged(window);
}

// Only the places of the old and the new blocks are touched.
void OnMovePiece(HWND window) {
  HDC dc = GetDC(window);
  if (shownPiece != nullptr) {
    HGDIOBJ previous = SelectObject(dc, ClassBrush(window));
    ErasePiece(dc, shownCopy);
    SelectObject(dc, previous);
  }
  ShowPieceInPlay(dc);
  ReleaseDC(window, dc);
  ForwardToShadowBar(GM_MOVEPIECE);
  AccessibleDescriptionChanged(window);
}

}  // namespace

LRESULT PLAYGROUNDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case GM_STOP: OnStop(window); return 0;
    case GM_SETMETRICS: OnSetMetrics(window); return 0;
    case GM_NEWPIECE: OnNewPiece(window); return 0;
    case GM_MOVEPIECE: OnMovePiece(window); return 0;
    case WM_GETDESCRIPTION: OnGetDescription(reinterpret_cast<std::string*>(lParam)); return 1;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
