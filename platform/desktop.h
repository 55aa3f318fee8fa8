// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop around the program's windows: which window is the active one, the part of the
// screen that windows may take, and the colours of its windows.
#pragma once

#include "platform/platform.h"

// Posted to a top-level window when it becomes the active window (wParam WA_ACTIVE) or stops
// being it (WA_INACTIVE): another window of the program or of another program took over.
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;

// The part of the screen that windows may take, without the desktop's panels and docks, in the
// program's pixels (at a zoom, the screen's pixels divided by it).
void GetWorkArea(RECT* rect);
// Moves a top-level window as little as needed, and makes it smaller where it must be, so that
// it lies wholly on the work area, the window manager's frame around it included.
void KeepOnWorkArea(HWND hwnd);

// The brush of a colour of the desktop's windows: COLOR_BTNFACE is the face of dialogs and
// buttons.
inline constexpr int COLOR_BTNFACE = 15;
HBRUSH GetSysColorBrush(int index);
