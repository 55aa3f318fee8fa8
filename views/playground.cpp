// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/playground.h"

#include "base/game_messages.h"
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
}

}  // namespace

LRESULT PLAYGROUNDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: shownPiece = nullptr; return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case GM_STOP: OnStop(window); return 0;
    case GM_SETMETRICS: OnSetMetrics(window); return 0;
    case GM_NEWPIECE: OnNewPiece(window); return 0;
    case GM_MOVEPIECE: OnMovePiece(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
