// SPDX-License-Identifier: GPL-3.0-or-later
// The main window (class "Tumbix"): the program's frame. It owns the menu bar, lays out its
// five children at fixed places, passes keys and mouse buttons on to the field window and
// turns every menu command into messages to the field window, a dialog or a help call.
//
// The layout of its client area is the table of its children in main_window.cpp: the next,
// level, lines and score windows in a column at the left, the field window, sized by itself,
// to their right.
#pragma once

#include "base/resource_ids.h"
#include "platform/platform.h"

// The check marks of Options: 1 while the traditional mode is chosen, 1 while shadowing is on.
extern WORD traditionalFlag;
extern WORD shadowFlag;

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The main window's size at the start (the start field, with or without the shadow bar), its
// menu bar and frame included, reckoned from the layout before any window exists: the size that
// the zoom "auto" fits to the screen. The frame is taken with room for a tall title bar.
struct WindowSize {
  int width;
  int height;
};
WindowSize MainWindowStartSize(bool withShadow);
