// SPDX-License-Identifier: GPL-3.0-or-later
// The next-figure window (class "Next"): shows the figure of the next piece in turn 0. It has
// no messages of its own: whenever the engine draws a new next figure it invalidates the
// window, which repaints from the message loop.
#pragma once

#include "platform/platform.h"

LRESULT NEXTWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
