// SPDX-License-Identifier: GPL-3.0-or-later
// Folder base/, the second floor: what every part of the program uses (texts and boxes,
// settings and paths, the player's keys, the shared window handles, window helpers, the game's
// own messages, the text scanner and the one header of resource ids). It includes only
// platform/.
//
// The handles the program keeps for its whole run, set when the windows are created and
// read by the engine, the views and the dialogs.
#pragma once

#include "platform/platform.h"

extern HINSTANCE programInstance;
extern HWND mainWindow;
extern HWND fieldWindow;
extern HWND nextWindow;
extern HWND levelWindow;
extern HWND linesWindow;
extern HWND scoreWindow;
