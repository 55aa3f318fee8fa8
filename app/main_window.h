// SPDX-License-Identifier: GPL-3.0-or-later
// The main window (class "Tumbix"): the program's frame. It owns the menu bar, lays out its
// five children at fixed places, passes keys and mouse buttons on to the field window and
// turns every menu command into messages to the field window, a dialog or a help call.
//
// Layout of its client area, in pixels; every child has a caption and child id 0:
//
//   (2, 2)    next window    80 x 104      (84, 2)  field window, sized by itself
//   (2, 108)  level window   80 x 80
//   (2, 190)  lines window   80 x 80
//   (2, 272)  score window   80 x 80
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
