// SPDX-License-Identifier: GPL-3.0-or-later
// Folder views/, fifth floor: the windows that show a game (block painters, playground, next,
// value and shadow windows) and the two that paint with them: the field window, which holds
// the playground and the shadow bar, and the figure viewer. It includes engine/ and below.
//
// Registration of the window classes of the game's views: "Playground", "Next", "Values",
// "Shadow" and "Field". Start-up calls it once together with its own classes.
#pragma once

#include "platform/platform.h"

// Registers the five classes with the given instance; gives FALSE if any registration failed.
BOOL RegisterViewClasses(HINSTANCE instance);
