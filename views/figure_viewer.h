// SPDX-License-Identifier: GPL-3.0-or-later
// The figure viewer: a modal dialog ("FigViewBox") that shows the figures of a set one at a
// time, each in one of its four turns, with the level at which it first occurs, the points it
// is worth in that turn and the name of its bitmap. The main window opens it for the game's
// figure set, the figure editor for the set being edited. It changes nothing in the set.
//
// The current figure and turn start at 0. Next and Previous step through the figures and wrap
// around at either end (both are disabled for a set of one figure); Turn steps through the
// turns 0, 1, 2, 3, 0. The turn is kept when the figure changes.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/resource_ids.h"
#include "figures/figure_set.h"
#include "platform/platform.h"

// Shows the figures of `records` in the viewer, owned by `owner`, and returns when the user
// closes it. The caption names `fileName`, or "<noname>" when the set has none. The records
// must stay unchanged while the viewer runs (the owner is disabled meanwhile). Gives 1 once the
// user has closed the viewer; an empty set has nothing to show: the viewer does not open and
// 0 comes back.
int ShowFigureViewer(HWND owner, std::span<const FigureRecord> records,
                     const std::optional<std::string>& fileName);

// The viewer's dialog procedure: TRUE for a message it handled, FALSE otherwise.
BOOL FIGVIEWDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
