// SPDX-License-Identifier: GPL-3.0-or-later
// Registration of every window class of the program.
#pragma once

#include "platform/platform.h"

// Registers the main window's class (named `className`, with its menu and icon of that name)
// and the tables of the views (with "Field"), the Hall of Fame and the editor, each folder its
// own; gives FALSE if any registration failed.
BOOL RegisterWindowClasses(HINSTANCE instance, const char* className);
