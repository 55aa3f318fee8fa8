// SPDX-License-Identifier: GPL-3.0-or-later
// The running game's state that other modules read, kept by the field window: the game's
// level, its running, paused and demo flags, and the two children that show it.
#pragma once

#include "platform/platform.h"

extern WORD currentLevel;  // taken from the level window at start, raised by the next level
extern bool running;       // a game runs
extern bool paused;        // the running game is paused
extern bool demo;          // the running game is a Demo, played by the computer
extern bool watching;      // the running game is a replay being watched
extern HWND playground;    // the playground child of the field window
extern HWND shadowBar;     // the shadow bar child, 0 while shadowing is off
