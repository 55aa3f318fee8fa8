// SPDX-License-Identifier: GPL-3.0-or-later
// Folder editor/, sixth floor: the figure editor's document, dialog and cells, and the file
// boxes. It includes views/ (the viewer and the block painters) and below.
//
// Registration of the figure editor's window classes: "EditField", whose windows are the cells
// of the editor's grids, and "PlaytestView", the painted parts of its playtest. Start-up calls
// it once together with the other classes.
#pragma once

#include "platform/platform.h"

// Registers the class with the given instance; gives FALSE if the registration failed.
BOOL RegisterEditorClasses(HINSTANCE instance);
