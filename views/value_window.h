// SPDX-License-Identifier: GPL-3.0-or-later
// The value windows (class "Values"): each shows one number and is also its store. The main
// window makes three, for the level, the lines and the score; the engine reads the number with
// GetWindowWord(window, 0) and changes it with GM_SETVALUE.
#pragma once

#include "platform/platform.h"

// Window word 0 (16 bits, unsigned) holds the number shown.
inline constexpr int kValueWindowBytes = 2;

LRESULT VALUEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
