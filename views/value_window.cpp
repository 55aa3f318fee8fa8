// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/value_window.h"

#include <cstdio>

#include "base/game_messages.h"
#include "base/window_helpers.h"

namespace {

// Where the number goes. Shared by all value windows: each creation measures again from its own
// client area and font, and all value windows are made with the same size, so the last
// measure serves every one of them.
struct ValueLayout {
  int clientWidth = 0;
  int clientHeight = 0;
  int averageCharWidth = 0;
  int textTop = 0;  // centres the character height plus external leading vertically
};
ValueLayout layout;

void OnCreate(HWND window) {
  TEXTMETRIC metrics;
  HDC dc = GetDC(window);
  GetTextMetrics(dc, &metrics);
  ReleaseDC(window, dc);
  RECT client;
  GetClientRect(window, &client);
  layout.clientWidth = client.right;
  layout.clientHeight = client.bottom;
  layout.averageCharWidth = metrics.tmAveCharWidth;
  layout.textTop = (client.bottom - metrics.tmHeight - metrics.tmExternalLeading) / 2;
  SetWindowWord(window, 0, 0);
  // A screen reader reads the window's caption ("Level", "Lines", "Score") with the number.
  SetAccessibleRole(window, AccessibleRole::kLabel);
  SetAccessibleValue(window, 0);
}

// The number is centred by its count of characters times the average character width, drawn
// with the context's defaults: the system font, black on an opaque white background.
void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  char text[8];
  const int length = std::snprintf(text, sizeof text, "%u", unsigned{GetWindowWord(window, 0)});
  const int x = (layout.clientWidth - length * layout.averageCharWidth) / 2;
  TextOut(dc, x, layout.textTop, text, length);
  EndPaint(window, &paint);
  // The number may have been set without GM_SETVALUE (SetWindowWord): it is told as shown.
  SetAccessibleValue(window, GetWindowWord(window, 0));
}

// Sending the number already shown costs no painting.
void OnSetValue(HWND window, WORD value) {
  if (value == GetWindowWord(window, 0)) return;
  SetWindowWord(window, 0, value);
  RepaintNow(window);
  SetAccessibleValue(window, value);
}

}  // namespace

LRESULT VALUEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case GM_SETVALUE: OnSetValue(window, LOWORD(wParam)); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
