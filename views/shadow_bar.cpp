// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/shadow_bar.h"

#include <cstdint>

#include "base/game_messages.h"
#include "base/window_helpers.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "views/block_painters.h"

namespace {

// The columns the piece in play covers, in the layout of the row masks (visible column v is
// bit W - v): the union of its four box rows. 0 while no piece is shown.
std::uint32_t shadowMask = 0;

// Walks the visible columns 0 to W - 1 from bit W (the left wall shifted out of the way) down
// to bit 1, never touching the wall bits.
void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  int column = 0;
  for (std::uint32_t columnBit = playfield.walls >> 1; columnBit > 1; columnBit >>= 1, ++column) {
    if ((shadowMask & columnBit) != 0) PaintBlock(dc, pieceInPlay.bitmap, column, 0, kBlockSize);
  }
  EndPaint(window, &paint);
}

// The bar is repainted empty from the message loop.
void OnStop(HWND window) {
  shadowMask = 0;
  InvalidateRect(window, nullptr, TRUE);
}

// Stands 2 pixels below the playground, as wide as it and with the same left edge, so that its
// blocks lie under the playground's columns.
void OnSetMetrics(HWND window) {
  RECT client;
  GetClientRect(playground, &client);
  RECT frame;
  GetWindowRect(playground, &frame);
  POINT topLeft{frame.left, frame.top};
  POINT bottomRight{frame.right, frame.bottom};
  HWND field = GetParent(window);
  ScreenToClient(field, &topLeft);
  ScreenToClient(field, &bottomRight);
  MoveWindow(window, topLeft.x, bottomRight.y + 2, client.right + 2, kShadowBarHeight, TRUE);
}

void OnPiece(HWND window) {
  shadowMask =
      pieceInPlay.masks[0] | pieceInPlay.masks[1] | pieceInPlay.masks[2] | pieceInPlay.masks[3];
  RepaintNow(window);
}

}  // namespace

LRESULT SHADOWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: shadowMask = 0; return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case GM_STOP: OnStop(window); return 0;
    case GM_SETMETRICS: OnSetMetrics(window); return 0;
    case GM_NEWPIECE:
    case GM_MOVEPIECE: OnPiece(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
