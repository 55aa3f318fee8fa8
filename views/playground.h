// SPDX-License-Identifier: GPL-3.0-or-later
// The playground (class "Playground"): the child of the field window in which the game is
// seen, every cell of the playfield and the piece in play. It draws only when told to: on
// paint requests and on GM_NEWPIECE, GM_MOVEPIECE, GM_STOP and GM_SETMETRICS, each of which it
// then passes on to the shadow bar.
#pragma once

#include "platform/platform.h"

LRESULT PLAYGROUNDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
