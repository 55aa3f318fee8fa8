// The handles the shell keeps for the whole program, set when the windows are created and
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
