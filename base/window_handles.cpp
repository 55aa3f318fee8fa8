// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/window_handles.h"

// Defines the program's shared handles, each null until other code stores a value there.
HINSTANCE programInstance = nullptr;
HWND mainWindow = nullptr;
HWND fieldWindow = nullptr;
HWND nextWindow = nullptr;
HWND levelWindow = nullptr;
HWND linesWindow = nullptr;
HWND scoreWindow = nullptr;
