// SPDX-License-Identifier: GPL-3.0-or-later
// Directory lists of the file dialogs: the shape of their entries.
#pragma once

#include <string_view>

// Where an entry of a directory list sorts: 0 a file, 1 a directory ("[name]" or "[..]"),
// 2 a drive ("[-name-]"). A sorted list box shows files first, then directories, then drives.
int DirEntryRank(std::string_view entry);
