// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/window_helpers.h"

#include <algorithm>
#include <cstring>

#include "platform/desktop.h"

// Wraps window-system calls for child windows, dialogs, window texts, class registration and focus
// frames, keeping no state between calls. Where a child's place matters, its screen rectangle is
// read first and its corner converted to the parent's client coordinates, which MoveWindow expects
// for a child.
void MoveChildKeepPos(HWND window, int width, int height, BOOL repaint) {
  RECT onScreen;
  GetWindowRect(window, &onScreen);
  POINT corner{onScreen.left, onScreen.top};
  ScreenToClient(GetParent(window), &corner);
  MoveWindow(window, corner.x, corner.y, width, height, repaint);
}

void RepaintNow(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

RECT TakePlaceholder(HWND dialog, int id) {
  HWND place = GetDlgItem(dialog, id);
  RECT frame;
  GetWindowRect(place, &frame);
  POINT topLeft{frame.left, frame.top};
  ScreenToClient(dialog, &topLeft);
  // The frame is read before this call, because the handle is invalid afterwards.
  DestroyWindow(place);
  // With topLeft.x 10 and a frame from 100 to 150, the right edge is 10 + 150 - 100 = 60.
  return RECT{topLeft.x, topLeft.y, topLeft.x + frame.right - frame.left,
              topLeft.y + frame.bottom - frame.top};
}

void LimitField(HWND dialog, int id, int characters) {
  SendDlgItemMessage(dialog, id, EM_LIMITTEXT, WPARAM(characters), 0);
}

std::string DialogItemText(HWND dialog, int id) {
  const LRESULT length = SendDlgItemMessage(dialog, id, WM_GETTEXTLENGTH, 0, 0);
  // The extra byte holds the closing NUL; a negative length counts as 0.
  std::string text(std::size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), int(text.size()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

int RunDialog(const char* templateName, HWND owner, DLGPROC proc) {
  // The instance must outlast the modal loop, so it is freed only after DialogBox returns.
  const DLGPROC instance = MakeProcInstance(proc, ProgramInstance());
  const int result = DialogBox(ProgramInstance(), templateName, owner, instance);
  FreeProcInstance(instance);
  return result;
}

std::string WindowText(HWND window) {
  std::string text(std::size_t(GetWindowTextLength(window)), '\0');
  // The terminator lands on the string's own closing NUL, hence the + 1; the count returned sets
  // the final length.
  text.resize(std::size_t(GetWindowText(window, text.data(), int(text.size()) + 1)));
  return text;
}

BOOL RegisterWindowClassTable(HINSTANCE instance, std::span<const WindowClass> classes) {
  for (const WindowClass& row : classes) {
    WNDCLASS wc;
    wc.style = row.style;
    wc.lpfnWndProc = row.procedure;
    wc.cbWndExtra = row.windowBytes;
    wc.hInstance = instance;
    if (row.menuAndIcon != nullptr) wc.hIcon = LoadIcon(instance, row.menuAndIcon);
    wc.hCursor = LoadCursor(nullptr, row.cursor);
    // kFaceBackground is -1, no stock object index, so it is sorted out first.
    wc.hbrBackground = row.background == kFaceBackground ? GetSysColorBrush(COLOR_BTNFACE)
                                                         : GetStockObject(row.background);
    wc.lpszMenuName = row.menuAndIcon;
    wc.lpszClassName = row.name;
    // Classes of earlier rows stay registered after a failure.
    if (RegisterClass(&wc) == 0) return FALSE;
  }
  return TRUE;
}

void PaintFocusFrame(HDC dc, const RECT& client, int width) {
  HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  PatBlt(dc, 0, 0, client.right, width, PATCOPY);
  // With bottom 40 and width 2, this strip covers rows 38 and 39.
  PatBlt(dc, 0, client.bottom - width, client.right, width, PATCOPY);
  PatBlt(dc, 0, 0, width, client.bottom, PATCOPY);
  PatBlt(dc, client.right - width, 0, width, client.bottom, PATCOPY);
  SelectObject(dc, previous);
}
