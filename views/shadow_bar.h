// SPDX-License-Identifier: GPL-3.0-or-later
// The shadow bar (class "Shadow"): one row of blocks under the playground that marks every
// column the piece in play covers. It exists only while shadowing is on; the field window
// creates and destroys it, and the playground passes it the piece messages.
#pragma once

#include "platform/platform.h"

// Client height of the bar (one row of blocks) plus its border.
inline constexpr int kShadowBarHeight = 18;

LRESULT SHADOWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
