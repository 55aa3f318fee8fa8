// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_state.h"

// Defines the shared game state, initially idle and without child windows.
WORD currentLevel = 0;
bool running = false;
bool paused = false;
bool demo = false;
bool watching = false;
HWND playground = nullptr;
HWND shadowBar = nullptr;
