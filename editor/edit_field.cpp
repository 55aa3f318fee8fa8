// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/edit_field.h"

#include "editor/figure_editor.h"

namespace {

void OnPaint(HWND cell) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(cell, &paint);
  const bool set = GetWindowWord(cell, kCellState) != 0;
  FillRect(dc, &paint.rcPaint, GetStockObject(set ? LTGRAY_BRUSH : WHITE_BRUSH));
  EndPaint(cell, &paint);
}

void OnLeftButtonDown(HWND cell) {
  const bool set = GetWindowWord(cell, kCellState) == 0;
  ShowCellState(cell, set);
  CellChanged(GetWindowWord(cell, kCellTurn), GetWindowWord(cell, kCellRow),
              GetWindowWord(cell, kCellColumn), set ? 1 : 0);
}

}  // namespace

void ShowCellState(HWND cell, bool set) {
  SetWindowWord(cell, kCellState, set ? 1 : 0);
  InvalidateRect(cell, nullptr, FALSE);
  UpdateWindow(cell);
}

LRESULT EDITFIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: SetWindowWord(window, kCellState, 0); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
