// SPDX-License-Identifier: GPL-3.0-or-later
// Registration of every window class of the program.
#pragma once

#include "platform/platform.h"

// Registers the main window's class (named `className`, with its menu and icon of that name),
// "Field", the views' classes, "Highscore" and the editor's "EditField"; gives FALSE if any
// registration failed.
BOOL RegisterWindowClasses(HINSTANCE instance, const char* className);
