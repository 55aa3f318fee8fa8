// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/edit_field.h"

#include "base/window_helpers.h"
#include "editor/figure_editor.h"

namespace {

// Width of the frame that marks the cell with the keyboard's focus, inside its border.
constexpr int kFocusFrame = 2;

// The cell with the focus shows a black frame inside its border, on either colour.
void OnPaint(HWND cell) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(cell, &paint);
  const bool set = GetWindowWord(cell, kCellState) != 0;
  RECT client;
  GetClientRect(cell, &client);
  FillRect(dc, &client, GetStockObject(set ? LTGRAY_BRUSH : WHITE_BRUSH));
  if (GetFocus() == cell) PaintFocusFrame(dc, client, kFocusFrame);
  EndPaint(cell, &paint);
}

void OnFocus(HWND cell) {
  InvalidateRect(cell, nullptr, FALSE);
  UpdateWindow(cell);
}

// The arrow keys move the focus to the next cell of the same grid, as shown (column 0 stands
// at the right); the grid's edges hold it.
void MoveFocus(HWND cell, int rows, int columnsRight) {
  const int row = GetWindowWord(cell, kCellRow) + rows;
  const int column = GetWindowWord(cell, kCellColumn) - columnsRight;
  HWND next = EditorCell(GetWindowWord(cell, kCellTurn), row, column);
  if (next != nullptr) SetFocus(next);
}

void OnLeftButtonDown(HWND cell);

// Space works the cell as a click does.
void OnKeyDown(HWND cell, WPARAM key) {
  switch (key) {
    case VK_LEFT: MoveFocus(cell, 0, -1); break;
    case VK_RIGHT: MoveFocus(cell, 0, 1); break;
    case VK_UP: MoveFocus(cell, -1, 0); break;
    case VK_DOWN: MoveFocus(cell, 1, 0); break;
    case VK_SPACE: OnLeftButtonDown(cell); break;
    default: break;
  }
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
  SetAccessibleChecked(cell, set);
  InvalidateRect(cell, nullptr, FALSE);
  UpdateWindow(cell);
}

LRESULT EDITFIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: SetWindowWord(window, kCellState, 0); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(window); return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
