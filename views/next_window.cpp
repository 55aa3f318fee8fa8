// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/next_window.h"

#include "engine/falling_piece.h"
#include "figures/figure_set.h"
#include "views/block_painters.h"

namespace {

// Until the figure file has been loaded the set is empty and there is nothing to show.
void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (nextFigure < gameFigures.records.size()) {
    PaintFigureTurn(dc, gameFigures.records[nextFigure], 0);
  }
  EndPaint(window, &paint);
}

}  // namespace

LRESULT NEXTWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
