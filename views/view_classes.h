// Registration of the window classes of the game's views: "Playground", "Next", "Values" and
// "Shadow". Start-up calls it once together with its own classes.
#pragma once

#include "platform/platform.h"

// Registers the four classes with the given instance; gives FALSE if any registration failed.
BOOL RegisterViewClasses(HINSTANCE instance);
