// SPDX-License-Identifier: GPL-3.0-or-later
// Menus of top-level windows: what the accelerators ask of them.
#pragma once

#include "platform/platform.h"

// Whether the menu has an item with that command and it is greyed or disabled.
bool IsMenuCommandGreyed(HMENU menu, UINT id);
